// The workstation's address, its interface listing, the conversions of addresses and every
// decision of the scan list, on a fake platform.
#include "Service.Network.h"

#include "Exceptions.h"
#include "Helper.Configuracao.h"
#include "LogTestSupport.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using platform::InterfaceRecord;
using Types::Network::IFF_BROADCAST;
using Types::Network::IFF_LOOPBACK;
using Types::Network::IFF_UP;

class NetworkServiceTest : public logtest::ProgramFolderTest {
protected:
    NetworkServiceTest() { TConfiguracao::ResetCache(); }
    ~NetworkServiceTest() override { TConfiguracao::ResetCache(); }

    // The host name resolves to Addresses; the interface list is Interfaces.
    void Workstation(const QStringList& addresses, const QList<InterfaceRecord>& interfaces)
    {
        Fake().resolver[Fake().host] = addresses;
        Fake().interfaces = interfaces;
    }
    void CommandLine(const QString& tags)
    {
        Fake().commandLine = QStringLiteral("\"C:\\Instalador\\instalador.exe\" ") + tags;
        TConfiguracao::ResetCache();
    }
};

InterfaceRecord Nic(const QString& address, const QString& mask, std::uint32_t flags = IFF_UP | IFF_BROADCAST)
{
    return {flags, address, QStringLiteral("255.255.255.255"), mask};
}

// ---- Conversions ----------------------------------------------------------------------------

