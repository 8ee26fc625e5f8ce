#pragma once
// Desktop shortcuts written by the shell's own link object (IShellLink).

#include <cstdint>
#include <string>

namespace platform::win32 {

// The link's data flag that makes Windows start its target as administrator.
constexpr std::uint32_t kRunAsUserFlag = 0x00002000;

struct NewShellLink {
    std::wstring linkPath;  // the .lnk file
    std::wstring target;    // need not exist
    std::wstring arguments;
    std::wstring workingDirectory;
    std::wstring description;
    std::wstring iconLocation;
    bool runAsAdministrator = false;
};

// Replaces any file of that name. Sets the component system up on the calling thread for
// the length of the call. Empty arguments and icon are left out.
bool CreateShellLink(const NewShellLink& wanted);

}  // namespace platform::win32
