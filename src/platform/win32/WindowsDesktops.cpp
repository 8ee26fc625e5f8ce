// The desktops of the workstation's user profiles (Win32Profiles): each profile's own
// "Desktop", the desktop its hive names when that lies inside the profile's folder (where
// OneDrive puts it; elsewhere it could be any folder of the machine), the public desktop and
// this process's own.
#include "Platform.Desktops.h"

#include "Platform.h"
#include "Win32Profiles.h"

namespace platform {

QStringList UserDesktopDirectories()
{
    QStringList desktops{current().desktopDirectory(), QString::fromStdWString(win32::CommonDesktopFolder())};
    for (const win32::PersonProfile& profile : win32::PersonProfiles()) {
        const QString folder = QString::fromStdWString(profile.folder);
        desktops << folder + QStringLiteral("\\Desktop");
        for (const std::wstring& value : profile.shellDesktops) {
            const QString desktop = QString::fromStdWString(value);
            if (IsWindowsPathInside(desktop, folder))
                desktops << desktop;
        }
    }
    desktops.removeAll(QString());
    desktops.removeDuplicates();
    return desktops;
}

}  // namespace platform
