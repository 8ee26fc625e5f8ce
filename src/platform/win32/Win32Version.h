#pragma once
// The Windows version as the system itself knows it. GetVersionEx answers what the
// program's manifest declares support for (Windows 8.1 and later pretend to be 6.2 to a
// program that does not); RtlGetVersion in ntdll tells the truth, so it is asked first.

#include <optional>

namespace platform::win32 {

struct VersionNumbers {
    int platformId = 0;  // 0 Win32s, 1 Windows 9x, 2 NT
    int major = 0;
    int minor = 0;
    int build = 0;
};

// RtlGetVersion when ntdll exports it, else GetVersionEx; nullopt when both fail.
std::optional<VersionNumbers> QueryVersion();
std::optional<VersionNumbers> QueryVersionFromNtdll();
std::optional<VersionNumbers> QueryVersionFromGetVersionEx();

}  // namespace platform::win32
