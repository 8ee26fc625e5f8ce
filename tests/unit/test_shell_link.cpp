// Shortcuts written by the posix back-end, read back with lnkinfo (liblnk-utils), an
// independent reader of the published Shell Link format.
#include "SandboxTestSupport.h"

#include "posix/PosixPlatform.h"
#include "posix/ShellLinkWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::PosixPlatform;
using platform::ShellLink;
using platform::ShellLinkRequest;
using platform::ShellLinkWriter;

namespace {

QString LnkInfo()
{
    return QStandardPaths::findExecutable(QStringLiteral("lnkinfo"));
}

// lnkinfo's report of a link file; empty when it could not read it.
QString ReadBack(const QString& linkPath)
{
    QProcess process;
    process.start(LnkInfo(), {linkPath});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The value lnkinfo prints after "<label>" and its colon.
QString Field(const QString& report, const QString& label)
{
    const QStringList lines = report.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (!trimmed.startsWith(label))
            continue;
        const QString rest = trimmed.mid(label.size());
        if (rest.trimmed().startsWith(QLatin1Char(':')))
            return rest.trimmed().mid(1).trimmed();
    }
    return QStringLiteral("<no %1>").arg(label);
}

quint32 Read32(const QByteArray& bytes, int at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(bytes.at(at + i));
    return value;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

constexpr int kLinkFlagsOffset = 20;

class ShellLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (LnkInfo().isEmpty())
            GTEST_SKIP() << "lnkinfo not found: install the Debian package liblnk-utils to read shortcuts back";
        ASSERT_TRUE(FDir.isValid());
        WriteText(FDir.filePath(QStringLiteral("workstation.ini")),
                  "[os]\nplatform=2\nmajor=10\nminor=0\n[drives]\nC=fixed\nE=removable\n[computer]\nname=CAIXA01\n");
        FPlatform = std::make_unique<PosixPlatform>(FDir.path(), QStringList{QStringLiteral("/opt/instalador/instalador")});
        FInstall = FDir.filePath(QStringLiteral("drives/C/SistemaVOQ/SistemaVOQ_ret/"));
        ASSERT_TRUE(QDir().mkpath(FInstall));
    }

    ShellLinkRequest Request(const QString& name, bool admin) const
    {
        ShellLinkRequest request;
        request.linkPath = FPlatform->desktopDirectory() + QLatin1Char('/') + name;
        request.target = FInstall + QStringLiteral("Balcao.exe");
        request.workingDirectory = FInstall;
        request.description = QStringLiteral("Balcão");
        request.runAsAdministrator = admin;
        return request;
    }

    QTemporaryDir FDir;
    std::unique_ptr<PosixPlatform> FPlatform;
    QString FInstall;
};

// The shortcuts of the environment step: with and without the run-as-administrator flag.
TEST_F(ShellLinkTest, ReadsBackAsWindowsShortcutToTheDrivePath)
{
    for (const bool admin : {true, false}) {
        SCOPED_TRACE(admin ? "run as administrator" : "normal");
        const ShellLinkRequest request = Request(admin ? QStringLiteral("Caixa.lnk") : QStringLiteral("Balcão.lnk"), admin);
        ASSERT_TRUE(FPlatform->createShellLink(request));

        const QString report = ReadBack(request.linkPath);
        ASSERT_FALSE(report.isEmpty()) << "lnkinfo could not read " << request.linkPath.toStdString();
        EXPECT_EQ(Field(report, QStringLiteral("Local path")), QStringLiteral("C:\\SistemaVOQ\\SistemaVOQ_ret\\Balcao.exe"));
        EXPECT_EQ(Field(report, QStringLiteral("Working directory")), QStringLiteral("C:\\SistemaVOQ\\SistemaVOQ_ret\\"));
        EXPECT_EQ(Field(report, QStringLiteral("Description")), QStringLiteral("Balcão"));
        EXPECT_EQ(Field(report, QStringLiteral("Drive type")), QStringLiteral("Fixed (3)"));
        EXPECT_FALSE(report.contains(QStringLiteral("Command line arguments")));
        EXPECT_FALSE(report.contains(QStringLiteral("Icon location")));

        const quint32 flags = Read32(FileBytes(request.linkPath), kLinkFlagsOffset);
        EXPECT_EQ((flags & ShellLinkWriter::RunAsUser) != 0, admin);
        EXPECT_TRUE(flags & ShellLinkWriter::HasLinkInfo);
        EXPECT_TRUE(flags & ShellLinkWriter::IsUnicode);
    }
    const QStringList journal = FPlatform->sandbox().journal().lines();
    EXPECT_EQ(journal, (QStringList{QStringLiteral("link: ") + Request(QStringLiteral("Caixa.lnk"), true).linkPath,
                                    QStringLiteral("link: ") + Request(QStringLiteral("Balcão.lnk"), false).linkPath}));
}

