#pragma once
// The desktop folders the elevated installer may put its shortcuts in. The launcher hands the
// elevated copy the starting user's desktop in the "<DesktopUsuario>" tag, and a standard user
// who starts the installer may write any folder there (the all-users Startup folder, a system
// folder): the elevated copy takes the tag only when it names the desktop of one of the
// workstation's user profiles, or the public desktop, with no link on its path.

#include "Platform.Guard.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// The desktops of the workstation's user profiles, the public desktop and this process's own
// desktop (current().desktopDirectory()), native paths without a trailing separator. Windows:
// for every user profile of the registry's ProfileList (the service accounts' left out) its
// "Desktop" folder and, while the profile's hive is loaded, the desktop its shell folders name
// (a redirected one, OneDrive's say) when it lies inside the profile's own folder; and the
// common desktop. Posix: the sandbox's Desktop, and "Users/<name>/Desktop" and
// "Users/Public/Desktop" of the sandbox.
QStringList UserDesktopDirectories();

// Path in the form in which two paths that Windows takes for the same folder are equal:
// either separator, repeated and trailing separators, "." and "..", the dots and blanks
// Windows drops from the end of a name, and letter case do not count.
QString WindowsPathKey(const QString& Path);
// True when Path lies inside Folder (not Folder itself), judged as WindowsPathKey judges.
bool IsWindowsPathInside(const QString& Path, const QString& Folder);

// A desktop folder as UserDesktopDirectories names it (its own spelling, whatever spelling
// the caller used), with a trailing separator, held by hold until the shortcuts are written.
struct DesktopFolder {
    QString path;
    PathHold hold;
};

// Path when it names one of UserDesktopDirectories, exists as a folder and has no reparse
// point on its path, held so; nothing otherwise, with the reason in Why (in Portuguese: it
// goes into the failure records of the shortcuts).
std::optional<DesktopFolder> CheckDesktopDirectory(const QString& Path, QString* Why = nullptr);

}  // namespace platform
