#pragma once
// Paths walked and held so that no link on them is followed, and files held for reading, through
// the Win32 API with standard types only (WindowsGuard.cpp words the refusals for the platform
// interface, Platform.Guard.h).
//
// Every component is opened by itself (FILE_FLAG_OPEN_REPARSE_POINT), judged by its attributes,
// and checked to lie, by its own name, in the folder held just before it
// (GetFinalPathNameByHandle), so a link swapped in between two opens is seen too. A folder is held with an access that takes part in
// Windows' sharing checks (FILE_TRAVERSE: an open for attributes alone takes no part, and would
// let anybody rename the folder) and without FILE_SHARE_DELETE, so that nobody can rename or
// remove it while it is held. It shares writing, which a rename or a new file in the folder
// needs (Windows opens the folder a name goes into for adding entries).

#include <cstdint>
#include <string>
#include <vector>

namespace platform::win32 {

// Why a guard refused a path.
struct GuardRefusal {
    enum class Reason {
        None,
        Unsupported,   // not a path on a drive or a share (a device name, a volume GUID path)
        NotOpened,     // `path` exists but could not be opened or read (error)
        ReparsePoint,  // `path` is a symbolic link, junction or mount point
        Displaced,     // `path` was reached somewhere else than in the folder before it
        NotAFile,      // a folder or a device where a plain file was asked for
        NotAFolder,    // a file where a folder was asked for
        Missing,       // `path` does not exist
        NotPrivate,    // the folder's owner or DACL is not the installer's own (Win32PrivateFolder.h)
        NotRemoved,    // `path` could not be removed (error)
        NotCreated,    // `path` could not be made (error)
    };
    Reason reason = Reason::None;
    std::wstring path;        // the component concerned, as a plain path ("C:\..." or "\\server\share\...")
    std::uint32_t error = 0;  // the Windows error code, when there was one
};

// The folders of a walked path, held open (HANDLEs as integers, the drive's side first); they are
// closed when it goes, unless released to another owner.
class HeldFolders {
public:
    HeldFolders() = default;
    HeldFolders(HeldFolders&& other) noexcept;
    HeldFolders& operator=(HeldFolders&& other) noexcept;
    HeldFolders(const HeldFolders&) = delete;
    HeldFolders& operator=(const HeldFolders&) = delete;
    ~HeldFolders();

    const std::vector<std::intptr_t>& handles() const { return FHandles; }
    // The handles, for the caller to close (CloseHeld); none are left here.
    std::vector<std::intptr_t> release();
    void add(std::intptr_t handle) { FHandles.push_back(handle); }

    // The first component that does not exist, as an ExtendedPath; empty when the walk reached
    // the end.
    std::wstring missing;
    // The walk ended at a file: the last component, or a file standing where a folder should be.
    bool endsInFile = false;

private:
    std::vector<std::intptr_t> FHandles;
};

// Walks every component of path below its drive root ("C:\") or share ("\\server\share\"), the last
// one included when it exists, and holds every folder among them. A missing component ends the walk
// (what is missing is made by the caller, then walked again); so does a file, which is checked but
// not held: a file held without FILE_SHARE_DELETE could not be replaced by a rename onto it (the
// rename needs DELETE access on the file it replaces), which is how the caller writes it. False,
// with the reason, when a component is a reparse point, lies elsewhere or cannot be opened.
bool HoldPathFolders(const std::wstring& path, HeldFolders& held, GuardRefusal& refusal);
void CloseHeld(std::intptr_t handle);

// Opens path, a plain file that is not a reparse point, for reading, sharing nothing but reading:
// nobody can write, rename or remove it until it is closed, while LoadLibrary (regsvr32) and
// CopyFile, which open for reading and share reading, still can open it. A C runtime descriptor
// (_open_osfhandle) reading from the start, or -1 with the reason.
int OpenHeldFile(const std::wstring& path, GuardRefusal& refusal);

// The path by which Windows reaches an open file or folder (GetFinalPathNameByHandleW, in its
// "\\?\" form); empty when Windows cannot tell.
std::wstring FinalPathOf(std::intptr_t handle);
// Whether the final path child names an entry directly inside the final path folder (names
// compared as Windows compares them, without regard to case).
bool LiesDirectlyIn(const std::wstring& child, const std::wstring& folder);
// Whether the final path of what was opened by the ExtendedPath opened ends in the name it was
// opened by: the same name without regard to case, or the long name of that short (8.3) name. A
// link followed on the way to it shows here by the name it led to, even where the attributes do
// not show it (Wine follows a Unix symbolic link whatever it is asked).
bool FinalNameMatches(const std::wstring& final, const std::wstring& opened);

// path made absolute (GetFullPathNameW, which also drops what Windows drops: trailing dots and
// spaces of the last name) in its "\\?\" form, so that no length limit or further rewriting of
// names applies: "\\?\C:\...", "\\?\UNC\server\share\..."; a "\\?\" path is taken as it stands.
// Without trailing separators but for a root's own. Empty for what is no path on a drive or a
// share ("\\.\COM1", "NUL", "\\?\Volume{...}").
std::wstring ExtendedPath(const std::wstring& path);
// The length of the root of an ExtendedPath ("\\?\C:\", "\\?\UNC\server\share\"); 0 for anything else.
std::size_t ExtendedRootLength(const std::wstring& extended);
// The folder an ExtendedPath lies in ("\\?\C:\" for "\\?\C:\x"); empty for a root.
std::wstring ExtendedParent(const std::wstring& extended);
// An ExtendedPath as people write it: "C:\...", "\\server\share\...".
std::wstring PlainPath(const std::wstring& extended);

// Fills refusal with the reason, the component (an ExtendedPath, stored plain) and the error;
// false, for the callers' return.
bool Refuse(GuardRefusal& refusal, GuardRefusal::Reason reason, const std::wstring& extended, std::uint32_t error = 0);

}  // namespace platform::win32
