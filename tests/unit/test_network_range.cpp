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

}  // namespace
