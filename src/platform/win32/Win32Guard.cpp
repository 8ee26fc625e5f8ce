// The walk that holds a path's folders, and the hold of a file for reading.
#include "Win32Guard.h"

#include "Win32Handle.h"

#include <fcntl.h>
#include <io.h>

#include <vector>

namespace platform::win32 {
namespace {

// A reparse point that leads elsewhere: a symbolic link, a junction or a mount point (the name
// surrogates). The placeholders of OneDrive and other tags that keep the entry where it is (a
// redirected desktop often is one) lead nowhere; a tag that cannot be read counts as leading.
bool LeadsElsewhere(HANDLE entry)
{
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!::GetFileInformationByHandleEx(entry, FileAttributeTagInfo, &tag, sizeof tag))
        return true;
    return IsReparseTagNameSurrogate(tag.ReparseTag);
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
        if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && LeadsElsewhere(probe.get()))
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
