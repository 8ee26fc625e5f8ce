#include "Win32Interfaces.h"

#include "Win32Winsock.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>

#include <algorithm>
#include <cstring>

namespace platform::win32 {
namespace {

static_assert(sizeof(INTERFACE_INFO) == kInterfaceRecordBytes);

// Closes the socket on every path out of the query.
class Socket {
public:
    explicit Socket(SOCKET socket) : FSocket(socket) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket()
    {
        if (FSocket != INVALID_SOCKET)
            ::closesocket(FSocket);
    }
    SOCKET get() const { return FSocket; }

private:
    SOCKET FSocket;
};

std::wstring AnsiToWide(const char* text, std::size_t capacity)
{
    const std::size_t length = strnlen(text, capacity);
    if (length == 0)
        return {};
    const int wide = ::MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(wide), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), result.data(), wide);
    return result;
}

}  // namespace

std::vector<InterfaceEntry> DecodeInterfaceAnswer(const unsigned char* answer, std::size_t returned)
{
    std::vector<InterfaceEntry> entries;
    const std::size_t count = returned / kInterfaceRecordBytes;
    for (std::size_t i = 0; i < count; ++i) {
        INTERFACE_INFO record;
        std::memcpy(&record, answer + i * kInterfaceRecordBytes, sizeof record);
        entries.push_back({static_cast<std::uint32_t>(record.iiFlags), DottedText(record.iiAddress.AddressIn.sin_addr),
                           DottedText(record.iiBroadcastAddress.AddressIn.sin_addr),
                           DottedText(record.iiNetmask.AddressIn.sin_addr)});
    }
    return entries;
}

std::optional<std::vector<InterfaceEntry>> InterfaceList()
{
    const WinsockSession winsock;
    if (!winsock.started())
        return std::nullopt;
    const Socket socket(::WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, 0));
    if (socket.get() == INVALID_SOCKET)
        return std::nullopt;
    alignas(INTERFACE_INFO) unsigned char answer[kInterfaceAnswerBytes];
    DWORD returned = 0;
    if (::WSAIoctl(socket.get(), SIO_GET_INTERFACE_LIST, nullptr, 0, answer, sizeof answer, &returned, nullptr,
                   nullptr)
        != 0)
        return std::vector<InterfaceEntry>{};
    return DecodeInterfaceAnswer(answer, returned);
}

std::optional<std::vector<AdapterEntry>> Adapters()
{
    // Asked for the size first; the list may grow between the two calls, so it is asked again.
    ULONG size = 0;
    DWORD status = ::GetAdaptersInfo(nullptr, &size);
    if (status == ERROR_NO_DATA)
        return std::vector<AdapterEntry>{};
    std::vector<unsigned char> buffer;
    while (status == ERROR_BUFFER_OVERFLOW) {
        buffer.resize(size);
        status = ::GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
    }
    if (status == ERROR_NO_DATA)
        return std::vector<AdapterEntry>{};
    if (status != ERROR_SUCCESS || buffer.empty())
        return std::nullopt;

    std::vector<AdapterEntry> adapters;
    for (auto* adapter = reinterpret_cast<const IP_ADAPTER_INFO*>(buffer.data()); adapter; adapter = adapter->Next) {
        const std::size_t length = std::min<std::size_t>(adapter->AddressLength, sizeof adapter->Address);
        adapters.push_back({AnsiToWide(adapter->Description, sizeof adapter->Description),
                            std::vector<unsigned char>(adapter->Address, adapter->Address + length)});
    }
    return adapters;
}

}  // namespace platform::win32