TEST(NetworkConversions, TextToOctetsAndNumber)
{
    struct Case {
        QString text;
        std::array<std::uint8_t, 4> octets;
        std::uint32_t number;
    };
    const Case cases[] = {
        {QStringLiteral("192.168.1.20"), {192, 168, 1, 20}, 3232235796u},
        {QStringLiteral("0.0.0.0"), {0, 0, 0, 0}, 0u},
        {QStringLiteral("255.255.255.255"), {255, 255, 255, 255}, 4294967295u},
        {QStringLiteral("300.1.2.3"), {44, 1, 2, 3}, (44u << 24) | (1u << 16) | (2u << 8) | 3u},  // modulo 256
        {QStringLiteral("10.0.0.-1"), {10, 0, 0, 255}, (10u << 24) | 255u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const TIPSegments s = NetworkService::GetIPToSegments(c.text);
        EXPECT_EQ(s.Octets, c.octets);
        EXPECT_EQ(s[1], c.octets[0]);
        EXPECT_EQ(s[4], c.octets[3]);
        EXPECT_EQ(NetworkService::GetIPToNumber(c.text), c.number);
    }
}

TEST(NetworkConversions, TextsThatAreNotAddressesRaiseConvertError)
{
    // "4.5" is no decimal number, and a text with fewer than three dots has an empty part.
    for (const char* text : {"a.b.c.d", "1.2.3", "", "1.2.3.4.5", "1..2.3", "1.2.3. 4", "1.2.3.0x10", "1.2.3.99999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(NetworkService::GetIPToSegments(QString::fromLatin1(text)), EConvertError);
    }
}

TEST(NetworkConversions, NumberToOctetsAndText)
{
    EXPECT_EQ(NetworkService::GetNumberToIP(3232235777u), QStringLiteral("192.168.1.1"));
    EXPECT_EQ(NetworkService::GetNumberToIP(0u), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(NetworkService::GetNumberToIP(4294967295u), QStringLiteral("255.255.255.255"));
    EXPECT_EQ(NetworkService::GetNumberToIP(167772169u), QStringLiteral("10.0.0.9"));  // no leading zeros
    const TIPSegments s = NetworkService::GetNumberToSegments(0x0A0B0C0Du);
    EXPECT_EQ(s.Octets, (std::array<std::uint8_t, 4>{10, 11, 12, 13}));
    for (const char* text : {"198.18.0.1", "172.16.254.3", "1.0.0.255"})
        EXPECT_EQ(NetworkService::GetNumberToIP(NetworkService::GetIPToNumber(QString::fromLatin1(text))),
                  QString::fromLatin1(text));
}

TEST(NetworkConversions, StartRangeIsTheTextUpToItsThirdDot)
{
    EXPECT_EQ(NetworkService::GetIPAddressStartRange(QStringLiteral("192.168.1.20")), QStringLiteral("192.168.1."));
    EXPECT_EQ(NetworkService::GetIPAddressStartRange(QStringLiteral("10.0.0.")), QStringLiteral("10.0.0."));
    EXPECT_EQ(NetworkService::GetIPAddressStartRange(QStringLiteral("10.0")), QStringLiteral("10.0"));
    EXPECT_EQ(NetworkService::GetIPAddressStartRange(QString()), QString());
}

// ---- Lists ------------------------------------------------------------------------------------

// The scan lists as they were once built, whole, in memory: the reference for order and content.
QStringList ListByNetwork(std::uint32_t network, int prefixLength)
{
    QStringList list;
    const qint64 hostCount = (qint64(1) << (32 - prefixLength)) - 2;
    for (qint64 i = 1; i <= hostCount; ++i)
        list.append(NetworkService::GetNumberToIP(network | static_cast<std::uint32_t>(i)));
    return list;
}

TEST(NetworkLists, ByAddressHas256EntriesEndsIncluded)
{
    struct Case {
        const char* address;
        const char* first;
        const char* own;  // entry 20
        const char* last;
    };
    const Case cases[] = {
        {"192.168.1.20", "192.168.1.0", "192.168.1.20", "192.168.1.255"},
        {"10.0", "10.00", "10.020", "10.0255"},  // fewer than three dots: the whole text is the prefix
        {"", "0", "20", "255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const auto list = NetworkService::GetIPRangeByIPAddress(QString::fromLatin1(c.address));
        ASSERT_EQ(list.size(), 256);
        EXPECT_EQ(list.at(0), QString::fromLatin1(c.first));
        EXPECT_EQ(list.at(20), QString::fromLatin1(c.own));
        EXPECT_EQ(list.at(255), QString::fromLatin1(c.last));
    }
}

TEST(NetworkLists, ByNetworkHasEveryHostAddressInOrder)
{
    struct Case {
        const char* network;
        const char* mask;
        int prefixLength;  // of the trailing zeros of the mask
        qsizetype count;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"192.168.10.0", "255.255.255.0", 24, 254, "192.168.10.1", "192.168.10.254"},
        {"172.16.0.0", "255.255.0.0", 16, 65534, "172.16.0.1", "172.16.255.254"},
        {"10.1.0.0", "255.255.240.0", 20, 4094, "10.1.0.1", "10.1.15.254"},
        {"10.1.2.0", "255.255.254.0", 23, 510, "10.1.2.1", "10.1.3.254"},
        {"10.1.2.128", "255.255.255.128", 25, 126, "10.1.2.129", "10.1.2.254"},
        {"10.1.2.8", "255.255.255.248", 29, 6, "10.1.2.9", "10.1.2.14"},
        {"10.1.2.4", "255.255.255.252", 30, 2, "10.1.2.5", "10.1.2.6"},
        // Host bits set in the network address are kept: each entry is the network OR its number.
        {"10.1.2.5", "255.255.255.0", 24, 254, "10.1.2.5", "10.1.2.255"},
        // Only the trailing zeros of the mask count: a hole above them is not looked at.
        {"10.0.0.0", "255.0.255.0", 24, 254, "10.0.0.1", "10.0.0.254"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network) + "/" + c.mask);
        const auto range = NetworkService::GetIPRangeByNetwork(QString::fromLatin1(c.network), QString::fromLatin1(c.mask));
        const QStringList expected =
            ListByNetwork(NetworkService::GetIPToNumber(QString::fromLatin1(c.network)), c.prefixLength);
        ASSERT_EQ(expected.size(), c.count);
        EXPECT_EQ(expected.first(), QString::fromLatin1(c.first));
        EXPECT_EQ(expected.last(), QString::fromLatin1(c.last));
        ASSERT_EQ(range.size(), c.count);
        for (qsizetype i = 0; i < c.count; ++i)
            ASSERT_EQ(range.at(i), expected.at(i)) << i;
        EXPECT_EQ(range.toList(), expected);
    }
}

// The lists of wide masks are as long as they have always been, every address still there,
// but are never made as a whole.
TEST(NetworkLists, WideMasksAreCountedNotBuilt)
{
    struct Case {
        const char* network;
        const char* mask;
        qint64 count;
        const char* first;
        const char* middle;  // entry count / 2
        const char* last;
    };
    const Case cases[] = {
        {"10.0.0.0", "255.0.0.0", 16777214, "10.0.0.1", "10.128.0.0", "10.255.255.254"},
        {"127.0.0.0", "255.0.0.0", 16777214, "127.0.0.1", "127.128.0.0", "127.255.255.254"},
        {"128.0.0.0", "128.0.0.0", 2147483646, "128.0.0.1", "192.0.0.0", "255.255.255.254"},
        {"0.0.0.0", "128.0.0.0", 2147483646, "0.0.0.1", "64.0.0.0", "127.255.255.254"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network) + "/" + c.mask);
        const auto range = NetworkService::GetIPRangeByNetwork(QString::fromLatin1(c.network), QString::fromLatin1(c.mask));
        ASSERT_EQ(range.size(), c.count);
        EXPECT_FALSE(range.isEmpty());
        EXPECT_EQ(range.at(0), QString::fromLatin1(c.first));
        EXPECT_EQ(range.at(c.count / 2), QString::fromLatin1(c.middle));
        EXPECT_EQ(range.at(c.count - 1), QString::fromLatin1(c.last));
    }
}

TEST(NetworkLists, NarrowestMasksAndNoMaskGiveNothing)
{
    for (const char* mask : {"255.255.255.254", "255.255.255.255", "0.0.0.0"}) {
        SCOPED_TRACE(mask);
        const auto range = NetworkService::GetIPRangeByNetwork(QStringLiteral("10.1.2.4"), QString::fromLatin1(mask));
        EXPECT_EQ(range.size(), 0);
        EXPECT_TRUE(range.isEmpty());
        EXPECT_TRUE(range.toList().isEmpty());
    }
}

// ---- The workstation --------------------------------------------------------------------------

TEST_F(NetworkServiceTest, LocalAddressIsTheResolversLastAndEmptyWhenUnresolved)
{
    Workstation({QStringLiteral("10.0.0.5"), QStringLiteral("192.168.1.20")}, {});
    EXPECT_EQ(NetworkService::GetIPAddress(), QStringLiteral("192.168.1.20"));
    Workstation({}, {});
    EXPECT_EQ(NetworkService::GetIPAddress(), QString());
}

TEST_F(NetworkServiceTest, ComputerNameComesFromThePlatform)
{
    Fake().computer = QStringLiteral("BALCAO07");
    EXPECT_EQ(NetworkService::GetComputerName(), QStringLiteral("BALCAO07"));
}

TEST_F(NetworkServiceTest, InterfaceListingComputesNetworkBroadcastAndFlags)
{
    Fake().computer = QStringLiteral("CAIXA02");
    Workstation({}, {Nic(QStringLiteral("127.0.0.1"), QStringLiteral("255.0.0.0"), IFF_UP | IFF_LOOPBACK),
                     {IFF_BROADCAST, QStringLiteral("192.168.1.20"), QStringLiteral("192.168.1.255"),
                      QStringLiteral("255.255.255.0")}});
    TNetworkInterfaces list;
    ASSERT_TRUE(NetworkService::GetNetworkInterfaces(list));
    ASSERT_EQ(list.size(), 2);

    const TNetworkInterface lo = list.at(0);
    EXPECT_EQ(lo.AddrNet, QStringLiteral("127.0.0.0"));
    EXPECT_EQ(lo.AddrDirectedBroadcast, QStringLiteral("127.255.255.255"));
    EXPECT_TRUE(lo.IsInterfaceUp);
    EXPECT_FALSE(lo.BroadcastSupport);
    EXPECT_TRUE(lo.IsLoopback);

    const TNetworkInterface lan = list.at(1);
    EXPECT_EQ(lan.ComputerName, QStringLiteral("CAIXA02"));
    EXPECT_EQ(lan.AddrIP, QStringLiteral("192.168.1.20"));
    EXPECT_EQ(lan.SubnetMask, QStringLiteral("255.255.255.0"));
    EXPECT_EQ(lan.AddrNet, QStringLiteral("192.168.1.0"));
    EXPECT_EQ(lan.AddrLimitedBroadcast, QStringLiteral("192.168.1.255"));
    EXPECT_EQ(lan.AddrDirectedBroadcast, QStringLiteral("192.168.1.255"));
    EXPECT_FALSE(lan.IsInterfaceUp);
    EXPECT_TRUE(lan.BroadcastSupport);
    EXPECT_FALSE(lan.IsLoopback);
}

TEST_F(NetworkServiceTest, InterfaceListingFailures)
{
    TNetworkInterfaces list{TNetworkInterface{}};
    Fake().interfaces = std::nullopt;  // no socket
    EXPECT_FALSE(NetworkService::GetNetworkInterfaces(list));
    EXPECT_TRUE(list.isEmpty());

    Fake().interfaces = QList<InterfaceRecord>{};  // the query failed
    EXPECT_TRUE(NetworkService::GetNetworkInterfaces(list));
    EXPECT_TRUE(list.isEmpty());

    // A record that cannot be read ends the listing; the ones before it stay.
    Fake().interfaces = QList<InterfaceRecord>{Nic(QStringLiteral("10.0.0.5"), QStringLiteral("255.0.0.0")),
                                               Nic(QStringLiteral("fe80::1"), QStringLiteral("ffff::")),
                                               Nic(QStringLiteral("10.0.0.6"), QStringLiteral("255.0.0.0"))};
    EXPECT_TRUE(NetworkService::GetNetworkInterfaces(list));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.at(0).AddrIP, QStringLiteral("10.0.0.5"));
}

