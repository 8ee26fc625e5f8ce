#pragma once
// Fonts added to the font table of the current logon.

#include <string>

namespace platform::win32 {

// AddFontResource; true when the file added at least one font.
bool AddFont(const std::wstring& fontFile);

}  // namespace platform::win32
