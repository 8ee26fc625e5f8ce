#include "Win32Profiles.h"

#include "Win32Folders.h"

#include <windows.h>
#include <shlobj.h>

#include <cwchar>
#include <iterator>
#include <optional>

namespace platform::win32 {
namespace {

const wchar_t kProfileList[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
const wchar_t kShellFolders[] = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const wchar_t kUserShellFolders[] = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const wchar_t kUserProfileVariable[] = L"%USERPROFILE%";

class RegistryKey {
public:
    RegistryKey(HKEY parent, const std::wstring& name)
    {
        if (::RegOpenKeyExW(parent, name.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~RegistryKey()
    {
        if (key_)
            ::RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    explicit operator bool() const { return key_ != nullptr; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// A string value as it is stored (REG_SZ or REG_EXPAND_SZ, not expanded).
std::optional<std::wstring> ReadString(HKEY key, const wchar_t* value)
{
    const DWORD kinds = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        const LSTATUS status = ::RegGetValueW(key, nullptr, value, kinds, nullptr, buffer.data(), &size);
        if (status == ERROR_SUCCESS)
            return std::wstring(buffer.data());  // RegGetValue ends the string with a null
        if (status != ERROR_MORE_DATA)
            return std::nullopt;
        buffer.resize(size / sizeof(wchar_t) + 2);
    }
    return std::nullopt;
}

std::wstring ExpandEnvironment(const std::wstring& text)
{
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD length = ::ExpandEnvironmentStringsW(text.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return text;
        if (length <= buffer.size())
            return std::wstring(buffer.data());
        buffer.resize(length);
    }
}

// A shell folder's value of one profile: its %USERPROFILE% is that profile's folder, not the
// folder of the user who runs this process; the other variables are the machine's.
std::wstring ExpandForProfile(std::wstring value, const std::wstring& profile)
{
    const int length = static_cast<int>(std::size(kUserProfileVariable) - 1);
    for (std::size_t at = 0; at + length <= value.size();) {
        if (::CompareStringOrdinal(value.c_str() + at, length, kUserProfileVariable, length, TRUE) == CSTR_EQUAL) {
            value.replace(at, length, profile);
            at += profile.size();
        } else {
            ++at;
        }
    }
    return ExpandEnvironment(value);
}

bool IsPersonProfile(const std::wstring& sid)
{
    const auto startsWith = [&](const wchar_t* prefix) {
        const int length = static_cast<int>(std::wcslen(prefix));
        return sid.size() >= static_cast<std::size_t>(length)
            && ::CompareStringOrdinal(sid.c_str(), length, prefix, length, TRUE) == CSTR_EQUAL;
    };
    return startsWith(L"S-1-5-21-") || startsWith(L"S-1-12-1-");
}

}  // namespace

std::vector<PersonProfile> PersonProfiles()
{
    std::vector<PersonProfile> profiles;
    const RegistryKey list(HKEY_LOCAL_MACHINE, kProfileList);
    if (!list)
        return profiles;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256] = {};
        DWORD length = static_cast<DWORD>(std::size(name));
        const LSTATUS status = ::RegEnumKeyExW(list.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_MORE_DATA)
            continue;  // no SID is that long
        if (status != ERROR_SUCCESS)
            break;
        const std::wstring sid(name, length);
        if (!IsPersonProfile(sid))
            continue;
        const RegistryKey profileKey(list.get(), sid);
        const std::optional<std::wstring> image = profileKey ? ReadString(profileKey.get(), L"ProfileImagePath") : std::nullopt;
        if (!image || image->empty())
            continue;
        PersonProfile profile{WithoutTrailingSeparator(ExpandEnvironment(*image)), {}};
        for (const wchar_t* folders : {kUserShellFolders, kShellFolders}) {
            const RegistryKey key(HKEY_USERS, sid + folders);
            const std::optional<std::wstring> value = key ? ReadString(key.get(), L"Desktop") : std::nullopt;
            if (value && !value->empty())
                profile.shellDesktops.push_back(WithoutTrailingSeparator(ExpandForProfile(*value, profile.folder)));
        }
        profiles.push_back(std::move(profile));
    }
    return profiles;
}

std::wstring CommonDesktopFolder()
{
    wchar_t path[MAX_PATH + 1] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_COMMON_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return WithoutTrailingSeparator(path);
}

}  // namespace platform::win32
