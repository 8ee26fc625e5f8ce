// Display order of the servers found.
#include "Service.Server.h"

#include <gtest/gtest.h>

namespace {

TServidor Server(const char* ip, const char* database)
{
    TServidor s;
    s.IP = QString::fromLatin1(ip);
    s.Database = QString::fromLatin1(database);
    return s;
}

QStringList Keys(const TServidores& list)
{
    QStringList keys;
    for (const TServidor& s : list)
        keys << s.IP + QLatin1Char('/') + s.Database;
    return keys;
}

TEST(ServerSort, ByAddressPartByPartThenSchema)
{
    TServidores list{Server("10.0.0.12", "loja"), Server("192.168.0.2", "a"), Server("10.0.0.9", "loja"),
                     Server("10.0.0.9", "escritorio")};
    ServerService::Sort(list);
    EXPECT_EQ(Keys(list), (QStringList{QStringLiteral("10.0.0.9/escritorio"), QStringLiteral("10.0.0.9/loja"),
                                       QStringLiteral("10.0.0.12/loja"), QStringLiteral("192.168.0.2/a")}));
}

TEST(ServerSort, SchemaNamesCompareLettersWithoutCaseOtherCharactersByCode)
{
    // The underscore's code lies above the upper-case letters; lower-case letters count as
    // upper case, so "lojab" sorts with "LojaB" and before "Loja_2".
    TServidores list{Server("10.0.0.9", "Loja_2"), Server("10.0.0.9", "LojaC"), Server("10.0.0.9", "lojab"),
                     Server("10.0.0.9", "Loja")};
    ServerService::Sort(list);
    EXPECT_EQ(Keys(list), (QStringList{QStringLiteral("10.0.0.9/Loja"), QStringLiteral("10.0.0.9/lojab"),
                                       QStringLiteral("10.0.0.9/LojaC"), QStringLiteral("10.0.0.9/Loja_2")}));
}

TEST(ServerSort, EmptyAndSingleLists)
{
    TServidores none;
    ServerService::Sort(none);
    EXPECT_TRUE(none.isEmpty());
    TServidores one{Server("10.0.0.9", "loja")};
    ServerService::Sort(one);
    EXPECT_EQ(Keys(one), QStringList{QStringLiteral("10.0.0.9/loja")});
}

}  // namespace
