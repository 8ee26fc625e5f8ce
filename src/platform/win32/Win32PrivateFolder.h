#pragma once
// The installer's own folder, which only administrators may write, through the Win32 API with
// standard types only (WindowsGuard.cpp words the refusals for Platform.Guard.h).
//
// Its security is exactly: owner BUILTIN\Administrators; a protected DACL (nothing inherited
// from the folder above) of three entries, each inherited by subfolders and files: full control
// for SYSTEM and for the Administrators, read and execute for the Users (the point-of-sale
// program loads a COM DLL registered from there).

#include "Win32Guard.h"

#include <string>

namespace platform::win32 {

// False under Wine, which keeps no security descriptor of a file: it answers one made up from
// the Unix mode bits (never protected, owned by a made-up user), whatever was set. Every
// Windows process of a Wine prefix runs as the one Unix user that owns it, so there is no other
// user of the workstation that a DACL could keep out.
bool FileSecurityKept();

// That security in the security descriptor language.
extern const wchar_t kPrivateFolderSecurity[];

enum class FolderSecurity {
    Private,
    Unreadable,              // no security descriptor, or one that cannot be read
    OwnerNotAdministrators,  // owned by somebody else (a user who made the folder)
    DaclNotProtected,        // entries of the folder above would be inherited
    ForeignEntries,          // an entry more or less, a deny entry, other rights or flags
};
// Judges a self-relative or absolute security descriptor (a PSECURITY_DESCRIPTOR).
FolderSecurity JudgeFolderSecurity(const void* securityDescriptor);

// True when path is a folder with that security, not a reparse point, with none on its path.
bool IsPrivateFolder(const std::wstring& path, GuardRefusal& refusal);

// Makes path such a folder: the folders above it are made when missing (each checked not to be
// a reparse point before anything is made in it); whatever stands at path and is not such a
// folder is removed without following links (RemoveEntry) and the folder made anew with that
// security at once. False with the reason when it cannot be made so.
bool EnsurePrivateFolder(const std::wstring& path, GuardRefusal& refusal);

// Removes what stands at path, a file or a folder with everything in it, without following any
// link: a reparse point is removed itself, never what it leads to; every entry is opened by
// itself, checked to lie in the folder it was listed in, freed of its read-only attribute and
// removed through that open. The folder above path must be held (HoldPathFolders) by the caller
// so that it cannot be swapped meanwhile. The backup and restore privileges, which an elevated
// administrator holds, are used when present, so that a user's folder that denies the
// administrators is removed too. Nothing at path is success. At most kRemovalDepth levels of
// folders are removed; deeper ones fail.
bool RemoveEntry(const std::wstring& path, GuardRefusal& refusal);
constexpr int kRemovalDepth = 256;

}  // namespace platform::win32
