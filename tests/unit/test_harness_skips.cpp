// The one kind of skip the Wine runs accept: a skip that names a declared limit of Wine.
#include "Harness.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const harness::WineLimit kLimits[] = {harness::WineLimit::ElevationPrompt, harness::WineLimit::RemoteServiceManager,
                                      harness::WineLimit::LinkRunAsFlag, harness::WineLimit::FolderLinks,
                                      harness::WineLimit::Processes32Bit};

std::string SkipMessage(harness::WineLimit limit)
{
    return std::string(harness::kWineLimitPrefix) + harness::WineLimitName(limit) + ": the test's own words";
}

TEST(HarnessSkips, OnlyAMessageNamingADeclaredLimitPasses)
{
    const struct {
        const char* message;
        bool declared;
    } cases[] = {
        {"Wine cannot do this: elevation prompt: ShellExecute runas", true},
        {"before. Wine cannot do this: folder links", true},
        {"Wine cannot do this: 32-bit processes", true},
        {"lnkinfo not found: install the Debian package liblnk-utils", false},
        {"elevation prompt", false},                  // the name without the words that declare it
        {"Wine cannot do this: network namespaces", false},  // not a declared limit
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(harness::NamesAWineLimit(c.message), c.declared) << c.message;
    for (harness::WineLimit limit : kLimits)
        EXPECT_TRUE(harness::NamesAWineLimit(SkipMessage(limit))) << harness::WineLimitName(limit);
}

// CTest's side of the rule (tests/WindowsTests.cmake) reports as skipped what matches its
// pattern: the same limits, in the same words.
TEST(HarnessSkips, CTestsPatternMatchesEveryDeclaredLimit)
{
    QFile file(QStringLiteral(INSTALADOR_SOURCE_DIR "/tests/WindowsTests.cmake"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QRegularExpressionMatch found =
        QRegularExpression(QStringLiteral("set\\(INSTALADOR_WINE_LIMIT_SKIP \"([^\"]+)\"\\)")).match(text);
    ASSERT_TRUE(found.hasMatch());
    const QRegularExpression pattern(found.captured(1));
    ASSERT_TRUE(pattern.isValid());
    for (harness::WineLimit limit : kLimits)
        EXPECT_TRUE(pattern.match(QString::fromStdString(SkipMessage(limit))).hasMatch()) << harness::WineLimitName(limit);
    EXPECT_FALSE(pattern.match(QStringLiteral("[  SKIPPED ] Any.Test")).hasMatch());
}

}  // namespace
