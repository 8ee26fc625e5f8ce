#include "Win32Drives.h"

#include <windows.h>

#include <cwctype>

namespace platform::win32 {

std::vector<std::wstring> DriveRoots(const std::wstring& answer)
{
    std::vector<std::wstring> roots;
    std::size_t start = 0;
    while (start < answer.size()) {
        std::size_t end = answer.find(L'\0', start);
        if (end == std::wstring::npos)
            end = answer.size();
        const std::wstring entry = answer.substr(start, end - start);
        start = end + 1;
        if (entry.size() < 2 || entry[1] != L':')
            continue;
        const wchar_t letter = static_cast<wchar_t>(std::towupper(entry[0]));
        if (letter < L'A' || letter > L'Z')
            continue;
        roots.push_back(std::wstring{letter} + L":\\");
    }
    return roots;
}

std::vector<DriveEntry> LogicalDrives()
{
    // Asked for the size first: the list has as many entries as the machine has drives.
    const DWORD needed = ::GetLogicalDriveStringsW(0, nullptr);
    if (needed == 0)
        return {};
    std::wstring answer(needed, L'\0');
    const DWORD written = ::GetLogicalDriveStringsW(needed, answer.data());
    if (written == 0 || written > needed)
        return {};
    answer.resize(written);

    std::vector<DriveEntry> drives;
    for (const std::wstring& root : DriveRoots(answer))
        drives.push_back({root[0], static_cast<int>(::GetDriveTypeW(root.c_str())), root});
    return drives;
}

}  // namespace platform::win32
