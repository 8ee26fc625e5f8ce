#include "FakePlatform.h"
#include "Helper.Instalador.h"

#include <QDir>

#include <gtest/gtest.h>


namespace {

struct PreencheCase {
    QString texto;
    QString preenchedor;
    int tamanho;
    QString expected;
};

TEST(PreencheTxtTest, FillsWithoutEverCutting)
{
    const PreencheCase cases[] = {
        {QStringLiteral("10.0.0.1"), QStringLiteral(" "), 15, QStringLiteral("10.0.0.1       ")},
        {QStringLiteral("12345678901234567890"), QStringLiteral(" "), 15, QStringLiteral("12345678901234567890")},
        {QStringLiteral("x"), QStringLiteral("ab"), 4, QStringLiteral("xababab")},
        {QStringLiteral("abc"), QStringLiteral("0"), 3, QStringLiteral("abc")},
        {QString(), QStringLiteral("-"), 3, QStringLiteral("---")},
        {QStringLiteral("abc"), QStringLiteral(" "), 0, QStringLiteral("abc")},
        {QStringLiteral("abc"), QStringLiteral(" "), -5, QStringLiteral("abc")},
        {QStringLiteral("abc"), QString(), 10, QStringLiteral("abc")},
    };
    for (const PreencheCase& c : cases)
        EXPECT_EQ(PreencheTxt(c.texto, c.preenchedor, c.tamanho), c.expected) << c.texto.toStdString();
}

TEST(WindowsFoldersTest, EndWithExactlyOneSeparator)
{
    struct Case {
        QString folder;
        QString expected;
    };
    const QString sep = QDir::separator();
    const Case cases[] = {
        {QStringLiteral("/sandbox/Windows/System32"), QStringLiteral("/sandbox/Windows/System32") + sep},
        {QStringLiteral("/sandbox/Windows/"), QStringLiteral("/sandbox/Windows/")},
        {QStringLiteral("C:\\Windows\\system32\\"), QStringLiteral("C:\\Windows\\system32\\")},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        auto fake = std::make_unique<FakePlatform>();
        fake->system = c.folder;
        fake->windows = c.folder;
        ScopedPlatform scoped(std::move(fake));
        EXPECT_EQ(SystemDirectory(), c.expected);
    }
}

TEST(WindowsFoldersTest, AskTheRightFolder)
{
    auto fake = std::make_unique<FakePlatform>();
    fake->system = QStringLiteral("/s/Windows/System32");
    fake->windows = QStringLiteral("/s/Windows");
    ScopedPlatform scoped(std::move(fake));
    EXPECT_EQ(SystemDirectory(), QStringLiteral("/s/Windows/System32") + QDir::separator());
}

}  // namespace
