#pragma once
// The folders Windows keeps for the user and for itself. Each is returned without a
// trailing separator (a drive root keeps its "\"); empty when Windows has no answer.

#include <string>

namespace platform::win32 {

std::wstring DesktopFolder();  // the current user's desktop special folder
std::wstring SystemFolder();   // GetSystemDirectory
// The 64-bit system folder also for a 32-bit process on 64-bit Windows, whose System32 Windows
// redirects to SysWOW64: there it is reached as the Windows folder's "Sysnative". Anywhere else
// the same as SystemFolder.
std::wstring NativeSystemFolder();
// GetSystemWow64Directory: the 32-bit system folder of 64-bit Windows; empty on 32-bit
// Windows, where the call is not implemented.
std::wstring Wow64SystemFolder();
std::wstring WindowsFolder();  // GetWindowsDirectory
std::wstring FontsFolder();    // the fonts special folder
// A symbolic link, junction or mount point (any reparse point), named with or without a
// trailing backslash; false for anything else and for what does not exist.
bool IsReparsePoint(const std::wstring& path);

// Removes one trailing "\" or "/", except from a drive root such as "C:\".
std::wstring WithoutTrailingSeparator(std::wstring path);

}  // namespace platform::win32
