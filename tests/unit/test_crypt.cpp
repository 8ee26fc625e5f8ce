#include "Exceptions.h"
#include "UCrypt.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("Kzq");
const QString kKeys[] = {QStringLiteral("Kzq"), QStringLiteral("QWVNDS"), QStringLiteral("SupDiaVoq"),
                         QStringLiteral("\u00ff\u0001x")};

QString RandomText(QRandomGenerator& random, int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(static_cast<char16_t>(random.bounded(1, 255)));  // codes 1..254
    return text;
}

QString Encipher(const QString& src, const QString& key, int seed)
{
    return Crypt(QStringLiteral("E"), src, key, seed);
}

QString Decipher(const QString& src, const QString& key)
{
    return Crypt(QStringLiteral("D"), src, key);
}

TEST(CryptTest, KnownValueDeciphers)
{
    EXPECT_EQ(Decipher(QStringLiteral("5AFB11F30F090E7AD67C"), kKey), QStringLiteral("VoqPdv#26"));
}

TEST(CryptTest, KnownValueEnciphersWithItsSeed)
{
    EXPECT_EQ(Encipher(QStringLiteral("VoqPdv#26"), kKey, 0x5A), QStringLiteral("5AFB11F30F090E7AD67C"));
}

TEST(CryptTest, RoundTripsEveryCodeOneTo254UnderEverySeed)
{
    QRandomGenerator random(20240315);
    for (const QString& key : kKeys) {
        for (int seed = 0; seed < 256; ++seed) {
            const QString text = RandomText(random, static_cast<int>(random.bounded(0, 40)));
            const QString enciphered = Encipher(text, key, seed);
            ASSERT_EQ(enciphered.size(), 2 + 2 * text.size()) << "seed " << seed;
            ASSERT_TRUE(enciphered.startsWith(QStringLiteral("%1").arg(seed, 2, 16, QChar(u'0')).toUpper()));
            if (text.isEmpty())
                continue;  // the seed alone does not decipher
            ASSERT_EQ(Decipher(enciphered, key), text) << "seed " << seed;
        }
    }
}

TEST(CryptTest, EveryCharacterCodeSurvivesAtBothExtremeSeeds)
{
    QString text;
    for (int code = 1; code <= 254; ++code)
        text += QChar(static_cast<char16_t>(code));
    for (const int seed : {0, 255}) {
        const QString enciphered = Encipher(text, kKey, seed);
        EXPECT_EQ(Decipher(enciphered, kKey), text) << "seed " << seed;
    }
}

TEST(CryptTest, RandomSeedRoundTripsAndWritesUpperCase)
{
    const QString text = QStringLiteral("senha do banco");
    const QString enciphered = Crypt(QStringLiteral("E"), text, kKey);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(enciphered).hasMatch()) << enciphered.toStdString();
    EXPECT_EQ(enciphered.size(), 2 + 2 * text.size());
    EXPECT_EQ(Decipher(enciphered, kKey), text);
}

TEST(CryptTest, LowerCaseDigitsDecipherAlike)
{
    const QString enciphered = Encipher(QStringLiteral("Caixa 01 \u00e7\u00e3o"), kKey, 0xAB);
    EXPECT_EQ(Decipher(enciphered.toLower(), kKey), QStringLiteral("Caixa 01 \u00e7\u00e3o"));
}

TEST(CryptTest, EmptyTextEnciphersToTheSeedAlone)
{
    EXPECT_EQ(Encipher(QString(), kKey, 0), QStringLiteral("00"));
    EXPECT_EQ(Encipher(QString(), kKey, 255), QStringLiteral("FF"));
}

TEST(CryptTest, OtherActionsGiveEmptyText)
{
    for (const char* action : {"e", "d", "", "X", "EE", " E"}) {
        EXPECT_TRUE(Crypt(QString::fromLatin1(action), QStringLiteral("5AFB11F30F090E7AD67C"), kKey).isEmpty())
            << action;
        EXPECT_TRUE(Crypt(QString::fromLatin1(action), QStringLiteral("VoqPdv#26"), kKey).isEmpty()) << action;
    }
}

TEST(CryptTest, DecryptOfBlankTextIsEmptyWithoutError)
{
    for (const QString& blank : {QString(), QStringLiteral(""), QStringLiteral("   "), QStringLiteral("\t \r\n")}) {
        QString result = QStringLiteral("x");
        EXPECT_NO_THROW(result = Decrypt(blank, kKey));
        EXPECT_TRUE(result.isEmpty());
    }
    EXPECT_EQ(Decrypt(QStringLiteral("5AFB11F30F090E7AD67C"), kKey), QStringLiteral("VoqPdv#26"));
}

TEST(CryptTest, MalformedTextsRaiseConversionError)
{
    const char* malformed[] = {
        "",        // nothing at all
        "5",       // shorter than seed plus one digit
        "5A",      // the seed alone
        "ZZ00",    // seed not hexadecimal
        "5AG0",    // first pair not hexadecimal
        "5AFB1 ",  // a blank inside a pair that is read
        "5AFB-1",  // a sign inside a pair that is read
        "5AFB11F3 X",
    };
    for (const char* text : malformed)
        EXPECT_THROW(Decipher(QString::fromLatin1(text), kKey), EConvertError) << '"' << text << '"';
}

TEST(CryptTest, TrailingSingleDigitRules)
{
    // The only character after the seed is read as a one-digit value...
    EXPECT_EQ(Decipher(QStringLiteral("ABC"), kKey), Decipher(QStringLiteral("AB0C"), kKey));
    EXPECT_EQ(Decipher(QStringLiteral("ABC"), kKey).size(), 1);
    // ...but after a full pair it is ignored, even when it is not a hexadecimal digit.
    EXPECT_EQ(Decipher(QStringLiteral("AB0C1"), kKey), Decipher(QStringLiteral("AB0C"), kKey));
    EXPECT_EQ(Decipher(QStringLiteral("AB0CZ"), kKey), Decipher(QStringLiteral("AB0C"), kKey));
    EXPECT_EQ(Decipher(QStringLiteral("5AFB11F30F090E7AD67C7"), kKey), QStringLiteral("VoqPdv#26"));
}

TEST(CryptTest, CodeZeroAndCode255DependOnTheRunningOffset)
{
    struct Case {
        char16_t code;
        int seed;
        char16_t back;
    };
    const Case cases[] = {
        {0, 0, 255},   {0, 10, 255},  {0, 254, 255}, {0, 255, 0},
        {255, 0, 255}, {255, 10, 255}, {255, 255, 0},
    };
    for (const Case& c : cases) {
        const QString text(QChar(c.code));
        const QString back = Decipher(Encipher(text, kKey, c.seed), kKey);
        ASSERT_EQ(back.size(), 1);
        EXPECT_EQ(back.at(0).unicode(), c.back) << "code " << int(c.code) << " seed " << c.seed;
    }
}

TEST(CryptTest, WrongKeyGivesWrongTextNotAnError)
{
    const QString enciphered = Encipher(QStringLiteral("VoqPdv#26"), kKey, 0x5A);
    QString back;
    EXPECT_NO_THROW(back = Decipher(enciphered, QStringLiteral("Xyz")));
    EXPECT_NE(back, QStringLiteral("VoqPdv#26"));
    EXPECT_EQ(back.size(), 9);
}

}  // namespace
