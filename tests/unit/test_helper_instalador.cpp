#include "FakePlatform.h"
#include "Helper.Instalador.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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

TEST(IifTest, ChoosesByTheQuestion)
{
    EXPECT_EQ(iif(true, QStringLiteral("S"), QStringLiteral("N")), QStringLiteral("S"));
    EXPECT_EQ(iif(false, QStringLiteral("S"), QStringLiteral("N")), QStringLiteral("N"));
}

void WriteFile(const QString& path, const QByteArray& content = QByteArray("x"))
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
}

QStringList Lines(const QString& listing)
{
    QStringList lines = listing.split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.takeLast().isEmpty()) << "every line ends in CR LF";
    lines.sort();
    return lines;
}

// Why Qt cannot open a file for reading, in the system's words (the message the program shows).
QString ReasonQtGives(const QString& path)
{
    QFile probe(path);
    return probe.open(QIODevice::ReadOnly) ? QString() : probe.errorString();
}

// A kernel setting that may be written and never read, by root neither (a sysctl's mode
// binds root too), in a folder whose files nobody may delete: what stands for a locked file
// where permission bits do not stop this process.
const QString kWriteOnlySetting = QStringLiteral("/proc/sys/vm/drop_caches");
const QString kUndeletableFolder = QStringLiteral("/proc/sys/vm");

// True when the permission bits really stop this process (they do not stop root).
bool PermissionsApply(const QString& lockedFolder)
{
    QFile probe(lockedFolder + QStringLiteral("/probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.close();
        probe.remove();
        return false;
    }
    return true;
}

class GetFileDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FTemp.isValid());
        FDir = FTemp.path();
        WriteFile(FDir + QStringLiteral("/a.zip"));
        WriteFile(FDir + QStringLiteral("/a.zip.tmp"));
        WriteFile(FDir + QStringLiteral("/.c.zip"));
        WriteFile(FDir + QStringLiteral("/D.ZIP"));
        WriteFile(FDir + QStringLiteral("/LEIAME"));
        WriteFile(FDir + QStringLiteral("/[x].zip"));
        ASSERT_TRUE(QDir(FDir).mkdir(QStringLiteral("b.zip")));
        WriteFile(FDir + QStringLiteral("/b.zip/inside.zip"));
    }

    // As the listing names a file: the folder given, this system's delimiter, the file.
    QString Path(const char* name) const { return FDir + QDir::separator() + QString::fromLatin1(name); }

    QTemporaryDir FTemp;
    QString FDir;  // no trailing separator
};

TEST_F(GetFileDirTest, MatchesLikeTheWindowsSearch)
{
    struct Case {
        const char* ext;
        QStringList expected;
    };
    const Case cases[] = {
        {"*.zip", {Path("D.ZIP"), Path("[x].zip"), Path("a.zip")}},
        {"*.tmp", {Path("a.zip.tmp")}},
        {"a.*", {Path("a.zip"), Path("a.zip.tmp")}},
        {"LEIAME.*", {Path("LEIAME")}},
        {"?.zip", {Path("D.ZIP"), Path("a.zip")}},
        {"[x].zip", {Path("[x].zip")}},
        {"*.exe", {}},
    };
    for (const Case& c : cases) {
        QStringList expected = c.expected;
        expected.sort();
        EXPECT_EQ(Lines(GetFileDir(FDir, QString::fromLatin1(c.ext))), expected) << c.ext;
    }
}

TEST_F(GetFileDirTest, EmptyWildcardListsEveryPlainVisibleFile)
{
    QStringList expected{Path("D.ZIP"), Path("LEIAME"), Path("[x].zip"), Path("a.zip"), Path("a.zip.tmp")};
    expected.sort();
    EXPECT_EQ(Lines(GetFileDir(FDir, QString())), expected);
    EXPECT_EQ(Lines(GetFileDir(FDir, QStringLiteral("*.*"))), expected);
}

TEST_F(GetFileDirTest, KeepsAGivenTrailingSeparator)
{
    EXPECT_EQ(Lines(GetFileDir(FDir + QLatin1Char('/'), QStringLiteral("a.zip"))), QStringList{FDir + QStringLiteral("/a.zip")});
}

TEST_F(GetFileDirTest, NothingToListGivesEmptyText)
{
    EXPECT_TRUE(GetFileDir(QString(), QStringLiteral("*.*")).isEmpty());
    EXPECT_TRUE(GetFileDir(FDir + QStringLiteral("/missing"), QStringLiteral("*.*")).isEmpty());
    EXPECT_TRUE(GetFileDir(FDir, QStringLiteral("*.exe")).isEmpty());
}

