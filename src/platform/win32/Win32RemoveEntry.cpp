// The removal of whatever stands at a path, without following links: every entry is opened by
// itself and listed through its own handle (never by a path that a swapped folder could send
// elsewhere), checked to lie in the folder it was listed in, and removed through that handle.
#include "Win32PrivateFolder.h"

#include "Win32Handle.h"

#include <vector>

namespace platform::win32 {
namespace {

// The backup and restore privileges enabled on this thread alone (as an impersonation of the
// process itself), for as long as it lives: with them an elevated administrator opens, lists and
// removes entries whatever their DACL says (FILE_FLAG_BACKUP_SEMANTICS), where taking the
// ownership of each first would change entries before they go. Without them (not elevated) the
// entries' own rights apply.
class BackupRestoreRights {
public:
    BackupRestoreRights()
    {
        if (!::ImpersonateSelf(SecurityImpersonation))
            return;
        FImpersonating = true;
        HANDLE token = nullptr;
        if (!::OpenThreadToken(::GetCurrentThread(), TOKEN_ADJUST_PRIVILEGES, TRUE, &token))
            return;
        for (const wchar_t* name : {SE_BACKUP_NAME, SE_RESTORE_NAME}) {
            TOKEN_PRIVILEGES privileges{};
            privileges.PrivilegeCount = 1;
            privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
            if (::LookupPrivilegeValueW(nullptr, name, &privileges.Privileges[0].Luid))
                ::AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
        }
        ::CloseHandle(token);
    }
    BackupRestoreRights(const BackupRestoreRights&) = delete;
    BackupRestoreRights& operator=(const BackupRestoreRights&) = delete;
    ~BackupRestoreRights()
    {
        if (FImpersonating)
            ::RevertToSelf();
    }

private:
    bool FImpersonating = false;
};

struct Entry {
    FileHandle handle;
    std::wstring path;   // ExtendedPath
    std::wstring final;  // FinalPathOf(handle)
    DWORD attributes = 0;
    std::vector<std::wstring> pending;  // names listed and not yet removed
    bool restart = true;                // the listing starts (again) from its first name
    bool listed = false;                // the listing has ended
    int rounds = 0;                     // listings that ended with the folder still not empty

