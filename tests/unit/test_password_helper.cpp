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

TEST(PasswordHelperTest, EncryptedOnlyForSixtyCharactersWithABcryptPrefix)
{
    const QString body = QString(56, QLatin1Char('a'));
    struct Case {
        QString value;
        bool encrypted;
    };
    const Case cases[] = {
        {QStringLiteral("$2a$") + body, true},
        {QStringLiteral("$2b$") + body, true},
        {QStringLiteral("$2y$") + body, true},
        {QStringLiteral("$2x$") + body, false},
        {QStringLiteral("$2A$") + body, false},
        {QStringLiteral("$1$x") + body, false},
        {QStringLiteral("$2a$") + body.chopped(1), false},
        {QStringLiteral("$2a$") + body + QLatin1Char('a'), false},
        {QString(), false},
        {QStringLiteral("senha123"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasswordHelper::Encrypted(c.value), c.encrypted) << c.value.toStdString();
}

TEST(PasswordHelperTest, ClearTextComparedAfterTrimmingBoth)
{
    struct Case {
        const char* typed;
        const char* stored;
        bool matches;
    };
    const Case cases[] = {
        {"  senha123  ", "senha123", true},
        {"senha123", "\tsenha123 \r\n", true},
        {"Senha123", "senha123", false},  // letter case counts
        {"senha 123", "senha123", false},
        {"", "", true},
        {"   ", "", true},
        {"", "x", false},
        {"x", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasswordHelper::CheckPassword(QString::fromLatin1(c.typed), QString::fromLatin1(c.stored)), c.matches)
            << '"' << c.typed << "\" vs \"" << c.stored << '"';
}

TEST(PasswordHelperTest, TrimRemovesControlCharactersButNotUnicodeSpaces)
{
    EXPECT_TRUE(PasswordHelper::CheckPassword(QStringLiteral("\x01senha\x1f"), QStringLiteral("senha")));
    EXPECT_FALSE(PasswordHelper::CheckPassword(QStringLiteral("senha\u00a0"), QStringLiteral("senha")));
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

TEST(PasswordHelperTest, KnownHashVerifies)
{
    // Published test vector of the Openwall bcrypt implementation.
    const QString hash = QStringLiteral("$2a$05$CCCCCCCCCCCCCCCCCCCCC.E5YPO9kmyuRGyh0XouQYb4YMJKvyOeW");
    EXPECT_TRUE(PasswordHelper::CheckPassword(QStringLiteral("U*U"), hash));
    EXPECT_FALSE(PasswordHelper::CheckPassword(QStringLiteral("U*V"), hash));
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

TEST(PasswordHelperTest, HashPasswordMakesACost8HashThatVerifies)
{
    const QString hash = PasswordHelper::HashPassword(QStringLiteral("nova senha"));
    EXPECT_TRUE(PasswordHelper::Encrypted(hash)) << hash.toStdString();
    EXPECT_TRUE(hash.startsWith(QLatin1String("$2b$08$"))) << hash.toStdString();
    EXPECT_TRUE(PasswordHelper::CheckPassword(QStringLiteral("nova senha"), hash));
    EXPECT_FALSE(PasswordHelper::CheckPassword(QStringLiteral("nova  senha"), hash));
    EXPECT_NE(PasswordHelper::HashPassword(QStringLiteral("nova senha")), hash);  // a new salt every time
}

}  // namespace
