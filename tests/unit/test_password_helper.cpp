#include "UPasswordHelper.h"

#include <gtest/gtest.h>

namespace {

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

TEST(PasswordHelperTest, KnownHashVerifies)
{
    // Published test vector of the Openwall bcrypt implementation.
    const QString hash = QStringLiteral("$2a$05$CCCCCCCCCCCCCCCCCCCCC.E5YPO9kmyuRGyh0XouQYb4YMJKvyOeW");
    EXPECT_TRUE(PasswordHelper::CheckPassword(QStringLiteral("U*U"), hash));
    EXPECT_FALSE(PasswordHelper::CheckPassword(QStringLiteral("U*V"), hash));
}

// Hashes made by libxcrypt (an implementation independent of the helper's on either system),
// recorded so that the Windows build checks them too; test_password_helper_xcrypt.cpp makes
// fresh ones where libxcrypt is at hand.
TEST(PasswordHelperTest, RecordedHashesOfEveryPrefixVerify)
{
    const struct {
        const char* password;  // UTF-8
        const char* hash;
    } cases[] = {
        {"Segredo#1", "$2a$04$abcdefghijklmnopqrstuuk2E2Dq98p2nZM4jL4rdnJg1j0kZjqK6"},
        {"Segredo#1", "$2b$04$abcdefghijklmnopqrstuuk2E2Dq98p2nZM4jL4rdnJg1j0kZjqK6"},
        {"Segredo#1", "$2y$04$abcdefghijklmnopqrstuuk2E2Dq98p2nZM4jL4rdnJg1j0kZjqK6"},
        {"a\xc3\xa7\xc3\xa3o\xe2\x82\xac", "$2b$04$ZYXWVUTSRQPONMLKJIHGFe/x8/U1Wsb2UxKIf.p12Ws5WLQkyzSvO"},  // "ação€"
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.password);
        const QString hash = QString::fromLatin1(c.hash);
        EXPECT_TRUE(PasswordHelper::CheckPassword(typed, hash)) << c.hash;
        EXPECT_TRUE(PasswordHelper::CheckPassword(QLatin1Char(' ') + typed + QLatin1Char('\t'), hash)) << c.hash;
        EXPECT_FALSE(PasswordHelper::CheckPassword(typed.toUpper(), hash)) << c.hash;
        if (typed.toUtf8() != typed.toLatin1()) {  // the UTF-8 bytes read as Latin-1 are another password
            EXPECT_FALSE(PasswordHelper::CheckPassword(QString::fromLatin1(typed.toUtf8()), hash)) << c.hash;
        }
        EXPECT_FALSE(PasswordHelper::CheckPassword(hash, hash)) << c.hash;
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
