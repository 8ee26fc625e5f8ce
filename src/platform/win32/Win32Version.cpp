#include "Win32Version.h"

#include <windows.h>

namespace platform::win32 {
namespace {

// The basic wide-character record: size, major, minor, build, platform, service-pack text.
static_assert(sizeof(OSVERSIONINFOW) == 276);

VersionNumbers FromRecord(const OSVERSIONINFOW& record)
{
    return {static_cast<int>(record.dwPlatformId), static_cast<int>(record.dwMajorVersion),
            static_cast<int>(record.dwMinorVersion), static_cast<int>(record.dwBuildNumber)};
}

// Both calls are looked up by name: RtlGetVersion is not in the import libraries, and
// GetVersionEx is declared deprecated for the very pretence this fallback accepts.
template <class Function>
Function Export(const wchar_t* module, const char* name)
{
    const HMODULE handle = ::GetModuleHandleW(module);
    if (!handle)
        return nullptr;
    const FARPROC address = ::GetProcAddress(handle, name);
    // GetProcAddress hands every export out as the same function type.
    return address ? reinterpret_cast<Function>(reinterpret_cast<void*>(address)) : nullptr;
}

}  // namespace

std::optional<VersionNumbers> QueryVersionFromNtdll()
{
    using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
    const auto rtlGetVersion = Export<RtlGetVersionFunction>(L"ntdll.dll", "RtlGetVersion");
    if (!rtlGetVersion)
        return std::nullopt;
    OSVERSIONINFOW record{};
    record.dwOSVersionInfoSize = sizeof record;
    if (rtlGetVersion(&record) != 0)  // STATUS_SUCCESS
        return std::nullopt;
    return FromRecord(record);
}

std::optional<VersionNumbers> QueryVersionFromGetVersionEx()
{
    using GetVersionExFunction = BOOL(WINAPI*)(OSVERSIONINFOW*);
    const auto getVersionEx = Export<GetVersionExFunction>(L"kernel32.dll", "GetVersionExW");
    if (!getVersionEx)
        return std::nullopt;
    OSVERSIONINFOW record{};
    record.dwOSVersionInfoSize = sizeof record;
    if (!getVersionEx(&record))
        return std::nullopt;
    return FromRecord(record);
}

std::optional<VersionNumbers> QueryVersion()
{
    if (const auto version = QueryVersionFromNtdll())
        return version;
    return QueryVersionFromGetVersionEx();
}

}  // namespace platform::win32
