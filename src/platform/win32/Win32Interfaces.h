#pragma once
// The IPv4 interface list of Windows Sockets and the adapter list of the IP helper.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::win32 {

// The interface list is asked for into an answer of this size: room for 13 records. A
// machine with more interfaces than that gets a failed query, as the installer always had.
constexpr std::size_t kInterfaceAnswerBytes = 1024;
constexpr std::size_t kInterfaceRecordBytes = 76;  // one INTERFACE_INFO

struct InterfaceEntry {
    std::uint32_t flags = 0;  // IFF_UP 1, IFF_BROADCAST 2, IFF_LOOPBACK 4, ...
    std::wstring address;
    std::wstring broadcast;
    std::wstring netmask;
};

// SIO_GET_INTERFACE_LIST on an IPv4 stream socket. nullopt when no socket could be opened;
// an empty list when the query failed.
std::optional<std::vector<InterfaceEntry>> InterfaceList();
// The records of an answer of `returned` bytes: as many whole records as it holds.
std::vector<InterfaceEntry> DecodeInterfaceAnswer(const unsigned char* answer, std::size_t returned);

struct AdapterEntry {
    std::wstring description;
    std::vector<unsigned char> hardwareAddress;
};

// GetAdaptersInfo, in the system's order; nullopt when the list cannot be obtained. A
// machine without any adapter has an empty list.
std::optional<std::vector<AdapterEntry>> Adapters();

}  // namespace platform::win32
