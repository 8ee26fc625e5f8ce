#pragma once
// The workstation's IPv4 interfaces as the network service reports them, and the octets of an
// address. The flag values are the Windows interface-list flags; they live in a namespace of
// their own because <net/if.h> names the same flags in the global one.

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace Types::Network {

inline constexpr std::uint32_t IFF_UP = 1;
inline constexpr std::uint32_t IFF_BROADCAST = 2;
inline constexpr std::uint32_t IFF_LOOPBACK = 4;
inline constexpr std::uint32_t IFF_POINTTOPOINT = 8;
inline constexpr std::uint32_t IFF_MULTICAST = 16;

struct TNetworkInterface {
    QString ComputerName;
    QString AddrIP;
    QString SubnetMask;
    QString AddrNet;                // address AND mask
    QString AddrLimitedBroadcast;   // the broadcast address the system reports
    QString AddrDirectedBroadcast;  // (address AND mask) OR (NOT mask)
    bool IsInterfaceUp = false;
    bool BroadcastSupport = false;
    bool IsLoopback = false;

    friend bool operator==(const TNetworkInterface&, const TNetworkInterface&) = default;
};

using TNetworkInterfaces = QList<TNetworkInterface>;

// The four octets of an address, indexed 1 to 4; octet 1 is the first number of the text.
struct TIPSegments {
    std::array<std::uint8_t, 4> Octets{};

    std::uint8_t& operator[](int Index) { return Octets.at(static_cast<std::size_t>(Index - 1)); }
    std::uint8_t operator[](int Index) const { return Octets.at(static_cast<std::size_t>(Index - 1)); }

    friend bool operator==(const TIPSegments&, const TIPSegments&) = default;
};

}  // namespace Types::Network

using Types::Network::TIPSegments;
using Types::Network::TNetworkInterface;
using Types::Network::TNetworkInterfaces;
