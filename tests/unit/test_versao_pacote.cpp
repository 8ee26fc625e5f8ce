// Package versions compared as numbers part by part: the text order would take 99 for newer
// than 250 and 2.9 for newer than 2.10.
#include "Helper.VersaoPacote.h"

#include <gtest/gtest.h>

namespace {

TEST(VersaoPacote, ComparesNumbersPartByPart)
{
    struct Caso {
        const char* a;
        const char* b;
        int ordem;
    };
    const Caso casos[] = {
        {"250", "250", 0},
        {"99", "250", -1},
        {"1000", "250", 1},
        {"0250", "250", 0},
        {" 250 ", "250", 0},
        {"2.10", "2.9", 1},
        {"2.5", "2.5.0", 0},
        {"2.5", "2.5.1", -1},
        {"2.5.0.0", "2.5", 0},
        {"3", "2.99.99", 1},
        {"2.5.0", "250", -1},
        {"0", "0.0", 0},
        // Larger than any integer type: still compared.
        {"123456789012345678901234567890", "123456789012345678901234567891", -1},
        {"99999999999999999999", "9223372036854775807", 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.a) + " vs " + caso.b);
        const QString a = QString::fromLatin1(caso.a);
        const QString b = QString::fromLatin1(caso.b);
        ASSERT_EQ(TVersaoPacote::Comparar(a, b), caso.ordem);
        ASSERT_EQ(TVersaoPacote::Comparar(b, a), -caso.ordem) << "the order is the same both ways";
    }
}

TEST(VersaoPacote, TextThatIsNoVersionComparesWithNothing)
{
    for (const char* texto : {"", " ", "abc", "2.", ".5", "2..5", "2.5a", "-1", "+3", "2,5", "v250", "1e3"}) {
        SCOPED_TRACE(texto);
        EXPECT_FALSE(TVersaoPacote::Valida(QString::fromLatin1(texto)));
        EXPECT_EQ(TVersaoPacote::Comparar(QString::fromLatin1(texto), QStringLiteral("250")), std::nullopt);
        EXPECT_EQ(TVersaoPacote::Comparar(QStringLiteral("250"), QString::fromLatin1(texto)), std::nullopt);
    }
    // Digits of other scripts are not the decimal digits a version file holds.
    EXPECT_FALSE(TVersaoPacote::Valida(QString::fromUtf8("٢٥٠")));
    EXPECT_TRUE(TVersaoPacote::Valida(QStringLiteral("2.5.0")));
}

}  // namespace