TEST_F(NetworkServiceTest, InterfaceByAddressIsTheFirstMatch)
{
    Workstation({}, {Nic(QStringLiteral("10.0.0.5"), QStringLiteral("255.0.0.0")),
                     Nic(QStringLiteral("192.168.1.20"), QStringLiteral("255.255.255.0")),
                     Nic(QStringLiteral("192.168.1.20"), QStringLiteral("255.255.0.0"))});
    TNetworkInterface nic;
    ASSERT_TRUE(NetworkService::GetNetworkInterfaceByIPAddress(QStringLiteral("192.168.1.20"), nic));
    EXPECT_EQ(nic.SubnetMask, QStringLiteral("255.255.255.0"));
    EXPECT_FALSE(NetworkService::GetNetworkInterfaceByIPAddress(QStringLiteral("192.168.1.21"), nic));
    Fake().interfaces = QList<InterfaceRecord>{};
    EXPECT_FALSE(NetworkService::GetNetworkInterfaceByIPAddress(QStringLiteral("10.0.0.5"), nic));
}

// ---- The scan list ----------------------------------------------------------------------------

TEST_F(NetworkServiceTest, ScanListDecisions)
{
    const InterfaceRecord lan24 = Nic(QStringLiteral("192.168.1.20"), QStringLiteral("255.255.255.0"));
    struct Case {
        const char* name;
        QStringList resolved;
        QList<InterfaceRecord> interfaces;
        QString tags;
        qsizetype count;
        QString first;
        QString last;
    };
    const Case cases[] = {
        {"loopback only", {QStringLiteral("127.0.0.1")}, {lan24}, {}, 1, QStringLiteral("127.0.0.1"),
         QStringLiteral("127.0.0.1")},
        {"interface of the address: its network", {QStringLiteral("192.168.1.20")}, {lan24}, {}, 254,
         QStringLiteral("192.168.1.1"), QStringLiteral("192.168.1.254")},
        {"last resolved address decides", {QStringLiteral("10.0.0.5"), QStringLiteral("192.168.1.20")}, {lan24}, {},
         254, QStringLiteral("192.168.1.1"), QStringLiteral("192.168.1.254")},
        {"no interface of the address: by address", {QStringLiteral("192.168.1.20")},
         {Nic(QStringLiteral("10.0.0.5"), QStringLiteral("255.0.0.0"))}, {}, 256, QStringLiteral("192.168.1.0"),
         QStringLiteral("192.168.1.255")},
        {"no interface listing: by address", {QStringLiteral("192.168.1.20")}, {}, {}, 256,
         QStringLiteral("192.168.1.0"), QStringLiteral("192.168.1.255")},
        {"tag in lower case: by address", {QStringLiteral("192.168.1.20")}, {lan24},
         QStringLiteral("<nonetworkiprange>"), 256, QStringLiteral("192.168.1.0"), QStringLiteral("192.168.1.255")},
        // Wider than a /24: the workstation's own /24 first, then outward from it.
        {"/16 network: own /24 first", {QStringLiteral("172.16.3.9")},
         {Nic(QStringLiteral("172.16.3.9"), QStringLiteral("255.255.0.0"))}, {}, 65534, QStringLiteral("172.16.3.0"),
         QStringLiteral("172.16.255.254")},
        {"/23 network: own /24 first", {QStringLiteral("192.168.1.20")},
         {Nic(QStringLiteral("192.168.1.20"), QStringLiteral("255.255.254.0"))}, {}, 510, QStringLiteral("192.168.1.0"),
         QStringLiteral("192.168.0.255")},
        {"/8 network: own /24 first", {QStringLiteral("10.200.3.4")},
         {Nic(QStringLiteral("10.200.3.4"), QStringLiteral("255.0.0.0"))}, {}, 16777214, QStringLiteral("10.200.3.0"),
         QStringLiteral("10.0.0.255")},
        {"/25 network: ascending", {QStringLiteral("192.168.1.200")},
         {Nic(QStringLiteral("192.168.1.200"), QStringLiteral("255.255.255.128"))}, {}, 126, QStringLiteral("192.168.1.129"),
         QStringLiteral("192.168.1.254")},
        {"/31 network: nothing", {QStringLiteral("192.168.1.20")},
         {Nic(QStringLiteral("192.168.1.20"), QStringLiteral("255.255.255.254"))}, {}, 0, {}, {}},
        {"/32 network: nothing", {QStringLiteral("192.168.1.20")},
         {Nic(QStringLiteral("192.168.1.20"), QStringLiteral("255.255.255.255"))}, {}, 0, {}, {}},
        {"mask without a set bit: by address", {QStringLiteral("192.168.1.20")},
         {Nic(QStringLiteral("192.168.1.20"), QStringLiteral("0.0.0.0"))}, {}, 256, QStringLiteral("192.168.1.0"),
         QStringLiteral("192.168.1.255")},
        {"host name not resolved: nothing", {}, {lan24}, {}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workstation(c.resolved, c.interfaces);
        CommandLine(c.tags);
        const auto list = NetworkService::GetIPRange();
        ASSERT_EQ(list.size(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(list.at(0), c.first);
            EXPECT_EQ(list.at(list.size() - 1), c.last);
        }
    }
}

TEST_F(NetworkServiceTest, OwnAddressIsInTheNetworkList)
{
    Workstation({QStringLiteral("192.168.1.20")}, {Nic(QStringLiteral("192.168.1.20"), QStringLiteral("255.255.255.0"))});
    EXPECT_TRUE(NetworkService::GetIPRange().toList().contains(QStringLiteral("192.168.1.20")));
}

TEST_F(NetworkServiceTest, UnresolvedHostNameIsLogged)
{
    Workstation({}, {});
    CommandLine(QStringLiteral("<Log>"));
    EXPECT_TRUE(NetworkService::GetIPRange().isEmpty());
    const QStringList lines = logtest::ReadLines(ProgramDir() + QStringLiteral("Log.txt"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("GetIPRange: "))) << lines.at(0).toStdString();
}

}  // namespace
