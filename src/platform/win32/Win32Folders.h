#pragma once
// The folders Windows keeps for the user and for itself. Each is returned without a
// trailing separator (a drive root keeps its "\"); empty when Windows has no answer.

#include <string>

namespace platform::win32 {

std::wstring DesktopFolder();  // the current user's desktop special folder
std::wstring SystemFolder();   // GetSystemDirectory
std::wstring WindowsFolder();  // GetWindowsDirectory
std::wstring FontsFolder();    // the fonts special folder
// A symbolic link, junction or mount point (any reparse point), named with or without a
// trailing backslash; false for anything else and for what does not exist.
bool IsReparsePoint(const std::wstring& path);

// Removes one trailing "\" or "/", except from a drive root such as "C:\".
std::wstring WithoutTrailingSeparator(std::wstring path);

}  // namespace platform::win32