    bool folder() const
    {
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
    }
};

// Opens path (listed in the folder whose final path is parentFinal) for its removal, sharing
// no removal, so that nobody can rename it away meanwhile.
bool Open(const std::wstring& path, const std::wstring& parentFinal, Entry& entry, GuardRefusal& refusal)
{
    // First for attributes alone, which no sharing refuses, to learn what it is.
    const FileHandle probe = OpenEntry(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    if (!probe.valid()) {
        const DWORD error = ::GetLastError();
        const bool gone = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return Refuse(refusal, gone ? GuardRefusal::Reason::Missing : GuardRefusal::Reason::NotRemoved, path, error);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(probe.get(), &info))
        return Refuse(refusal, GuardRefusal::Reason::NotRemoved, path, ::GetLastError());
    entry.attributes = info.dwFileAttributes;
    entry.path = path;
    const DWORD access = DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES | (entry.folder() ? FILE_LIST_DIRECTORY : 0);
    entry.handle = FileHandle(::ReOpenFile(probe.get(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT));
    if (!entry.handle.valid())
        return Refuse(refusal, GuardRefusal::Reason::NotRemoved, path, ::GetLastError());
    entry.final = FinalPathOf(AsInteger(entry.handle.get()));
    if (entry.final.empty())
        return Refuse(refusal, GuardRefusal::Reason::NotRemoved, path, ::GetLastError());
    if (!LiesDirectlyIn(entry.final, parentFinal) || !FinalNameMatches(entry.final, path))
        return Refuse(refusal, GuardRefusal::Reason::Displaced, path);
    return true;
}

// The next name listed in a folder entry; empty when the listing has ended.
bool NextName(Entry& entry, std::wstring& name, GuardRefusal& refusal)
{
    // One batch of names at a time: a folder of millions of entries costs no more memory.
    std::vector<unsigned char> batch;
    while (entry.pending.empty() && !entry.listed) {
        batch.resize(16 * 1024);
        const FILE_INFO_BY_HANDLE_CLASS kind = entry.restart ? FileIdBothDirectoryRestartInfo : FileIdBothDirectoryInfo;
        entry.restart = false;
        if (!::GetFileInformationByHandleEx(entry.handle.get(), kind, batch.data(), static_cast<DWORD>(batch.size()))) {
            const DWORD error = ::GetLastError();
            if (error != ERROR_NO_MORE_FILES)
                return Refuse(refusal, GuardRefusal::Reason::NotRemoved, entry.path, error);
            entry.listed = true;
            break;
        }
        for (std::size_t offset = 0;;) {
            const auto* info = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(batch.data() + offset);
            const std::wstring listed(info->FileName, info->FileNameLength / sizeof(wchar_t));
            if (listed != L"." && listed != L"..")
                entry.pending.push_back(listed);
            if (info->NextEntryOffset == 0)
                break;
            offset += info->NextEntryOffset;
        }
    }
    name.clear();
    if (!entry.pending.empty()) {
        name = std::move(entry.pending.back());
        entry.pending.pop_back();
    }
    return true;
}

bool Dispose(Entry& entry, GuardRefusal& refusal)
{
    if ((entry.attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        // Zero times leave the times as they are; no attributes at all is said "normal".
        FILE_BASIC_INFO basic{};
        basic.FileAttributes = entry.attributes & (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM
                                                   | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        if (basic.FileAttributes == 0)
            basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
        if (!::SetFileInformationByHandle(entry.handle.get(), FileBasicInfo, &basic, sizeof basic))
            return Refuse(refusal, GuardRefusal::Reason::NotRemoved, entry.path, ::GetLastError());
    }
    FILE_DISPOSITION_INFO disposition{TRUE};
    if (!::SetFileInformationByHandle(entry.handle.get(), FileDispositionInfo, &disposition, sizeof disposition))
        return Refuse(refusal, GuardRefusal::Reason::NotRemoved, entry.path, ::GetLastError());
    entry.handle.reset();  // gone with its last handle
    return true;
}

}  // namespace

bool RemoveEntry(const std::wstring& path, GuardRefusal& refusal)
{
    const std::wstring extended = ExtendedPath(path);
    const std::wstring parent = ExtendedParent(extended);
    if (parent.empty())
        return Refuse(refusal, GuardRefusal::Reason::Unsupported, path);
    std::wstring parentFinal;
    {
        const FileHandle above = OpenEntry(parent, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        parentFinal = above.valid() ? FinalPathOf(AsInteger(above.get())) : std::wstring();
        if (parentFinal.empty())
            return Refuse(refusal, GuardRefusal::Reason::NotOpened, parent, ::GetLastError());
    }

    const BackupRestoreRights rights;
    std::vector<Entry> open(1);
    if (!Open(extended, parentFinal, open.back(), refusal)) {
        if (refusal.reason != GuardRefusal::Reason::Missing)
            return false;
        refusal = GuardRefusal();
        return true;
    }
    // Depth first: a folder goes once everything in it has gone.
    while (!open.empty()) {
        Entry& entry = open.back();
        if (entry.folder()) {
            std::wstring name;
            if (!NextName(entry, name, refusal))
                return false;
            if (!name.empty()) {
                if (open.size() > static_cast<std::size_t>(kRemovalDepth))
                    return Refuse(refusal, GuardRefusal::Reason::NotRemoved, entry.path, ERROR_FILENAME_EXCED_RANGE);
                const std::wstring child = entry.path + L'\\' + name;
                const std::wstring folderFinal = entry.final;
                open.emplace_back();  // entry is not to be used from here on
                if (!Open(child, folderFinal, open.back(), refusal)) {
                    if (refusal.reason != GuardRefusal::Reason::Missing)  // removed meanwhile by somebody else
                        return false;
                    open.pop_back();
                }
                continue;
            }
        }
        if (!Dispose(entry, refusal)) {
            // Somebody put something in it after it was listed: listed again, a few times at most.
            if (refusal.error == ERROR_DIR_NOT_EMPTY && entry.folder() && ++entry.rounds < 3) {
                entry.restart = true;
                entry.listed = false;
                continue;
            }
            return false;
        }
        open.pop_back();
    }
    refusal = GuardRefusal();
    return true;
}

}  // namespace platform::win32
