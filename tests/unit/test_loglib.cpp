// The rotating log file: defaults, property rules, time stamps, entries, size limit and
// follow-up files, and the note left in the previous file.
#include "LogTestSupport.h"
#include "ULogLibClass.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using logtest::MakeFile;
using logtest::Payload;
using logtest::Payloads;
using logtest::ReadBytes;
using logtest::ReadLines;

namespace {

class LogLibTest : public logtest::ProgramFolderTest {
protected:
    // A log writing to <program>/logs/teste.txt with the given limit.
    std::shared_ptr<TLogLib> NewLog(std::int32_t limit)
    {
        auto log = TLogLib::Create();
        log->SetDiretorio(Dir());
        log->SetNomeArquivo(QStringLiteral("teste"));
        log->SetExtensaoArquivo(QStringLiteral(".txt"));
        log->SetTamMaxArquivoBytes(limit);
        return log;
    }
    QString Dir() const { return ProgramDir() + QStringLiteral("logs/"); }
    QString File(const QString& suffix = {}) const { return Dir() + QStringLiteral("teste") + suffix + QStringLiteral(".txt"); }
};

TEST_F(LogLibTest, NewLogHasTheDefaultsAndWritesNothing)
{
    auto log = TLogLib::Create();
    EXPECT_EQ(log->GetDiretorio(), ProgramDir() + QStringLiteral("LogLib") + QDir::separator());
    EXPECT_EQ(log->GetNomeArquivo(), QStringLiteral("LogLib"));
    EXPECT_EQ(log->GetExtensaoArquivo(), QStringLiteral(".LogLib"));
    EXPECT_EQ(log->GetTamMaxArquivoBytes(), 104857600);
    EXPECT_EQ(log->GetArquivo(), log->GetDiretorio() + QStringLiteral("LogLib.LogLib"));
    EXPECT_FALSE(QFileInfo::exists(log->GetDiretorio()));

    log->AddLog(QStringLiteral("primeira"));
    EXPECT_EQ(Payloads(ReadLines(log->GetArquivo())), QStringList{QStringLiteral("primeira")});
}

class TLogDeTeste : public TLogLib {
public:
    explicit TLogDeTeste(TCreateKey AKey) : TLogLib(AKey) {}

protected:
    void SetNomeArquivoPadrao() override { SetNomeArquivo(QStringLiteral("Proprio")); }
    void SetTamMaxArquivoBytesPadrao() override { SetTamMaxArquivoBytes(77); }
};

TEST_F(LogLibTest, ASubclassGetsItsOwnDefaults)
{
    auto log = TLogLib::Create<TLogDeTeste>();
    EXPECT_EQ(log->GetNomeArquivo(), QStringLiteral("Proprio"));
    EXPECT_EQ(log->GetTamMaxArquivoBytes(), 77);
    EXPECT_EQ(log->GetExtensaoArquivo(), QStringLiteral(".LogLib"));
    EXPECT_EQ(log->GetArquivo(), log->GetDiretorio() + QStringLiteral("Proprio.LogLib"));
}

struct SetterCase {
    const char* name;
    void (*apply)(ILogLib&);
    const char* diretorio;
    const char* nome;
    const char* extensao;
    const char* arquivo;
};

// Every case starts from folder "/base/", name "log", extension ".ext". '|' stands for the
// delimiter the log adds to a folder in the '/' form: this system's own.
const SetterCase kSetterCases[] = {
    {"folder is trimmed and gets a delimiter", [](ILogLib& l) { l.SetDiretorio(QStringLiteral("  /x/y  ")); },
     "/x/y|", "log", ".ext", "/x/y|log.ext"},
    {"folder with a backslash keeps it", [](ILogLib& l) { l.SetDiretorio(QStringLiteral("C:\\Logs\\")); },
     "C:\\Logs\\", "log", ".ext", "C:\\Logs\\log.ext"},
    {"empty folder stays empty", [](ILogLib& l) { l.SetDiretorio(QStringLiteral("   ")); },
     "", "log", ".ext", "log.ext"},
    {"name loses its extension and blanks", [](ILogLib& l) { l.SetNomeArquivo(QStringLiteral(" Novo.Antigo.txt")); },
     "/base/", "Novo.Antigo", ".ext", "/base/Novo.Antigo.ext"},
    {"empty name empties the path", [](ILogLib& l) { l.SetNomeArquivo(QString()); },
     "/base/", "", ".ext", ""},
    {"extension is trimmed, no full stop added", [](ILogLib& l) { l.SetExtensaoArquivo(QStringLiteral(" log ")); },
     "/base/", "log", "log", "/base/loglog"},
    {"file splits into its parts", [](ILogLib& l) { l.SetArquivo(QStringLiteral(" /a/b/nome.x.y ")); },
     "/a/b/", "nome.x", ".y", "/a/b/nome.x.y"},
    {"file with backslashes", [](ILogLib& l) { l.SetArquivo(QStringLiteral("C:\\a\\nome.log")); },
     "C:\\a\\", "nome", ".log", "C:\\a\\nome.log"},
    {"file without extension or folder", [](ILogLib& l) { l.SetArquivo(QStringLiteral("nome")); },
     "", "nome", "", "nome"},
    {"a full stop in the folder is no extension", [](ILogLib& l) { l.SetArquivo(QStringLiteral("/a.b/nome")); },
     "/a.b/", "nome", "", "/a.b/nome"},
};

TEST_F(LogLibTest, PropertySettersFollowTheirRules)
{
    for (const SetterCase& c : kSetterCases) {
        SCOPED_TRACE(c.name);
        auto log = TLogLib::Create();
        log->SetDiretorio(QStringLiteral("/base/"));
        log->SetNomeArquivo(QStringLiteral("log"));
        log->SetExtensaoArquivo(QStringLiteral(".ext"));
        c.apply(*log);
        const auto expected = [](const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('|'), QDir::separator()); };
        EXPECT_EQ(log->GetDiretorio(), expected(c.diretorio));
        EXPECT_EQ(log->GetNomeArquivo(), QString::fromUtf8(c.nome));
        EXPECT_EQ(log->GetExtensaoArquivo(), QString::fromUtf8(c.extensao));
        EXPECT_EQ(log->GetArquivo(), expected(c.arquivo));
    }
}

