#include "Win32Guard.h"

#include "Win32Handle.h"

#include <fcntl.h>
#include <io.h>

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

bool Refuse(GuardRefusal& refusal, GuardRefusal::Reason reason, const std::wstring& extended, DWORD error = 0)
{
    refusal.reason = reason;
    refusal.path = PlainPath(extended);
    refusal.error = error;
    return false;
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

HeldFolders::HeldFolders(HeldFolders&& other) noexcept
    : missing(std::move(other.missing)), endsInFile(other.endsInFile), FHandles(other.release())
{
}

HeldFolders& HeldFolders::operator=(HeldFolders&& other) noexcept
{
    if (this != &other) {
        for (const std::intptr_t handle : FHandles)
            CloseHeld(handle);
        missing = std::move(other.missing);
        endsInFile = other.endsInFile;
        FHandles = other.release();
    }
    return *this;
}

HeldFolders::~HeldFolders()
{
    for (const std::intptr_t handle : FHandles)
        CloseHeld(handle);
}

std::vector<std::intptr_t> HeldFolders::release()
{
    std::vector<std::intptr_t> handles;
    handles.swap(FHandles);
    return handles;
}

void CloseHeld(std::intptr_t handle)
{
    ::CloseHandle(AsHandle(handle));
}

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

bool HoldPathFolders(const std::wstring& path, HeldFolders& held, GuardRefusal& refusal)
{
    held = HeldFolders();
    HeldFolders walk;  // handed over only when the whole walk passes
    const std::wstring extended = ExtendedPath(path);
    const std::size_t rootLength = ExtendedRootLength(extended);
    if (rootLength == 0)
        return Refuse(refusal, GuardRefusal::Reason::Unsupported, path);

    // The root's own final path anchors the walk: each component must lie in the one before.
    std::wstring walked = extended.substr(0, rootLength);
    if (walked.back() != L'\\')
        walked += L'\\';
    std::wstring parentFinal;
    {
        const FileHandle root = OpenEntry(walked, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        parentFinal = root.valid() ? FinalPathOf(AsInteger(root.get())) : std::wstring();
        if (parentFinal.empty())
            return Refuse(refusal, GuardRefusal::Reason::NotOpened, walked, ::GetLastError());
    }
    walked.pop_back();

    std::size_t start = rootLength;
    while (start < extended.size()) {
        std::size_t end = extended.find(L'\\', start);
        if (end == std::wstring::npos)
            end = extended.size();
        if (end == start) {  // "\\" inside a path: Windows reads it as one separator
            ++start;
            continue;
        }
        walked += L'\\';
        walked.append(extended, start, end - start);
        start = end + 1;

        // An open for attributes alone takes no part in sharing: it sees a file that somebody
        // keeps open without sharing reading, and leaves a file as replaceable as it was.
        const FileHandle probe = OpenEntry(walked, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        if (!probe.valid()) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
                walk.missing = walked;
                held = std::move(walk);
                return true;
            }
            return Refuse(refusal, GuardRefusal::Reason::NotOpened, walked, error);
        }
        BY_HANDLE_FILE_INFORMATION info{};
        if (!::GetFileInformationByHandle(probe.get(), &info))
            return Refuse(refusal, GuardRefusal::Reason::NotOpened, walked, ::GetLastError());
        if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            return Refuse(refusal, GuardRefusal::Reason::ReparsePoint, walked);
        const std::wstring final = FinalPathOf(AsInteger(probe.get()));
        if (final.empty())
            return Refuse(refusal, GuardRefusal::Reason::NotOpened, walked, ::GetLastError());
        if (!LiesDirectlyIn(final, parentFinal) || !FinalNameMatches(final, walked))
            return Refuse(refusal, GuardRefusal::Reason::Displaced, walked);
        if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            walk.endsInFile = true;
            held = std::move(walk);
            return true;
        }
        // The same folder again, now with an access that sharing counts; a folder that somebody
        // keeps open for removal or renaming fails here.
        FileHandle folder(::ReOpenFile(probe.get(), FILE_READ_ATTRIBUTES | FILE_TRAVERSE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT));
        if (!folder.valid())
            return Refuse(refusal, GuardRefusal::Reason::NotOpened, walked, ::GetLastError());
        walk.add(AsInteger(folder.release()));
        parentFinal = final;
    }
    held = std::move(walk);
    return true;
}

int OpenHeldFile(const std::wstring& path, GuardRefusal& refusal)
{
    const std::wstring extended = ExtendedPath(path);
    if (extended.empty()) {
        Refuse(refusal, GuardRefusal::Reason::Unsupported, path);
        return -1;
    }
    FileHandle file(::CreateFileW(extended.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) {
        const DWORD error = ::GetLastError();
        // A folder cannot be opened as a file at all: say what it is rather than "access denied".
        const DWORD attributes = ::GetFileAttributesW(extended.c_str());
        const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
            && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
        Refuse(refusal, folder ? GuardRefusal::Reason::NotAFile : GuardRefusal::Reason::NotOpened, extended, error);
        return -1;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.get(), &info)) {
        Refuse(refusal, GuardRefusal::Reason::NotOpened, extended, ::GetLastError());
        return -1;
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        Refuse(refusal, GuardRefusal::Reason::ReparsePoint, extended);
        return -1;
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || ::GetFileType(file.get()) != FILE_TYPE_DISK) {
        Refuse(refusal, GuardRefusal::Reason::NotAFile, extended);
        return -1;
    }
    const std::wstring final = FinalPathOf(AsInteger(file.get()));
    if (final.empty() || !FinalNameMatches(final, extended)) {
        Refuse(refusal, final.empty() ? GuardRefusal::Reason::NotOpened : GuardRefusal::Reason::Displaced, extended,
               final.empty() ? ::GetLastError() : 0);
        return -1;
    }
    const int descriptor = ::_open_osfhandle(AsInteger(file.get()), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        Refuse(refusal, GuardRefusal::Reason::NotOpened, extended, ERROR_TOO_MANY_OPEN_FILES);
        return -1;
    }
    file.release();  // the descriptor owns it now
    return descriptor;
}

}  // namespace platform::win32
