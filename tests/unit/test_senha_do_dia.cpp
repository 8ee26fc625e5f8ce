#include "BuildSettings.h"
#include "UCrypt.h"
#include "UDateTimeUtils.h"
#include "ULoginConfigSistemaHelper.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Helper = TLoginConfigSistemaHelper;

const QString kCNPJ = QStringLiteral("12.345.678/0001-95");
const QString kCNPJDigits = QStringLiteral("12345678000195");

QDateTime Day(int year, int month, int day, int hour = 10)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 30));
}

QString DailyKey()
{
    return QString::fromLatin1(build_settings::kDailyKey);
}

QString Encipher(const QString& code, int seed = 0x3C)
{
    return Crypt(QStringLiteral("E"), code, DailyKey(), seed);
}

bool DefaultLayout()
{
    return std::strcmp(build_settings::kDailyLayout, "C2 D10 C5 D7 C9 D9 F D4 C12 D3") == 0 &&
           std::strcmp(build_settings::kDailyFiller, "7") == 0;
}

TEST(SenhaDoDiaTest, CodeFollowsTheLayout)
{
    if (!DefaultLayout())
        GTEST_SKIP() << "this build has its own daily layout";
    // 12345678000195 and 2024-03-15: C2 D10 C5 D7 C9 D9 F D4 C12 D3.
    EXPECT_EQ(Helper::GetSenhaDoDia(kCNPJ, Day(2024, 3, 15), false), QStringLiteral("2553017412"));
    // Pieces past the end of a short CNPJ add nothing.
    EXPECT_EQ(Helper::GetSenhaDoDia(QStringLiteral("1234"), Day(2024, 3, 15), false), QStringLiteral("2531742"));
}

TEST(SenhaDoDiaTest, CodeShape)
{
    const QString code = Helper::GetSenhaDoDia(kCNPJ, Day(2024, 3, 15), false);
    ASSERT_EQ(code.size(), 10);
    EXPECT_EQ(Helper::SoNumero(code), code);
    EXPECT_EQ(code.mid(6, 1), Helper::GetValorRandomico());
    EXPECT_EQ(Helper::GetValorRandomico(), Helper::GetValorRandomico());
}

TEST(SenhaDoDiaTest, CodeChangesEveryDayAndNotWithinTheDay)
{
    const QString code = Helper::GetSenhaDoDia(kCNPJ, Day(2024, 3, 15, 0), false);
    EXPECT_EQ(Helper::GetSenhaDoDia(kCNPJ, Day(2024, 3, 15, 23), false), code);
    for (const QDateTime& other : {Day(2024, 3, 16), Day(2024, 3, 14), Day(2024, 3, 25), Day(2024, 4, 5)})
        EXPECT_NE(Helper::GetSenhaDoDia(kCNPJ, other, false), code) << other.toString(Qt::ISODate).toStdString();
}

TEST(SenhaDoDiaTest, PunctuatedCNPJGivesTheSameCode)
{
    EXPECT_EQ(Helper::GetSenhaDoDia(kCNPJ, Day(2024, 3, 15), false),
              Helper::GetSenhaDoDia(kCNPJDigits, Day(2024, 3, 15), false));
    EXPECT_EQ(Helper::GetSenhaDoDia(QStringLiteral(" 12 345 678-0001/95 "), Day(2024, 3, 15), false),
              Helper::GetSenhaDoDia(kCNPJDigits, Day(2024, 3, 15), false));
}

TEST(SenhaDoDiaTest, BlankCNPJOrInvalidDateGivesNoCode)
{
    for (const QString& blank : {QString(), QStringLiteral("   ")}) {
        EXPECT_TRUE(Helper::GetSenhaDoDia(blank, Day(2024, 3, 15), false).isEmpty());
        EXPECT_TRUE(Helper::GetSenhaDoDia(blank, Day(2024, 3, 15), true).isEmpty());
    }
    EXPECT_TRUE(Helper::GetSenhaDoDia(kCNPJ, QDateTime(), false).isEmpty());
}

TEST(SenhaDoDiaTest, EncipheredCodeRoundTrips)
{
    const QDateTime date = Day(2024, 3, 15);
    const QString enciphered = Helper::GetSenhaDoDia(kCNPJ, date, true);
    EXPECT_EQ(enciphered.size(), 2 + 2 * 10);
    EXPECT_EQ(Crypt(QStringLiteral("D"), enciphered, DailyKey()), Helper::GetSenhaDoDia(kCNPJ, date, false));
    EXPECT_TRUE(Helper::IsSenhaDoDia(kCNPJ, date, enciphered));
    EXPECT_TRUE(Helper::IsSenhaDoDia(kCNPJDigits, date, enciphered));
    EXPECT_TRUE(Helper::IsSenhaDoDia(kCNPJ, date, enciphered.toLower()));
}