TEST_F(LogLibTest, TimeStampIsBrazilianAndMidnightShowsTheDateAlone)
{
    const QDate day(2026, 12, 14);
    const struct {
        QTime time;
        const char* expected;
    } cases[] = {
        {QTime(0, 0, 0, 0), "14/12/2026"},
        {QTime(0, 0, 0, 1), "14/12/2026 00:00:00"},
        {QTime(13, 5, 9), "14/12/2026 13:05:09"},
        {QTime(23, 59, 59, 999), "14/12/2026 23:59:59"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TLogLib::TextoDataHora(QDateTime(day, c.time)), QString::fromUtf8(c.expected)) << c.expected;
}

TEST_F(LogLibTest, EntriesAreStampedIndentedLatin1AndCrLf)
{
    auto log = NewLog(0);
    log->AddLog(QStringLiteral("um"));
    log->AddLog(QStringLiteral("dois"), 3);
    log->AddLog(QString());
    log->AddLogParametro(7, QStringLiteral("ação"), 2);

    const QStringList lines = ReadLines(File());
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(Payload(lines[0]), QStringLiteral("um"));
    EXPECT_EQ(Payload(lines[1]), QStringLiteral("   dois"));
    EXPECT_EQ(lines[2], QString());  // an empty entry has no time stamp either
    EXPECT_EQ(Payload(lines[3]), QStringLiteral("  Parâmetro 07 : ação"));

    const QByteArray bytes = ReadBytes(File());
    EXPECT_TRUE(bytes.contains("Par\xE2metro 07 : a\xE7\xE3o\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n\r\n"));
    EXPECT_FALSE(bytes.contains("\xC3"));  // no UTF-8
}

TEST_F(LogLibTest, FollowUpFileWhenTheCurrentOneIsOverTheLimit)
{
    auto log = NewLog(40);
    MakeFile(File(), 41);
    log->AddLog(QStringLiteral("depois"));

    EXPECT_EQ(log->GetArquivo(), File(QStringLiteral("_001")));
    EXPECT_EQ(Payloads(ReadLines(File(QStringLiteral("_001")))), QStringList{QStringLiteral("depois")});
    // A first entry has no previous file to leave a note in.
    EXPECT_EQ(QFileInfo(File()).size(), 41);

    // The limit is checked before each entry, so the second one still goes to _001 and takes
    // it over the limit.
    log->AddLog(QStringLiteral("outra"));
    ASSERT_EQ(ReadLines(File(QStringLiteral("_001"))).size(), 2);
    ASSERT_GT(QFileInfo(File(QStringLiteral("_001"))).size(), 40);
    // The next entry moves on and leaves the note in _001.
    log->AddLog(QStringLiteral("terceira"));
    EXPECT_EQ(Payloads(ReadLines(File(QStringLiteral("_002")))), QStringList{QStringLiteral("terceira")});
    const QStringList old = ReadLines(File(QStringLiteral("_001")));
    ASSERT_EQ(old.size(), 4);
    EXPECT_EQ(old[2], QString());
    EXPECT_EQ(Payload(old[3]), QStringLiteral("O log foi alterado para o arquivo ") + File(QStringLiteral("_002")));
}

TEST_F(LogLibTest, SuffixHasAtLeastThreeDigits)
{
    const struct {
        int fullFiles;
        const char* suffix;
    } cases[] = {{1, "_001"}, {42, "_042"}, {1000, "_1000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        QDir(Dir()).removeRecursively();
        auto log = NewLog(1);
        MakeFile(File(), 2);
        for (int i = 1; i < c.fullFiles; ++i)
            MakeFile(File(QStringLiteral("_%1").arg(i, 3, 10, QLatin1Char('0'))), 2);
        log->AddLog(QStringLiteral("x"));
        EXPECT_EQ(log->GetArquivo(), File(QString::fromLatin1(c.suffix)));
        EXPECT_EQ(ReadLines(log->GetArquivo()).size(), 1);
    }
}

TEST_F(LogLibTest, OnlyAFileStrictlyOverAPositiveLimitIsLeft)
{
    const struct {
        const char* name;
        std::int32_t limit;
        qint64 size;
        bool movesOn;
    } cases[] = {
        {"at the limit", 10, 10, false},
        {"one byte over", 10, 11, true},
        {"no limit", 0, 1000, false},
        {"negative limit", -1, 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(Dir()).removeRecursively();
        auto log = NewLog(c.limit);
        MakeFile(File(), c.size);
        log->AddLog(QStringLiteral("x"));
        EXPECT_EQ(QFileInfo::exists(File(QStringLiteral("_001"))), c.movesOn);
        EXPECT_EQ(QFileInfo(File()).size() > c.size, !c.movesOn);
    }
}

TEST_F(LogLibTest, EmptyEntryDoesNotCheckTheSize)
{
    auto log = NewLog(10);
    MakeFile(File(), 11);
    log->AddLog(QString());
    EXPECT_EQ(ReadBytes(File()).right(2), QByteArray("\r\n"));
    EXPECT_EQ(QFileInfo(File()).size(), 13);
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("_001"))));
}