TEST_F(ShellLinkTest, CarriesArgumentsIconAndTheTargetsDriveAndSize)
{
    const QString folder = FDir.filePath(QStringLiteral("drives/E/Programas"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/VendasNFe.exe");
    WriteText(target, QByteArray(1234, 'x'));

    ShellLinkRequest request;
    request.linkPath = FPlatform->desktopDirectory() + QStringLiteral("/VendasNFe.lnk");
    request.target = target;
    request.workingDirectory = folder;
    request.arguments = QStringLiteral("<Log> \"C:\\dir com blanks\\\"");
    request.iconLocation = FPlatform->systemDirectory() + QStringLiteral("/shell32.dll");
    ASSERT_TRUE(FPlatform->createShellLink(request));

    const QString report = ReadBack(request.linkPath);
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(Field(report, QStringLiteral("Local path")), QStringLiteral("E:\\Programas\\VendasNFe.exe"));
    EXPECT_EQ(Field(report, QStringLiteral("Working directory")), QStringLiteral("E:\\Programas"));
    EXPECT_EQ(Field(report, QStringLiteral("Command line arguments")), request.arguments);
    EXPECT_EQ(Field(report, QStringLiteral("Icon location")), QStringLiteral("C:\\Windows\\System32\\shell32.dll"));
    EXPECT_EQ(Field(report, QStringLiteral("Drive type")), QStringLiteral("Removable (2)"));
    EXPECT_EQ(Field(report, QStringLiteral("File size")), QStringLiteral("1234 bytes"));
    EXPECT_FALSE(report.contains(QStringLiteral("Description")));
}

// A path outside the Western code page travels in the Unicode copy of the local path.
TEST_F(ShellLinkTest, KeepsAPathBeyondTheAnsiCodePage)
{
    ShellLink link;
    link.localBasePath = QStringLiteral("C:\\Lojas\\Łódź\\Caixa.exe");
    link.description = QStringLiteral("Caixa Łódź");
    const QString path = FDir.filePath(QStringLiteral("Łódź.lnk"));
    ASSERT_TRUE(ShellLinkWriter::Write(path, link));
    const QString report = ReadBack(path);
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(Field(report, QStringLiteral("Local path")), link.localBasePath);
    EXPECT_EQ(Field(report, QStringLiteral("Description")), link.description);
}

TEST_F(ShellLinkTest, ReplacesAnExistingShortcut)
{
    ShellLinkRequest request = Request(QStringLiteral("SistemaVOQ.lnk"), true);
    WriteText(request.linkPath, QByteArray(4096, 'z'));
    ASSERT_TRUE(FPlatform->createShellLink(request));
    request.description = QStringLiteral("Segunda");
    request.runAsAdministrator = false;
    ASSERT_TRUE(FPlatform->createShellLink(request));

    const QString report = ReadBack(request.linkPath);
    EXPECT_EQ(Field(report, QStringLiteral("Description")), QStringLiteral("Segunda"));
    EXPECT_EQ(Read32(FileBytes(request.linkPath), kLinkFlagsOffset) & ShellLinkWriter::RunAsUser, 0u);
}

TEST_F(ShellLinkTest, FailsWithoutJournalLineWhenTheFolderIsMissing)
{
    ShellLinkRequest request = Request(QStringLiteral("x.lnk"), false);
    request.linkPath = FDir.filePath(QStringLiteral("no/such/folder/x.lnk"));
    EXPECT_FALSE(FPlatform->createShellLink(request));
    EXPECT_TRUE(FPlatform->sandbox().journal().lines().isEmpty());
}

// The fixed parts of the header that every reader checks first.
TEST(ShellLinkWriterTest, HeaderHasSizeClassIdAndShowCommand)
{
    const QByteArray bytes = ShellLinkWriter::Build(ShellLink{});
    ASSERT_GE(bytes.size(), 0x4C + 4);
    EXPECT_EQ(Read32(bytes, 0), 0x4Cu);
    EXPECT_EQ(bytes.mid(4, 16).toHex(), QByteArray("0114020000000000c000000000000046"));
    EXPECT_EQ(Read32(bytes, 60), 1u) << "SW_SHOWNORMAL";
    EXPECT_EQ(bytes.right(4), QByteArray(4, '\0')) << "terminal block";
    EXPECT_EQ(Read32(bytes, 0x4C) + 0x4C + 4, static_cast<quint32>(bytes.size()))
        << "nothing but LinkInfo and the terminal block without strings";
}

TEST(ShellLinkWriterTest, FileTimeCountsFrom1601)
{
    EXPECT_EQ(ShellLinkWriter::ToFileTime(QDateTime::fromSecsSinceEpoch(0, Qt::UTC)), 116444736000000000ULL);
    EXPECT_EQ(ShellLinkWriter::ToFileTime(QDateTime()), 0ULL);
}

}  // namespace
