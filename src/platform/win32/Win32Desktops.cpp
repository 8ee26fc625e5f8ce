// The desktops of the workstation's user profiles, read from the registry as the shell finds
// them: ProfileList (written by Windows, only administrators may change it) names each
// profile's folder; the shell folders of a loaded profile's hive name a redirected desktop.
#include "Platform.Desktops.h"

#include "Platform.h"
#include "Win32Folders.h"

#include <windows.h>
#include <shlobj.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

const wchar_t KProfileList[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
const wchar_t KShellFolders[] = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const wchar_t KUserShellFolders[] = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

class RegistryKey {
public:
    // The 64-bit view, also for a 32-bit build: the profiles are the machine's.
    RegistryKey(HKEY Parent, const std::wstring& Name)
    {
        if (::RegOpenKeyExW(Parent, Name.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &FKey) != ERROR_SUCCESS)
            FKey = nullptr;
    }
    ~RegistryKey()
    {
        if (FKey)
            ::RegCloseKey(FKey);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    explicit operator bool() const { return FKey != nullptr; }
    HKEY get() const { return FKey; }

private:
    HKEY FKey = nullptr;
};

// A string value as it is stored (REG_SZ or REG_EXPAND_SZ, not expanded).
std::optional<std::wstring> ReadString(HKEY Key, const wchar_t* Value)
{
    const DWORD kinds = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        const LSTATUS status = ::RegGetValueW(Key, nullptr, Value, kinds, nullptr, buffer.data(), &size);
        if (status == ERROR_SUCCESS)
            return std::wstring(buffer.data());  // RegGetValue ends the string with a null
        if (status != ERROR_MORE_DATA)
            return std::nullopt;
        buffer.resize(size / sizeof(wchar_t) + 2);
    }
    return std::nullopt;
}

std::wstring ExpandEnvironment(const std::wstring& Text)
{
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD length = ::ExpandEnvironmentStringsW(Text.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return Text;
        if (length <= buffer.size())
            return std::wstring(buffer.data());
        buffer.resize(length);
    }
}

// A shell folder's value of one profile: its %USERPROFILE% is that profile's folder, not the
// folder of the user who runs this process; the other variables are the machine's.
QString ExpandForProfile(const std::wstring& Value, const QString& Profile)
{
    QString text = QString::fromStdWString(Value);
    text.replace(QStringLiteral("%USERPROFILE%"), Profile, Qt::CaseInsensitive);
    return QString::fromStdWString(ExpandEnvironment(text.toStdWString()));
}

// The profiles of people: local and domain accounts (S-1-5-21-...) and Microsoft Entra ones
// (S-1-12-1-...). The service accounts (S-1-5-18, -19, -20, the virtual accounts) are not.
bool IsPersonProfile(const QString& Sid)
{
    return Sid.startsWith(QLatin1String("S-1-5-21-"), Qt::CaseInsensitive)
        || Sid.startsWith(QLatin1String("S-1-12-1-"), Qt::CaseInsensitive);
}

// The desktop named by the profile's own hive, when it is loaded. The hive is the user's to
// write: a value that leaves the profile's folder could name any folder of the machine, so it
// counts only inside that folder (where OneDrive puts it).
void AddRedirectedDesktops(const std::wstring& Sid, const QString& Profile, QStringList& Desktops)
{
    for (const wchar_t* folders : {KUserShellFolders, KShellFolders}) {
        const RegistryKey key(HKEY_USERS, Sid + folders);
        if (!key)
            continue;
        const std::optional<std::wstring> value = ReadString(key.get(), L"Desktop");
        if (!value || value->empty())
            continue;
        const QString desktop = ExpandForProfile(*value, Profile);
        if (IsWindowsPathInside(desktop, Profile))
            Desktops << QString::fromStdWString(win32::WithoutTrailingSeparator(desktop.toStdWString()));
    }
}

QString CommonDesktop()
{
    wchar_t path[MAX_PATH + 1] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_COMMON_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return QString::fromStdWString(win32::WithoutTrailingSeparator(path));
}

}  // namespace

QStringList UserDesktopDirectories()
{
    QStringList desktops{current().desktopDirectory(), CommonDesktop()};
    const RegistryKey list(HKEY_LOCAL_MACHINE, KProfileList);
    if (list) {
        for (DWORD index = 0;; ++index) {
            wchar_t name[256] = {};
            DWORD length = static_cast<DWORD>(std::size(name));
            const LSTATUS status = ::RegEnumKeyExW(list.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
            if (status == ERROR_MORE_DATA)
                continue;  // no SID is that long
            if (status != ERROR_SUCCESS)
                break;
            const std::wstring sid(name, length);
            if (!IsPersonProfile(QString::fromStdWString(sid)))
                continue;
            const RegistryKey profileKey(list.get(), sid);
            const std::optional<std::wstring> image = profileKey ? ReadString(profileKey.get(), L"ProfileImagePath") : std::nullopt;
            if (!image || image->empty())
                continue;
            const QString profile = QString::fromStdWString(win32::WithoutTrailingSeparator(ExpandEnvironment(*image)));
            desktops << profile + QStringLiteral("\\Desktop");
            AddRedirectedDesktops(sid, profile, desktops);
        }
    }
    desktops.removeAll(QString());
    desktops.removeDuplicates();
    return desktops;
}

}  // namespace platform
