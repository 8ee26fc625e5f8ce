#pragma once
// Windows Sockets started for the length of one lookup and released after it; the library
// counts starts, so this never disturbs sockets that others opened. Win32 sources only.

#include <winsock2.h>

#include <string>

namespace platform::win32 {

class WinsockSession {
public:
    WinsockSession() : FStarted(::WSAStartup(MAKEWORD(2, 2), &FData) == 0) {}
    WinsockSession(const WinsockSession&) = delete;
    WinsockSession& operator=(const WinsockSession&) = delete;
    ~WinsockSession()
    {
        if (FStarted)
            ::WSACleanup();
    }
    bool started() const { return FStarted; }

private:
    WSADATA FData{};
    bool FStarted;
};

// "%d.%d.%d.%d" of an IPv4 address in network byte order.
std::wstring DottedText(const in_addr& address);

}  // namespace platform::win32
