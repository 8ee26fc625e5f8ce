#include "Win32Network.h"

#include "Win32Winsock.h"

#include <windows.h>
#include <ws2tcpip.h>

namespace platform::win32 {

std::wstring HostName()
{
    const WinsockSession winsock;
    if (!winsock.started())
        return {};
    // Host names are at most 63 characters long, and the resolver takes them in the
    // system's ANSI code page.
    char name[64] = {};
    if (::gethostname(name, sizeof name) != 0)
        return {};
    name[sizeof name - 1] = '\0';
    const int length = ::MultiByteToWideChar(CP_ACP, 0, name, -1, nullptr, 0);
    if (length <= 1)
        return {};
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, name, -1, result.data(), length);
    result.resize(static_cast<std::size_t>(length - 1));
    return result;
}

std::vector<std::wstring> ResolveIPv4(const std::wstring& host)
{
    std::vector<std::wstring> addresses;
    const WinsockSession winsock;
    if (!winsock.started() || host.empty())
        return addresses;
    ADDRINFOW hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;  // one entry per address, not one per socket type
    ADDRINFOW* found = nullptr;
    if (::GetAddrInfoW(host.c_str(), nullptr, &hints, &found) != 0)
        return addresses;
    for (const ADDRINFOW* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || !entry->ai_addr)
            continue;
        addresses.push_back(DottedText(reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr));
    }
    ::FreeAddrInfoW(found);
    return addresses;
}

std::wstring ComputerName()
{
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    if (!::GetComputerNameW(name, &size))
        return {};
    return std::wstring(name, size);
}

}  // namespace platform::win32