TEST(SenhaDoDiaTest, CheckTable)
{
    const QDateTime date = Day(2024, 3, 15);
    const QString code = Helper::GetSenhaDoDia(kCNPJ, date, false);
    ASSERT_EQ(code.size(), 10);
    QString otherFiller = code;
    otherFiller[6] = otherFiller[6] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    QString otherDigit = code;
    otherDigit[9] = otherDigit[9] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    const QString nextDay = Helper::GetSenhaDoDia(kCNPJ, date.addDays(1), true);

    struct Case {
        const char* name;
        QString cnpj;
        QString typed;
        bool valid;
    };
    const Case cases[] = {
        {"right code", kCNPJ, Encipher(code), true},
        {"another seed", kCNPJ, Encipher(code, 0), true},
        {"seed 255", kCNPJ, Encipher(code, 255), true},
        {"seventh position ignored", kCNPJ, Encipher(otherFiller), true},
        {"extra characters", kCNPJ, Encipher(code + QStringLiteral("999")), true},
        {"one digit differs", kCNPJ, Encipher(otherDigit), false},
        {"code cut short", kCNPJ, Encipher(code.left(9)), false},
        {"plain code typed", kCNPJ, code, false},
        {"next day's code", kCNPJ, nextDay, false},
        {"blank CNPJ", QStringLiteral("  "), Encipher(code), false},
        {"empty CNPJ", QString(), Encipher(code), false},
        {"not hexadecimal", kCNPJ, QStringLiteral("3CZZ0011"), false},
        {"blank typed", kCNPJ, QStringLiteral("   "), false},
        {"empty typed", kCNPJ, QString(), false},
        {"seed only", kCNPJ, QStringLiteral("3C"), false},
        {"wrong key", kCNPJ, Crypt(QStringLiteral("E"), code, QStringLiteral("OutraChav"), 0x3C), false},
    };
    for (const Case& c : cases) {
        bool valid = !c.valid;
        EXPECT_NO_THROW(valid = Helper::IsSenhaDoDia(c.cnpj, date, c.typed)) << c.name;
        EXPECT_EQ(valid, c.valid) << c.name;
    }
}

TEST(SenhaDoDiaTest, NextDayRefusesTodaysCode)
{
    const QDateTime date = Day(2024, 12, 31);
    const QString typed = Helper::GetSenhaDoDia(kCNPJ, date, true);
    EXPECT_TRUE(Helper::IsSenhaDoDia(kCNPJ, date, typed));
    EXPECT_FALSE(Helper::IsSenhaDoDia(kCNPJ, date.addDays(1), typed));
}

TEST(SenhaDoDiaTest, SenhaFinalDropsTheSeventhCharacter)
{
    struct Case {
        const char* value;
        const char* final;
    };
    const Case cases[] = {
        {"1234567890", "123456890"}, {"1234567890ABC", "123456890"}, {"12345678", "1234568"},
        {"1234567", "123456"},       {"123", "123"},                 {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Helper::GetSenhaFinal(QString::fromLatin1(c.value)), QString::fromLatin1(c.final)) << c.value;
}

TEST(SenhaDoDiaTest, SoNumeroKeepsOnlyAsciiDigits)
{
    EXPECT_EQ(Helper::SoNumero(QStringLiteral("12.345.678/0001-95")), kCNPJDigits);
    EXPECT_EQ(Helper::SoNumero(QStringLiteral("a1b2 c3\u0663")), QStringLiteral("123"));  // not Arabic-Indic digits
    EXPECT_EQ(Helper::SoNumero(QString()), QString());
}

TEST(DateTimeDoubleTest, DaysSince1899AndTimeOfDay)
{
    struct Case {
        double value;
        QDateTime expected;
        bool roundTrips;
    };
    const Case cases[] = {
        {0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0)), true},
        {2.75, QDateTime(QDate(1900, 1, 1), QTime(18, 0)), true},
        {45366.5, QDateTime(QDate(2024, 3, 15), QTime(12, 0)), true},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0)), true},
        // A time of day that rounds up to midnight is the start of the next day.
        {45366.99999999999, QDateTime(QDate(2024, 3, 16), QTime(0, 0)), false},
        {-1.99999999999, QDateTime(QDate(1899, 12, 30), QTime(0, 0)), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeFromDouble(c.value), c.expected) << c.value;
        if (c.roundTrips) {
            EXPECT_DOUBLE_EQ(DateTimeToDouble(c.expected), c.value) << c.value;
        }
    }
}

TEST(DateTimeDoubleTest, ServerDateAsDoubleDrivesTheDailyCode)
{
    const QString typed = Helper::GetSenhaDoDia(kCNPJ, Day(2024, 3, 15), true);
    EXPECT_TRUE(Helper::IsSenhaDoDia(kCNPJ, DateTimeFromDouble(45366.9), typed));
    EXPECT_FALSE(Helper::IsSenhaDoDia(kCNPJ, DateTimeFromDouble(45367.1), typed));
}

}  // namespace
