// The password check against hashes that libxcrypt makes afresh with random salts.
#include "UPasswordHelper.h"

#include <crypt.h>

#include <gtest/gtest.h>

namespace {

// A hash made by the system's own bcrypt, independently of the helper, with the given prefix.
QString MakeHash(const char* prefix, const QByteArray& password, unsigned long cost = 4)
{
    char setting[CRYPT_GENSALT_OUTPUT_SIZE] = {};
    if (crypt_gensalt_rn(prefix, cost, nullptr, 0, setting, sizeof setting) == nullptr)
        return {};
    crypt_data data{};
    const char* hash = crypt_rn(password.constData(), setting, &data, sizeof data);
    return hash ? QString::fromLatin1(hash) : QString();
}

TEST(PasswordHelperTest, EveryBcryptPrefixIsVerified)
{
    for (const char* prefix : {"$2a$", "$2b$", "$2y$"}) {
        const QString hash = MakeHash(prefix, "Segredo#1");
        ASSERT_EQ(hash.size(), 60) << prefix;
        ASSERT_TRUE(hash.startsWith(QLatin1String(prefix)));
        EXPECT_TRUE(PasswordHelper::CheckPassword(QStringLiteral("Segredo#1"), hash)) << prefix;
        EXPECT_TRUE(PasswordHelper::CheckPassword(QStringLiteral("Segredo#1 "), hash)) << prefix;
        EXPECT_TRUE(PasswordHelper::CheckPassword(QStringLiteral("  Segredo#1\t"), hash)) << prefix;
        EXPECT_FALSE(PasswordHelper::CheckPassword(QStringLiteral("segredo#1"), hash)) << prefix;
        EXPECT_FALSE(PasswordHelper::CheckPassword(QString(), hash)) << prefix;
        // Compared as clear text, the hash itself typed in would match; it must not.
        EXPECT_FALSE(PasswordHelper::CheckPassword(hash, hash)) << prefix;
    }
}

TEST(PasswordHelperTest, NonAsciiPasswordIsHashedAsUtf8)
{
    const QString typed = QStringLiteral("ação€");
    const QString hash = MakeHash("$2b$", typed.toUtf8());
    EXPECT_TRUE(PasswordHelper::CheckPassword(typed, hash));
    EXPECT_FALSE(PasswordHelper::CheckPassword(QString::fromLatin1(typed.toUtf8()), hash));
}

TEST(PasswordHelperTest, HashOfWrongLengthIsComparedAsClearText)
{
    const QString hash = MakeHash("$2a$", "abc");
    ASSERT_EQ(hash.size(), 60);
    const QString shorter = hash.chopped(1);
    const QString longer = hash + QLatin1Char('x');
    EXPECT_FALSE(PasswordHelper::CheckPassword(QStringLiteral("abc"), shorter));
    EXPECT_FALSE(PasswordHelper::CheckPassword(QStringLiteral("abc"), longer));
    EXPECT_TRUE(PasswordHelper::CheckPassword(shorter, shorter));
    EXPECT_TRUE(PasswordHelper::CheckPassword(QLatin1Char(' ') + longer, longer));
}

TEST(PasswordHelperTest, MalformedHashIsAMismatchNotAnError)
{
    const QString good = MakeHash("$2b$", "abc");
    ASSERT_EQ(good.size(), 60);
    const QString salt22 = good.mid(7, 22);
    const QString digest31 = good.mid(29);
    const QString malformed[] = {
        QStringLiteral("$2b$99$") + salt22 + digest31,                    // cost too high
        QStringLiteral("$2b$03$") + salt22 + digest31,                    // cost too low
        QStringLiteral("$2b$x8$") + salt22 + digest31,                    // cost not a number
        QStringLiteral("$2b$08$") + QString(22, QLatin1Char('!')) + digest31,  // salt outside the alphabet
        QStringLiteral("$2b$08") + QString(54, QLatin1Char('.')),        // no separator after the cost
        good.left(59) + QLatin1Char(' '),                                 // last character blank
    };
    for (const QString& hash : malformed) {
        ASSERT_EQ(hash.size(), 60);
        bool result = true;
        EXPECT_NO_THROW(result = PasswordHelper::CheckPassword(QStringLiteral("abc"), hash)) << hash.toStdString();
        EXPECT_FALSE(result) << hash.toStdString();
    }
}

}  // namespace
