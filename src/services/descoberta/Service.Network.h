#pragma once
// The workstation's IPv4 address, its computer name, and the list of addresses the network
// search probes. Stateless: every call asks the operating system (through the platform layer)
// afresh.

#include "Service.Network.Range.h"
#include "Types.Network.h"

#include <QString>

#include <cstdint>

class NetworkService {
public:
    // The last IPv4 address the host name resolves to; empty when it does not resolve.
    static QString GetIPAddress();
    static QString GetComputerName();
    // The scan list, in probing order. Empty when the workstation has no local address. On a
    // network wider than a /24, the workstation's own /24 comes first and the others follow
    // outward from it (TIPRange::ByNetworkNearest).
    static TIPRange GetIPRange();

    // The pieces the scan list is made of.

    // False only when no socket could be opened; a failed query gives an empty listing.
    static bool GetNetworkInterfaces(TNetworkInterfaces& Interfaces);
    // The first interface whose address equals IPAddress (any letter case).
    static bool GetNetworkInterfaceByIPAddress(const QString& IPAddress, TNetworkInterface& Interface);
    // The 256 addresses prefix.0 to prefix.255 of the address's first three octets.
    static TIPRange GetIPRangeByIPAddress(const QString& IPAddress);
    // Every host address of the network in ascending order, network and broadcast addresses
    // left out.
    static TIPRange GetIPRangeByNetwork(const QString& AddrNet, const QString& SubnetMask);
    // The text up to and including its third ".", or the whole text.
    static QString GetIPAddressStartRange(const QString& IPAddress);

    // Conversions. A part that is not a decimal number raises EConvertError; a number beyond
    // 255 keeps its lowest byte.
    static TIPSegments GetIPToSegments(const QString& IPAddress);
    static std::uint32_t GetIPToNumber(const QString& IPAddress);
    static TIPSegments GetNumberToSegments(std::uint32_t Number);
    static QString GetNumberToIP(std::uint32_t Number);
};
