#include "Win32Fonts.h"

#include <windows.h>

namespace platform::win32 {

bool AddFont(const std::wstring& fontFile)
{
    return ::AddFontResourceW(fontFile.c_str()) > 0;
}

}  // namespace platform::win32
