#pragma once
// The logical drives Windows reports, with the kind GetDriveType gives each.

#include <string>
#include <vector>

namespace platform::win32 {

struct DriveEntry {
    wchar_t letter = L'?';  // upper case
    int kind = 0;           // a GetDriveType value: 2 removable, 3 fixed, 4 remote, 5 CD-ROM, 6 RAM disk
    std::wstring root;      // "C:\"
};

// In the order of GetLogicalDriveStrings; only roots of the form "X:\" with a letter A to Z.
std::vector<DriveEntry> LogicalDrives();

// The drive roots of a GetLogicalDriveStrings answer ("A:\", "C:\" ... each ended by a
// null), upper-cased; anything else in it (mounted folders, network names) is left out.
std::vector<std::wstring> DriveRoots(const std::wstring& answer);

}  // namespace platform::win32
