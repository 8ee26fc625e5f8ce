// The forms of the paths the guards walk, and the final paths they check them by.
#include "Win32Guard.h"

#include "Win32Handle.h"

#include <cwchar>
#include <vector>

namespace platform::win32 {
namespace {

constexpr wchar_t kExtendedPrefix[] = L"\\\\?\\";
constexpr wchar_t kExtendedUncPrefix[] = L"\\\\?\\UNC\\";

bool StartsWith(const std::wstring& text, const wchar_t* prefix)
{
    return text.compare(0, std::wcslen(prefix), prefix) == 0;
}

bool IsDriveLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// Names as Windows compares them (NTFS's own upper-casing, not the user's locale).
bool SameName(const std::wstring& a, const std::wstring& b)
{
    return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE)
        == CSTR_EQUAL;
}

std::wstring LastName(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring FullPath(const std::wstring& path)
{
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD length = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
        if (length == 0)
            return {};
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(length + 1);
    }
}

}  // namespace

std::wstring ExtendedPath(const std::wstring& path)
{
    std::wstring extended;
    if (StartsWith(path, kExtendedPrefix)) {
        extended = path;
    } else {
        const std::wstring full = FullPath(path);
        // A device ("\\.\COM1", what "NUL" turns into) is no path to walk.
        if (full.size() >= 3 && IsDriveLetter(full[0]) && full[1] == L':' && full[2] == L'\\')
            extended = kExtendedPrefix + full;
        else if (StartsWith(full, L"\\\\") && !StartsWith(full, L"\\\\.\\") && !StartsWith(full, kExtendedPrefix))
            extended = kExtendedUncPrefix + full.substr(2);
    }
    const std::size_t root = ExtendedRootLength(extended);
    if (root == 0)
        return {};
    while (extended.size() > root && extended.back() == L'\\')
        extended.pop_back();
    return extended;
}

std::wstring ExtendedParent(const std::wstring& extended)
{
    const std::size_t root = ExtendedRootLength(extended);
    if (root == 0 || extended.size() <= root)
        return {};
    const std::size_t slash = extended.find_last_of(L'\\');
    if (slash + 1 <= root)
        return extended.substr(0, root);
    std::wstring parent = extended.substr(0, slash);
    while (parent.size() > root && parent.back() == L'\\')
        parent.pop_back();
    return parent;
}

std::size_t ExtendedRootLength(const std::wstring& extended)
{
    if (StartsWith(extended, kExtendedUncPrefix)) {
        const std::size_t server = std::wcslen(kExtendedUncPrefix);
        const std::size_t share = extended.find(L'\\', server);
        if (share == std::wstring::npos || share == server || share + 1 >= extended.size()
            || extended[share + 1] == L'\\')
            return 0;
        const std::size_t end = extended.find(L'\\', share + 1);
        return end == std::wstring::npos ? extended.size() : end + 1;
    }
    if (!StartsWith(extended, kExtendedPrefix))
        return 0;
    const std::size_t drive = std::wcslen(kExtendedPrefix);
    if (extended.size() < drive + 2 || !IsDriveLetter(extended[drive]) || extended[drive + 1] != L':')
        return 0;
    if (extended.size() == drive + 2)
        return extended.size();
    return extended[drive + 2] == L'\\' ? drive + 3 : 0;
}

std::wstring PlainPath(const std::wstring& extended)
{
    if (StartsWith(extended, kExtendedUncPrefix))
        return L"\\\\" + extended.substr(std::wcslen(kExtendedUncPrefix));
    if (StartsWith(extended, kExtendedPrefix))
        return extended.substr(std::wcslen(kExtendedPrefix));
    return extended;
}

std::wstring FinalPathOf(std::intptr_t handle)
{
    // Normalized names first (long names, as the folder lists them); a redirector that cannot
    // normalize still tells the name it was opened by.
    for (const DWORD kind : {DWORD(FILE_NAME_NORMALIZED), DWORD(FILE_NAME_OPENED)}) {
        std::vector<wchar_t> buffer(MAX_PATH + 1);
        for (;;) {
            const DWORD length = ::GetFinalPathNameByHandleW(AsHandle(handle), buffer.data(),
                                                             static_cast<DWORD>(buffer.size()), kind | VOLUME_NAME_DOS);
            if (length == 0)
                break;
            if (length < buffer.size())
                return std::wstring(buffer.data(), length);
            buffer.resize(length + 1);
        }
    }
    return {};
}

bool LiesDirectlyIn(const std::wstring& child, const std::wstring& folder)
{
    if (folder.empty() || child.size() <= folder.size() || !SameName(child.substr(0, folder.size()), folder))
        return false;
    std::size_t name = folder.size();
    if (folder.back() != L'\\') {
        if (child[name] != L'\\')
            return false;
        ++name;
    }
    return name < child.size() && child.find(L'\\', name) == std::wstring::npos;
}

bool FinalNameMatches(const std::wstring& final, const std::wstring& opened)
{
    const std::wstring finalName = LastName(final);
    const std::wstring openedName = LastName(opened);
    if (finalName.empty() || SameName(finalName, openedName))
        return !finalName.empty();
    // A short name: the folder lists the entry by both.
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(opened.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(search);
    return SameName(found.cFileName, finalName) && SameName(found.cAlternateFileName, openedName);
}

bool Refuse(GuardRefusal& refusal, GuardRefusal::Reason reason, const std::wstring& extended, std::uint32_t error)
{
    refusal.reason = reason;
    refusal.path = PlainPath(extended);
    refusal.error = error;
    return false;
}

}  // namespace platform::win32
