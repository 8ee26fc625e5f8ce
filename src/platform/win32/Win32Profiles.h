#pragma once
// The user profiles of the workstation as the registry keeps them, with standard types only
// (WindowsDesktops.cpp judges their desktops for Platform.Desktops.h).

#include <string>
#include <vector>

namespace platform::win32 {

struct PersonProfile {
    std::wstring folder;  // ProfileImagePath, expanded, without a trailing separator
    // The Desktop values of the profile's hive ("User Shell Folders", then "Shell Folders")
    // when it is loaded, expanded with its %USERPROFILE% as this profile's folder. The hive is
    // the user's to write: these name any folder the user chose.
    std::vector<std::wstring> shellDesktops;
};

// The profiles of people in ProfileList (written by Windows, only administrators may change
// it): local and domain accounts (S-1-5-21-...) and Microsoft Entra ones (S-1-12-1-...), not
// the service accounts. Read in the 64-bit view also by a 32-bit build.
std::vector<PersonProfile> PersonProfiles();

// The public desktop (CSIDL_COMMON_DESKTOPDIRECTORY) without a trailing separator; empty when
// Windows has no answer.
std::wstring CommonDesktopFolder();

}  // namespace platform::win32
