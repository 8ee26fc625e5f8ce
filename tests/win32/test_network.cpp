// The machine's names, the resolver, the interface list and the adapter list, compared with
// what the Linux side says about the same machine (the test command passes it along).
#include "Platform.Routes.h"
#include "Win32Interfaces.h"
#include "Win32Network.h"
#include "Win32TestSupport.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

using namespace win32test;
namespace w = platform::win32;

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, separator))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

std::string Hex(const std::vector<unsigned char>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        if (!text.empty())
            text += ':';
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// "192.168.1.20/24": the way Linux writes an address with its network mask.
std::string WithPrefixLength(const std::wstring& address, const std::wstring& netmask)
{
    in_addr mask{};
    ::InetPtonW(AF_INET, netmask.c_str(), &mask);
    unsigned long bits = ntohl(mask.s_addr);
    int length = 0;
    while (bits & 0x80000000u) {
        ++length;
        bits <<= 1;
    }
    return ToUtf8(address) + "/" + std::to_string(length);
}

bool Contains(const std::vector<std::wstring>& list, const std::wstring& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

INTERFACE_INFO Record(ULONG flags, const char* address, const char* broadcast, const char* netmask)
{
    INTERFACE_INFO record{};
    record.iiFlags = flags;
    const auto set = [](sockaddr_in& target, const char* text) {
        target.sin_family = AF_INET;
        ::inet_pton(AF_INET, text, &target.sin_addr);
    };
    set(record.iiAddress.AddressIn, address);
    set(record.iiBroadcastAddress.AddressIn, broadcast);
    set(record.iiNetmask.AddressIn, netmask);
    return record;
}

}  // namespace

TEST(Win32Network, HostNameIsTheMachines)
{
    const std::wstring unixName = Environment(L"INSTALADOR_UNIX_HOSTNAME");
    if (unixName.empty())
        GTEST_SKIP() << "INSTALADOR_UNIX_HOSTNAME unset: nothing to compare the host name with";
    EXPECT_EQ(ToUtf8(w::HostName()), ToUtf8(unixName));
}

TEST(Win32Network, ComputerNameIsTheNetBiosFormOfTheHostName)
{
    const std::wstring name = w::ComputerName();
    ASSERT_FALSE(name.empty());
    EXPECT_LE(name.size(), 15u);
    const std::wstring unixName = Environment(L"INSTALADOR_UNIX_HOSTNAME");
    if (unixName.empty())
        GTEST_SKIP() << "INSTALADOR_UNIX_HOSTNAME unset: nothing to compare the computer name with";
    // Wine makes it as Windows would: the first label, upper case, at most 15 characters.
    const std::wstring expected = Upper(unixName.substr(0, unixName.find(L'.'))).substr(0, 15);
    EXPECT_EQ(ToUtf8(name), ToUtf8(expected));
}

TEST(Win32Network, ResolverAnswersIPv4Only)
{
    // Names that never leave the machine: the hosts file and a literal address.
    EXPECT_TRUE(Contains(w::ResolveIPv4(L"localhost"), L"127.0.0.1"));
    EXPECT_EQ(w::ResolveIPv4(L"127.0.0.1"), std::vector<std::wstring>{L"127.0.0.1"});
    EXPECT_EQ(w::ResolveIPv4(L"192.168.10.20"), std::vector<std::wstring>{L"192.168.10.20"});
    EXPECT_TRUE(w::ResolveIPv4(L"").empty());
    EXPECT_TRUE(w::ResolveIPv4(L"::1").empty()) << "an IPv6 literal has no IPv4 address";
}

TEST(Win32Network, InterfaceListHasTheMachinesAddresses)
{
    const auto list = w::InterfaceList();
    ASSERT_TRUE(list.has_value()) << "an IPv4 stream socket could be opened";
    ASSERT_FALSE(list->empty()) << "the query answered";

    const std::vector<std::string> unixAddresses = Split(ToUtf8(Environment(L"INSTALADOR_UNIX_IPV4")), ',');
    for (const w::InterfaceEntry& entry : *list) {
        SCOPED_TRACE(ToUtf8(entry.address));
        if (entry.flags & 4 /* IFF_LOOPBACK */) {
            EXPECT_EQ(entry.address.substr(0, 4), L"127.");
            continue;
        }
        // Each other address is one that Linux has, with the same network mask.
        if (unixAddresses.empty())
            continue;
        const std::string here = WithPrefixLength(entry.address, entry.netmask);
        EXPECT_NE(std::find(unixAddresses.begin(), unixAddresses.end(), here), unixAddresses.end())
            << here << " is not among " << ToUtf8(Environment(L"INSTALADOR_UNIX_IPV4"));
    }
}

TEST(Win32Network, InterfaceAnswerHoldsWholeRecordsOnly)
{
    const INTERFACE_INFO records[] = {
        Record(1 | 2 | 16, "192.168.1.20", "255.255.255.255", "255.255.255.0"),
        Record(1 | 4, "127.0.0.1", "127.255.255.255", "255.0.0.0"),
    };
    const auto* bytes = reinterpret_cast<const unsigned char*>(records);
    const struct {
        std::size_t returned;
        std::size_t count;
    } cases[] = {{0, 0}, {75, 0}, {76, 1}, {151, 1}, {152, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(w::DecodeInterfaceAnswer(bytes, c.returned).size(), c.count) << c.returned << " bytes";

    const auto decoded = w::DecodeInterfaceAnswer(bytes, sizeof records);
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_EQ(decoded[0].flags, 1u | 2u | 16u);
    EXPECT_EQ(decoded[0].address, L"192.168.1.20");
    EXPECT_EQ(decoded[0].broadcast, L"255.255.255.255");
    EXPECT_EQ(decoded[0].netmask, L"255.255.255.0");
    EXPECT_EQ(decoded[1].flags, 1u | 4u);
    EXPECT_EQ(decoded[1].address, L"127.0.0.1");
    EXPECT_EQ(decoded[1].netmask, L"255.0.0.0");
    EXPECT_EQ(w::kInterfaceAnswerBytes / w::kInterfaceRecordBytes, 13u);
}

TEST(Win32Network, AdapterListHasTheMachinesNetworkCards)
{
    const auto adapters = w::Adapters();
    ASSERT_TRUE(adapters.has_value());
    const std::vector<std::string> unixCards = Split(ToUtf8(Environment(L"INSTALADOR_UNIX_MACS")), ',');
    if (unixCards.empty())
        GTEST_SKIP() << "INSTALADOR_UNIX_MACS unset: nothing to compare the adapters with";
    ASSERT_FALSE(adapters->empty()) << "Linux has network cards, Windows lists none";
    for (const w::AdapterEntry& adapter : *adapters) {
        SCOPED_TRACE(ToUtf8(adapter.description));
        EXPECT_FALSE(adapter.description.empty());
        ASSERT_EQ(adapter.hardwareAddress.size(), 6u);
        const std::string card = Hex(adapter.hardwareAddress);
        EXPECT_NE(std::find(unixCards.begin(), unixCards.end(), card), unixCards.end())
            << card << " is not among " << ToUtf8(Environment(L"INSTALADOR_UNIX_MACS"));
    }
}

// The networks the search paces its connects for: the routing table's routes without a
// gateway, as Linux lists them for the same machine.
TEST(Win32Network, DirectLinksAreTheRoutesWithoutAGateway)
{
    std::vector<std::string> links;
    for (const platform::DirectLink& link : platform::DirectLinks()) {
        EXPECT_EQ(link.network & link.mask, link.network);
        in_addr address{};
        address.s_addr = htonl(link.network);
        in_addr mask{};
        mask.s_addr = htonl(link.mask);
        wchar_t addressText[INET_ADDRSTRLEN] = {};
        wchar_t maskText[INET_ADDRSTRLEN] = {};
        ::InetNtopW(AF_INET, &address, addressText, INET_ADDRSTRLEN);
        ::InetNtopW(AF_INET, &mask, maskText, INET_ADDRSTRLEN);
        links.push_back(WithPrefixLength(addressText, maskText));
    }
    std::vector<std::string> expected = Split(ToUtf8(Environment(L"INSTALADOR_UNIX_DIRECT_ROUTES")), ',');
    std::sort(links.begin(), links.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(links, expected);
}
