#pragma once
// What keeps the elevated installer's writes where they belong. The program folder, the roots
// of the fixed drives and a user's desktop may be written by any user of the workstation, so
// any folder on a path there may be swapped for a link (a junction needs no privilege on
// Windows) between the moment a path is judged and the moment it is used. Here:
//   - a path is checked to hold no link, junction or mount point below its drive root, and its
//     folders are held open so that none can be renamed, removed or replaced while the hold
//     lasts (Windows: open without delete sharing; posix: open descriptors, a stand-in);
//   - a file is held open for reading so that nobody can write, rename or remove it while it
//     is hashed and used (Windows: no write or delete sharing; posix: a descriptor that reads
//     the file as it was opened, whatever is renamed over its name later);
//   - the installer's own folder is made so that only administrators can write it, and
//     checked at every elevated start.

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

namespace platform {

// The open folders of a checked path; they are let go when it goes.
class PathHold {
public:
    PathHold() = default;
    PathHold(PathHold&& Other) noexcept;
    PathHold& operator=(PathHold&& Other) noexcept;
    PathHold(const PathHold&) = delete;
    PathHold& operator=(const PathHold&) = delete;
    ~PathHold();

    // For the back-ends: takes over an open folder (a HANDLE on Windows, a descriptor on posix).
    void Keep(std::intptr_t Handle);

private:
    void Release();
    std::vector<std::intptr_t> FHandles;
};

// Checks every component of Path below its drive root (on posix: below the workstation
// sandbox's root when Path lies in it, else below "/"), the last one included when it exists,
// and holds every existing folder among them open. Nothing when a component is a reparse point
// (symbolic link, junction, mount point) or cannot be opened, with the reason in Why, naming
// the component as the workstation names it.
std::optional<PathHold> HoldPath(const QString& Path, QString* Why = nullptr);

// A file open for reading that is not a link and, on Windows, that nobody may write, rename or
// remove until the hold goes. device() reads it from the start.
class FileHold {
public:
    virtual ~FileHold() = default;
    virtual QIODevice& device() = 0;
    virtual QString path() const = 0;
};

// Nothing, with the reason in Why, when Path is not a plain file or cannot be opened so.
std::unique_ptr<FileHold> HoldFile(const QString& Path, QString* Why = nullptr);

// The installer's own folder at Path: owned by the administrators, writable by nobody else
// (Windows: an explicit protected DACL with full control for SYSTEM and Administrators and
// read and execute for Users, no inherited entry, owner Administrators; posix: owned by this
// process's user, no write bit for group or others), not a reparse point, none on its path.
// Whatever stands at Path and is not such a folder is removed without following links and
// the folder made anew; its parent is made when missing. False, with the reason in Why, when
// it cannot be made so: then nothing may be kept in it.
bool EnsurePrivateDirectory(const QString& Path, QString* Why = nullptr);

// True when Path is such a folder now; nothing is changed.
bool IsPrivateDirectory(const QString& Path, QString* Why = nullptr);

}  // namespace platform

class QFileDevice;

namespace platform {

// The file at Path open for appending, made when missing (a log: the program's "Log.txt", the
// unattended mode's --log file, the data-access log). Neither the file nor a folder on its
// path may be a link, junction or mount point, and a file with a second name (a hard link)
// is refused too: written elevated through one, a log would grow in a file anywhere. A
// character device (a technician's NUL, /dev/full) is taken as it is. Nothing, with the
// reason in Why, when it cannot be opened so. fileName() is Path.
std::unique_ptr<QFileDevice> OpenForAppend(const QString& Path, QString* Why = nullptr);

}  // namespace platform