TEST_F(GetFileDirTest, LimparDiretorioDeletesOnlyPlainVisibleFiles)
{
    LimparDiretorio(FDir);
    QDir dir(FDir);
    EXPECT_TRUE(dir.entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QFile::exists(Path(".c.zip")));
    EXPECT_TRUE(QFile::exists(Path("b.zip/inside.zip")));
}

TEST_F(GetFileDirTest, LimparDiretorioIgnoresMissingAndEmptyFolders)
{
    EXPECT_NO_THROW(LimparDiretorio(QString()));
    EXPECT_NO_THROW(LimparDiretorio(FDir + QStringLiteral("/missing")));
    EXPECT_TRUE(QFile::exists(Path("a.zip")));
}

// Files it cannot delete stay, without an error: those of a folder its mode locks (where the
// mode stops this user) and those of a folder nobody may delete from (for root too).
TEST_F(GetFileDirTest, LimparDiretorioLeavesFilesItCannotDelete)
{
    const QString locked = Path("b.zip");
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QStringList folders{kUndeletableFolder};
    if (PermissionsApply(locked))
        folders << locked;
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        const QStringList before = QDir(folder).entryList(QDir::Files);
        ASSERT_FALSE(before.isEmpty());
        EXPECT_NO_THROW(LimparDiretorio(folder));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), before);
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(GetMD5Test, KnownDigests)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    struct Case {
        QByteArray content;
        const char* digest;
    };
    const Case cases[] = {
        {QByteArray(), "D41D8CD98F00B204E9800998ECF8427E"},
        {QByteArray("abc"), "900150983CD24FB0D6963F7D28E17F72"},
        {QByteArray("The quick brown fox jumps over the lazy dog"), "9E107D9D372BB6826BD81D3542A419D6"},
        // A million "a": spans many read blocks (RFC 1321 test suite value).
        {QByteArray(1000000, 'a'), "7707D6AE4E027C70EEA2A935C2296F21"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString path = temp.filePath(QStringLiteral("f%1.bin").arg(n++));
        WriteFile(path, c.content);
        EXPECT_EQ(GetMD5(path), QString::fromLatin1(c.digest));
    }
}

TEST(GetMD5Test, UnreadableFileRaisesWithTheSystemsReason)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString missing = temp.filePath(QStringLiteral("missing.bin"));
    try {
        GetMD5(missing);
        FAIL() << "no error for a missing file";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.ClassName(), QStringLiteral("EFOpenError"));
        EXPECT_TRUE(e.Message().contains(platform::current().toWindowsPath(missing))) << e.Message().toStdString();
        ASSERT_FALSE(ReasonQtGives(missing).isEmpty());
        EXPECT_TRUE(e.Message().contains(ReasonQtGives(missing))) << e.Message().toStdString();
    }
    EXPECT_THROW(GetMD5(temp.path()), EInstalador);  // a folder is not a file
}

// A file whose mode has no read right (where the mode stops this user), and a kernel setting
// that nobody may read (for root too).
TEST(GetMD5Test, FileWithoutReadPermissionRaises)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString path = temp.filePath(QStringLiteral("locked.bin"));
    WriteFile(path);
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    QStringList unreadable{kWriteOnlySetting};
    if (QFile probe(path); !probe.open(QIODevice::ReadOnly))
        unreadable << path;
    for (const QString& file : unreadable) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(QFileInfo::exists(file));
        try {
            GetMD5(file);
            ADD_FAILURE() << "no error for a file that cannot be read";
        } catch (const EFOpenError& e) {
            ASSERT_FALSE(ReasonQtGives(file).isEmpty());
            EXPECT_TRUE(e.Message().contains(ReasonQtGives(file))) << e.Message().toStdString();
        }
    }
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
        EXPECT_EQ(WindowsDirectory(), c.expected);
    }
}

TEST(WindowsFoldersTest, AskTheRightFolder)
{
    auto fake = std::make_unique<FakePlatform>();
    fake->system = QStringLiteral("/s/Windows/System32");
    fake->windows = QStringLiteral("/s/Windows");
    ScopedPlatform scoped(std::move(fake));
    EXPECT_EQ(SystemDirectory(), QStringLiteral("/s/Windows/System32") + QDir::separator());
    EXPECT_EQ(WindowsDirectory(), QStringLiteral("/s/Windows") + QDir::separator());
}

}  // namespace
