#include "FakePlatform.h"
#include "Helper.MacAddress.h"

#include <gtest/gtest.h>

namespace {

platform::AdapterRecord Adapter(const QString& description, const QByteArray& hex)
{
    return {description, QByteArray::fromHex(hex)};
}

class MacAddressTest : public ::testing::Test {
protected:
    void Use(std::optional<QList<platform::AdapterRecord>> adapters)
    {
        auto fake = std::make_unique<FakePlatform>();
        fake->adapterList = std::move(adapters);
        FScoped.reset();  // put the previous platform back before installing the next one
        FScoped = std::make_unique<ScopedPlatform>(std::move(fake));
    }

    std::unique_ptr<ScopedPlatform> FScoped;
};

TEST_F(MacAddressTest, OneFixedWidthLinePerAdapterInOrder)
{
    Use(QList<platform::AdapterRecord>{Adapter(QStringLiteral("Intel(R) Ethernet"), "00155d0a1b2c"),
                                       Adapter(QStringLiteral("Wi-Fi"), "a0b1c2d3e4f5")});
    const QStringList list = TMacAddressHelper::GetMacAddressList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0], QStringLiteral("Intel(R) Ethernet").leftJustified(100) + QStringLiteral("00155D0A1B2C").leftJustified(40));
    EXPECT_EQ(list[1], QStringLiteral("Wi-Fi").leftJustified(100) + QStringLiteral("A0B1C2D3E4F5").leftJustified(40));
    EXPECT_EQ(TMacAddressHelper::GetFirstMacAdress(), QStringLiteral("00155D0A1B2C"));
}

TEST_F(MacAddressTest, LongDescriptionStillGivesTwelveDigits)
{
    for (const int length : {99, 100, 101, 180}) {
        Use(QList<platform::AdapterRecord>{Adapter(QString(length, QLatin1Char('d')), "0a0b0c0d0e0f")});
        const QStringList list = TMacAddressHelper::GetMacAddressList();
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list[0].size(), 140) << length;
        EXPECT_EQ(TMacAddressHelper::GetFirstMacAdress(), QStringLiteral("0A0B0C0D0E0F")) << length;
    }
}

TEST_F(MacAddressTest, AddressIsAlwaysSixBytes)
{
    struct Case {
        QByteArray hardware;
        const char* expected;
    };
    const Case cases[] = {
        {"0011223344556677", "001122334455"},  // longer addresses are cut
        {"aabbcc", "AABBCC000000"},            // shorter ones read as zeros past their end
        {"", "000000000000"},
    };
    for (const Case& c : cases) {
        Use(QList<platform::AdapterRecord>{Adapter(QStringLiteral("x"), c.hardware)});
        EXPECT_EQ(TMacAddressHelper::GetFirstMacAdress(), QString::fromLatin1(c.expected));
    }
}

TEST_F(MacAddressTest, NoAdapterGivesEmptyAddress)
{
    Use(QList<platform::AdapterRecord>{});
    EXPECT_TRUE(TMacAddressHelper::GetMacAddressList().isEmpty());
    EXPECT_TRUE(TMacAddressHelper::GetFirstMacAdress().isEmpty());
}

TEST_F(MacAddressTest, UnobtainableListGivesEmptyAddress)
{
    Use(std::nullopt);
    EXPECT_TRUE(TMacAddressHelper::GetMacAddressList().isEmpty());
    EXPECT_TRUE(TMacAddressHelper::GetFirstMacAdress().isEmpty());
}

}  // namespace
