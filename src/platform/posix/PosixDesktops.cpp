// The sandbox's user profiles: its own Desktop folder stands for the desktop of the user who
// runs the installer, and "Users/<name>/Desktop" for the desktops of the workstation's other
// profiles, "Users/Public/Desktop" for the public one.
#include "Platform.Desktops.h"

#include "PosixPlatform.h"

#include <QDir>

namespace platform {

QStringList UserDesktopDirectories()
{
    QStringList desktops{QDir::cleanPath(current().desktopDirectory())};
    // Another back-end in the process (a test's stand-in) has no profiles but its own desktop.
    const auto* posix = dynamic_cast<const PosixPlatform*>(&current());
    if (!posix)
        return desktops;
    const QDir users(posix->sandbox().root() + QStringLiteral("/Users"));
    QStringList profiles{QStringLiteral("Public")};
    // A profile that is a link is listed as well: the check of its path then refuses it by
    // name, which says more than calling it no desktop at all.
    profiles << users.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    profiles.removeDuplicates();
    for (const QString& profile : profiles)
        desktops << users.filePath(profile + QStringLiteral("/Desktop"));
    return desktops;
}

}  // namespace platform
