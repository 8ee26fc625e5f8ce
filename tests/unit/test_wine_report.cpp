// What the Wine run reports beside CTest's single verdict: the counts of the run under Wine
// (tests/win32/gtest-counts) and the read-back of its shortcuts with lnkinfo
// (tests/win32/read-links-with-lnkinfo), a skip of its own when lnkinfo is missing.
#include "posix/ShellLinkWriter.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString Script(const char* name)
{
    return QStringLiteral(INSTALADOR_SOURCE_DIR "/tests/win32/") + QString::fromLatin1(name);
}

struct Outcome {
    int code = -1;
    QString output;  // standard output and error together
};

Outcome RunScript(const QString& script, const QStringList& arguments, const QByteArray& input = {},
            const QMap<QString, QString>& variables = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto it = variables.begin(); it != variables.end(); ++it)
        environment.insert(it.key(), it.value());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(script, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

TEST(WineReport, CountsOfTheRunUnderWine)
{
    const struct {
        const char* name;
        QByteArray output;
        int code;
        QString report;
    } cases[] = {
        {"passed, skipped and failed, with Wine's line ends",
         "[==========] 5 tests from 3 test suites ran. (20 ms total)\r\n[  PASSED  ] 3 tests.\r\n"
         "[  SKIPPED ] 1 test, listed below:\r\n[  SKIPPED ] Win32Drives.CdRom\r\n"
         "[  FAILED  ] 1 test, listed below:\r\n[  FAILED  ] Win32Services.Start\r\n\r\n 1 FAILED TEST\r\n",
         0,
         QStringLiteral("3 passed, 1 skipped, 1 failed\n  [  SKIPPED ] Win32Drives.CdRom\n  [  FAILED  ] Win32Services.Start\n")},
        {"all passed", "[  FAILED  ] is no summary\n[  PASSED  ] 1 test.\n", 0, QStringLiteral("1 passed, 0 skipped, 0 failed\n")},
        {"a run that ended early", "[ RUN      ] Win32Services.Start\n", 1,
         QStringLiteral("no test summary in the output: the run ended early\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunScript(Script("gtest-counts"), {}, c.output);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.output, c.report);
    }
}

class LinksReadBack : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FChecks.isValid()); }

    // A shortcut to C:\SistemaVOQ\Balcao.exe described "Balcão", and the fields expected of it.
    void HandOver(const QString& expectedDescription)
    {
        platform::ShellLink link;
        link.localBasePath = QStringLiteral("C:\\SistemaVOQ\\Balcao.exe");
        link.description = QStringLiteral("Balcão");
        const QString path = FChecks.filePath(QStringLiteral("1.lnk"));
        ASSERT_TRUE(platform::ShellLinkWriter::Write(path, link));
        QFile expected(FChecks.filePath(QStringLiteral("expected.tsv")));
        ASSERT_TRUE(expected.open(QIODevice::WriteOnly));
        expected.write((path + QStringLiteral("\tLocal path\tC:\\SistemaVOQ\\Balcao.exe\n") + path
                        + QStringLiteral("\tDescription\t") + expectedDescription + QLatin1Char('\n'))
                           .toUtf8());
    }

    Outcome ReadBack(const QMap<QString, QString>& variables = {}) const
    {
        return RunScript(Script("read-links-with-lnkinfo"), {FChecks.path()}, {}, variables);
    }

    QTemporaryDir FChecks;
};

TEST_F(LinksReadBack, MissingLnkInfoIsASkipOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(HandOver(QStringLiteral("Balcão")));
    const Outcome outcome = ReadBack({{QStringLiteral("LNKINFO"), FChecks.filePath(QStringLiteral("no-lnkinfo"))}});
    EXPECT_EQ(outcome.code, 77);
    EXPECT_TRUE(outcome.output.startsWith(QStringLiteral("SKIPPED: "))) << outcome.output.toStdString();
    EXPECT_TRUE(outcome.output.contains(QStringLiteral("liblnk-utils"))) << outcome.output.toStdString();
}

TEST_F(LinksReadBack, NothingHandedOverFails)
{
    const Outcome outcome = ReadBack();
    EXPECT_EQ(outcome.code, QStandardPaths::findExecutable(QStringLiteral("lnkinfo")).isEmpty() ? 77 : 1)
        << outcome.output.toStdString();
}

TEST_F(LinksReadBack, EveryFieldIsCompared)
{
    if (QStandardPaths::findExecutable(QStringLiteral("lnkinfo")).isEmpty())
        GTEST_SKIP() << "lnkinfo not found: install the Debian package liblnk-utils to read shortcuts back";
    ASSERT_NO_FATAL_FAILURE(HandOver(QStringLiteral("Balcão")));
    Outcome outcome = ReadBack();
    EXPECT_EQ(outcome.code, 0) << outcome.output.toStdString();
    EXPECT_EQ(outcome.output, QStringLiteral("2 fields of 1 shortcuts compared\n"));

    ASSERT_NO_FATAL_FAILURE(HandOver(QStringLiteral("Vendas")));
    outcome = ReadBack();
    EXPECT_EQ(outcome.code, 1) << outcome.output.toStdString();
    EXPECT_TRUE(outcome.output.contains(QStringLiteral(": Description is 'Balcão', expected 'Vendas'")))
        << outcome.output.toStdString();
}

}  // namespace