TEST_F(LogLibTest, NameChangeResetsTheFollowUpNumberOtherSettersKeepIt)
{
    auto log = NewLog(10);
    MakeFile(File(), 11);
    log->AddLog(QStringLiteral("x"));
    ASSERT_EQ(log->GetArquivo(), File(QStringLiteral("_001")));

    log->SetArquivo(Dir() + QStringLiteral("outro.log"));
    EXPECT_EQ(log->GetArquivo(), Dir() + QStringLiteral("outro_001.log"));
    log->SetDiretorio(ProgramDir() + QStringLiteral("novos"));
    EXPECT_EQ(log->GetArquivo(), ProgramDir() + QStringLiteral("novos") + QDir::separator() + QStringLiteral("outro_001.log"));

    log->SetNomeArquivo(QStringLiteral("Novo.txt"));
    EXPECT_EQ(log->GetNomeArquivo(), QStringLiteral("Novo"));
    EXPECT_EQ(log->GetExtensaoArquivo(), QStringLiteral(".log"));
    EXPECT_EQ(log->GetArquivo(), ProgramDir() + QStringLiteral("novos") + QDir::separator() + QStringLiteral("Novo.log"));
}

// True where the file system tells names apart without regard to letter case (Windows').
bool NamesIgnoreCase(const QString& dir)
{
    QFile probe(dir + QStringLiteral("caixa.probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    const bool ignores = QFileInfo::exists(dir + QStringLiteral("CAIXA.PROBE"));
    probe.remove();
    return ignores;
}

TEST_F(LogLibTest, ChangingTheFileLeavesANoteInThePreviousOne)
{
    auto log = NewLog(0);
    log->AddLog(QStringLiteral("a"));
    // Paths that differ in letter case only name the same file on Windows: no note.
    log->SetNomeArquivo(QStringLiteral("TESTE"));
    log->AddLog(QStringLiteral("b"));
    log->SetNomeArquivo(QStringLiteral("segundo"));
    log->AddLog(QStringLiteral("c"));

    const QString upper = Dir() + QStringLiteral("TESTE.txt");
    const QString second = Dir() + QStringLiteral("segundo.txt");
    const QStringList note{QString(), QStringLiteral("O log foi alterado para o arquivo ") + second};
    if (NamesIgnoreCase(Dir())) {  // Windows: one file under both names
        EXPECT_EQ(Payloads(ReadLines(upper)), (QStringList{QStringLiteral("a"), QStringLiteral("b")} + note));
    } else {
        EXPECT_EQ(Payloads(ReadLines(File())), QStringList{QStringLiteral("a")});
        EXPECT_EQ(Payloads(ReadLines(upper)), QStringList{QStringLiteral("b")} + note);
    }
    EXPECT_EQ(Payloads(ReadLines(second)), QStringList{QStringLiteral("c")});
}

TEST_F(LogLibTest, MissingFoldersAreCreated)
{
    auto log = NewLog(0);
    log->SetDiretorio(ProgramDir() + QStringLiteral("a/b/c"));
    log->AddLog(QStringLiteral("x"));
    EXPECT_EQ(ReadLines(ProgramDir() + QStringLiteral("a/b/c/teste.txt")).size(), 1);
}

TEST_F(LogLibTest, UnwritableLogStaysSilent)
{
    // A folder that cannot be created (a file stands in its way) and a file that cannot be
    // opened (a folder stands in its way): the caller just goes on.
    MakeFile(ProgramDir() + QStringLiteral("bloqueio"), 0);
    auto blockedFolder = NewLog(0);
    blockedFolder->SetDiretorio(ProgramDir() + QStringLiteral("bloqueio/sub"));
    EXPECT_NO_THROW(blockedFolder->AddLog(QStringLiteral("x")));
    EXPECT_FALSE(QFileInfo::exists(ProgramDir() + QStringLiteral("bloqueio/sub")));

    auto blockedFile = NewLog(0);
    ASSERT_TRUE(QDir().mkpath(File()));
    EXPECT_NO_THROW(blockedFile->AddLog(QStringLiteral("x")));
    EXPECT_TRUE(QFileInfo(File()).isDir());
}

TEST_F(LogLibTest, EmptyNameWritesNothing)
{
    auto log = NewLog(0);
    log->SetNomeArquivo(QString());
    log->AddLog(QStringLiteral("x"));
    EXPECT_FALSE(QFileInfo::exists(Dir()));
}

}  // namespace
