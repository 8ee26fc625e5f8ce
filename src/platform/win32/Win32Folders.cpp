#include "Win32Folders.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

namespace platform::win32 {
namespace {

// GetSystemDirectoryW and GetWindowsDirectoryW answer the size they need when the buffer
// is too small, and the length they wrote otherwise.
template <class Query>
std::wstring AskWithGrowingBuffer(Query query)
{
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        const UINT length = query(buffer.data(), static_cast<UINT>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(length + 1);
    }
}

std::wstring SpecialFolder(int folder)
{
    // The special folder as an item first, then as a path: MAX_PATH + 1 characters is what
    // SHGetPathFromIDListW may write.
    PIDLIST_ABSOLUTE item = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, folder, &item)) || !item)
        return {};
    wchar_t path[MAX_PATH + 1] = {};
    const bool found = ::SHGetPathFromIDListW(item, path) != FALSE;
    ::CoTaskMemFree(item);
    return found ? WithoutTrailingSeparator(path) : std::wstring();
}

}  // namespace

std::wstring WithoutTrailingSeparator(std::wstring path)
{
    const bool driveRoot = path.size() == 3 && path[1] == L':';
    if (!driveRoot && !path.empty() && (path.back() == L'\\' || path.back() == L'/'))
        path.pop_back();
    return path;
}

std::wstring DesktopFolder()
{
    return SpecialFolder(CSIDL_DESKTOPDIRECTORY);
}

std::wstring SystemFolder()
{
    return WithoutTrailingSeparator(AskWithGrowingBuffer([](wchar_t* buffer, UINT size) {
        return ::GetSystemDirectoryW(buffer, size);
    }));
}

std::wstring NativeSystemFolder()
{
    BOOL wow64 = FALSE;
    if (::IsWow64Process(::GetCurrentProcess(), &wow64) && wow64) {
        const std::wstring sysnative = WithoutTrailingSeparator(WindowsFolder()) + L"\\Sysnative";
        const DWORD attributes = ::GetFileAttributesW(sysnative.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return sysnative;
    }
    return SystemFolder();
}

std::wstring Wow64SystemFolder()
{
    // A 32-bit Windows answers 0 with ERROR_CALL_NOT_IMPLEMENTED: no second folder.
    return WithoutTrailingSeparator(AskWithGrowingBuffer([](wchar_t* buffer, UINT size) {
        return ::GetSystemWow64DirectoryW(buffer, size);
    }));
}

std::wstring WindowsFolder()
{
    return WithoutTrailingSeparator(AskWithGrowingBuffer([](wchar_t* buffer, UINT size) {
        return ::GetWindowsDirectoryW(buffer, size);
    }));
}

std::wstring FontsFolder()
{
    std::wstring folder = SpecialFolder(CSIDL_FONTS);
    if (folder.empty()) {
        const std::wstring windows = WindowsFolder();
        if (!windows.empty())
            folder = WithoutTrailingSeparator(windows) + L"\\Fonts";
    }
    return folder;
}

}  // namespace platform::win32

namespace platform::win32 {

bool IsReparsePoint(const std::wstring& path)
{
    // Without its trailing backslash the path names the entry itself ("C:\" keeps its own).
    std::wstring entry = path;
    while (entry.size() > 3 && (entry.back() == L'\\' || entry.back() == L'/'))
        entry.pop_back();
    const DWORD attributes = ::GetFileAttributesW(entry.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace platform::win32
