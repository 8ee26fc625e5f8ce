// The scan list as a description: the shapes it takes read alike, one address at a time.
#include "Service.Network.Range.h"

#include "QtPrinters.h"
#include "Service.Network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

QStringList Numbered(const QString& prefix)
{
    QStringList list;
    for (int i = 0; i <= 255; ++i)
        list << prefix + QString::number(i);
    return list;
}

// Every shape of scan list reads the same way: by position, in a loop, or whole.
TEST(NetworkRange, ShapesReadAlikeByPositionAndInALoop)
{
    struct Case {
        const char* name;
        TIPRange range;
        QStringList expected;
    };
    const Case cases[] = {
        {"given addresses", TIPRange{QStringLiteral("127.0.0.1:3307"), QStringLiteral("localhost")},
         {QStringLiteral("127.0.0.1:3307"), QStringLiteral("localhost")}},
        {"a list", TIPRange(QStringList{QStringLiteral("10.0.0.9")}), {QStringLiteral("10.0.0.9")}},
        {"nothing", TIPRange(), {}},
        {"a prefix", TIPRange::ByPrefix(QStringLiteral("10.0.0.")), Numbered(QStringLiteral("10.0.0."))},
        {"a network", TIPRange::ByNetwork(0x0A000004u, 2), {QStringLiteral("10.0.0.5"), QStringLiteral("10.0.0.6")}},
        {"a network of no host", TIPRange::ByNetwork(0x0A000004u, -1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList looped;
        for (const QString& address : c.range)
            looped << address;
        QStringList positioned;
        for (qint64 i = 0; i < c.range.size(); ++i)
            positioned << c.range.at(i);
        EXPECT_EQ(looped, c.expected);
        EXPECT_EQ(positioned, c.expected);
        EXPECT_EQ(c.range.toList(), c.expected);
        EXPECT_EQ(c.range.isEmpty(), c.expected.isEmpty());
    }
}

// The connect stage reads addresses as numbers; what only a resolver can read is left to the
// handshake stage, which looks names up.
TEST(NetworkRange, NumbersOnlyForPlainDottedAddresses)
{
    struct Case {
        const char* text;
        bool numeric;
        std::uint32_t address;
        quint16 port;
    };
    const Case cases[] = {
        {"10.0.0.9", true, 0x0A000009u, 0},
        {"192.168.1.254:3307", true, 0xC0A801FEu, 3307},
        {"0.0.0.0", true, 0, 0},
        {"255.255.255.255:65535", true, 0xFFFFFFFFu, 65535},
        {"127.0.0.1:03306", true, 0x7F000001u, 3306},
        {"localhost", false, 0, 0},
        {"servidor-loja:3306", false, 0, 0},
        {"", false, 0, 0},
        {"10.0.0", false, 0, 0},
        {"10.0.0.9.1", false, 0, 0},
        {"10.0.0.256", false, 0, 0},
        {"10.0.0.1000", false, 0, 0},
        {"010.0.0.9", false, 0, 0},  // octal to some resolvers
        {"10..0.9", false, 0, 0},
        {"10.0.0.9:", false, 0, 0},
        {"10.0.0.9:0", false, 0, 0},
        {"10.0.0.9:65536", false, 0, 0},
        {"10.0.0.9:3306x", false, 0, 0},
        {"10.0.0.9 ", false, 0, 0},
        {"+10.0.0.9", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TIPRange range{QString::fromLatin1(c.text)};
        std::uint32_t address = 0xDEADBEEFu;
        quint16 port = 7;
        EXPECT_EQ(range.NumberAt(0, address, port), c.numeric);
        if (c.numeric) {
            EXPECT_EQ(address, c.address);
            EXPECT_EQ(port, c.port);
        }
    }
}

// A network's and a prefix's addresses read as numbers the same as their texts do.
TEST(NetworkRange, NumbersOfEveryShapeMatchTheirTexts)
{
    for (const TIPRange& range : {TIPRange::ByNetwork(0xC0A80000u, 600), TIPRange::ByPrefix(QStringLiteral("10.1.2.")),
                                  TIPRange::ByNetworkNearest(0xC0A80000u, 22, 0xC0A80205u)}) {
        for (qint64 i = 0; i < range.size(); ++i) {
            std::uint32_t address = 0;
            quint16 port = 1;
            ASSERT_TRUE(range.NumberAt(i, address, port)) << range.at(i).toStdString();
            std::uint32_t fromText = 0;
            quint16 portFromText = 1;
            ASSERT_TRUE(TIPRange::ParseNumeric(range.at(i), fromText, portFromText));
            EXPECT_EQ(address, fromText);
            EXPECT_EQ(port, 0);
            EXPECT_EQ(portFromText, 0);
        }
    }
}

std::uint32_t Numero(const char* address)
{
    return NetworkService::GetIPToNumber(QString::fromLatin1(address));
}

// The nearest-first order written the plain way, one /24 after another in a list: the
// workstation's, then one further out on each side in turn (the next before the previous),
// every host number of each /24 ascending, the network's first and last left out.
QStringList NearestReference(std::uint32_t network, int prefixLength, std::uint32_t own)
{
    const qint64 hostMask = (qint64(1) << (32 - prefixLength)) - 1;
    const qint64 blocks = qint64(1) << (24 - prefixLength);
    const qint64 ownBlock = (own & hostMask) >> 8;
    QList<qint64> order{ownBlock};
    for (qint64 d = 1; order.size() < blocks; ++d) {
        if (ownBlock + d < blocks)
            order << ownBlock + d;
        if (ownBlock - d >= 0)
            order << ownBlock - d;
    }
    QStringList list;
    for (const qint64 block : order)
        for (qint64 host = block * 256; host < block * 256 + 256; ++host)
            if (host != 0 && host != hostMask)
                list << NetworkService::GetNumberToIP(network | static_cast<std::uint32_t>(host));
    return list;
}

// Networks small enough to write out: the order read by position is the plain one, whichever
// /24 the workstation is in.
TEST(NetworkRange, NearestFirstIsOwnThenOutwardAlternating)
{
    struct Case {
        const char* network;
        int prefixLength;
        const char* own;
        QStringList start;  // the first /24s' first addresses, in order
    };
    const Case cases[] = {
        // The own /24 first: the same as ascending.
        {"10.1.0.0", 22, "10.1.0.20", {"10.1.0.1", "10.1.1.0", "10.1.2.0", "10.1.3.0"}},
        // The own /24 last: every other one below it, descending.
        {"10.1.0.0", 22, "10.1.3.7", {"10.1.3.0", "10.1.2.0", "10.1.1.0", "10.1.0.1"}},
        // In the middle, more /24s below than above: once the top one is done, the rest below.
        {"10.1.4.0", 22, "10.1.6.77", {"10.1.6.0", "10.1.7.0", "10.1.5.0", "10.1.4.1"}},
        // More above than below.
        {"10.1.4.0", 22, "10.1.5.1", {"10.1.5.0", "10.1.6.0", "10.1.4.1", "10.1.7.0"}},
        {"10.1.2.0", 23, "10.1.3.5", {"10.1.3.0", "10.1.2.1"}},
        {"10.1.2.0", 23, "10.1.2.254", {"10.1.2.1", "10.1.3.0"}},
        {"192.168.0.0", 20, "192.168.9.200",
         {"192.168.9.0", "192.168.10.0", "192.168.8.0", "192.168.11.0", "192.168.7.0", "192.168.12.0", "192.168.6.0",
          "192.168.13.0", "192.168.5.0", "192.168.14.0", "192.168.4.0", "192.168.15.0", "192.168.3.0", "192.168.2.0",
          "192.168.1.0", "192.168.0.1"}},
        // The workstation's address outside the network: its host bits place it.
        {"10.1.4.0", 22, "172.16.1.9", {"10.1.5.0", "10.1.6.0", "10.1.4.1", "10.1.7.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network) + "/" + std::to_string(c.prefixLength) + " from " + c.own);
        const TIPRange range = TIPRange::ByNetworkNearest(Numero(c.network), c.prefixLength, Numero(c.own));
        const QStringList expected = NearestReference(Numero(c.network), c.prefixLength, Numero(c.own));
        ASSERT_EQ(range.size(), (qint64(1) << (32 - c.prefixLength)) - 2);
        EXPECT_EQ(range.toList(), expected);
        QStringList starts;
        for (qint64 i = 0; i < range.size(); ++i)
            if (i == 0 || range.at(i).section(QLatin1Char('.'), 2, 2) != range.at(i - 1).section(QLatin1Char('.'), 2, 2))
                starts << range.at(i);
        EXPECT_EQ(starts, c.start);
    }
}

// Wide networks, read at chosen positions only (they are never written out).
TEST(NetworkRange, NearestFirstOnWideNetworksAtChosenPositions)
{
    struct Probe {
        qint64 index;
        const char* address;
    };
    struct Case {
        const char* network;
        int prefixLength;
        const char* own;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"172.16.0.0", 16, "172.16.3.9",
         {{0, "172.16.3.0"},
          {255, "172.16.3.255"},
          {256, "172.16.4.0"},
          {512, "172.16.2.0"},
          {768, "172.16.5.0"},
          {1024, "172.16.1.0"},
          {1280, "172.16.6.0"},
          {1536, "172.16.0.1"},  // the network's first /24, one address short
          {1790, "172.16.0.255"},
          {1791, "172.16.7.0"},
          {2047, "172.16.8.0"},
          {65533, "172.16.255.254"}}},
        {"172.16.0.0", 16, "172.16.0.1", {{0, "172.16.0.1"}, {255, "172.16.1.0"}, {65533, "172.16.255.254"}}},
        {"172.16.0.0", 16, "172.16.255.200",
         {{0, "172.16.255.0"}, {254, "172.16.255.254"}, {255, "172.16.254.0"}, {65279, "172.16.0.1"}, {65533, "172.16.0.255"}}},
        // 10.200.3.x: 51,203 /24s below it, 14,332 above. The last above is the 28,663rd after
        // it; from then on only the ones below, outward, down to 10.0.0.x.
        {"10.0.0.0", 8, "10.200.3.4",
         {{0, "10.200.3.0"},
          {256, "10.200.4.0"},
          {512, "10.200.2.0"},
          {7337728, "10.255.255.0"},
          {7337982, "10.255.255.254"},
          {7337983, "10.144.7.0"},
          {7338239, "10.144.6.0"},
          {16776959, "10.0.0.1"},
          {16777213, "10.0.0.255"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network) + "/" + std::to_string(c.prefixLength) + " from " + c.own);
        const TIPRange range = TIPRange::ByNetworkNearest(Numero(c.network), c.prefixLength, Numero(c.own));
        ASSERT_EQ(range.size(), (qint64(1) << (32 - c.prefixLength)) - 2);
        for (const Probe& p : c.probes)
            EXPECT_EQ(range.at(p.index), QString::fromLatin1(p.address)) << "at " << p.index;
    }
}

// Every address of a /20 exactly once, whichever /24 the workstation is in: the ascending
// list in another order.
TEST(NetworkRange, NearestFirstIsAPermutationOfTheAscendingList)
{
    const std::uint32_t network = Numero("10.9.32.0");
    const TIPRange ascending = TIPRange::ByNetwork(network, 4094);
    std::vector<std::uint32_t> expected;
    for (const QString& address : ascending)
        expected.push_back(NetworkService::GetIPToNumber(address));
    const struct {
        const char* own;
        const char* first;
    } cases[] = {{"10.9.32.1", "10.9.32.1"}, {"10.9.37.9", "10.9.37.0"}, {"10.9.40.0", "10.9.40.0"}, {"10.9.47.254", "10.9.47.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.own);
        const TIPRange nearest = TIPRange::ByNetworkNearest(network, 20, Numero(c.own));
        ASSERT_EQ(nearest.size(), ascending.size());
        std::vector<std::uint32_t> got;
        std::set<std::uint32_t> distinct;
        for (const QString& address : nearest) {
            got.push_back(NetworkService::GetIPToNumber(address));
            distinct.insert(got.back());
        }
        EXPECT_EQ(distinct.size(), got.size()) << "an address twice";
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected);
        EXPECT_EQ(nearest.at(0), QString::fromLatin1(c.first));
    }
}

// A /24 or a longer prefix keeps the ascending list.
TEST(NetworkRange, NearestFirstOfASlash24OrLongerIsAscending)
{
    for (const int prefixLength : {24, 25, 30, 31, 32}) {
        SCOPED_TRACE(prefixLength);
        const std::uint32_t network = Numero("192.168.10.0");
        const qint64 count = (qint64(1) << (32 - prefixLength)) - 2;
        EXPECT_EQ(TIPRange::ByNetworkNearest(network, prefixLength, Numero("192.168.10.77")).toList(),
                  TIPRange::ByNetwork(network, count).toList());
    }
}

}  // namespace
