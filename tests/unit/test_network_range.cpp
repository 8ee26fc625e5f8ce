// The scan list as a description: the shapes it takes read alike, one address at a time.
#include "Service.Network.Range.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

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
    for (const TIPRange& range : {TIPRange::ByNetwork(0xC0A80000u, 600), TIPRange::ByPrefix(QStringLiteral("10.1.2."))}) {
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

}  // namespace
