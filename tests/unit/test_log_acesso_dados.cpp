// The data-access log: folder per month and day, 10 MiB files, follow-up numbering.
#include "LogTestSupport.h"
#include "UFactoryLogAcessoDadosLibClass.h"
#include "ULogLibHelper.h"

#include <QDir>
#include <QFileInfo>

using logtest::MakeFile;
using logtest::Payloads;
using logtest::ReadLines;

namespace {

class LogAcessoDadosTest : public logtest::ProgramFolderTest {
protected:
    const QDate FDia{2026, 12, 14};
    // The log puts the day's folders together with this system's delimiter.
    QString DayDir() const
    {
        return ProgramDir() + QStringLiteral("LogAcessoDados/202612/14/").replace(QLatin1Char('/'), QDir::separator());
    }
};

TEST_F(LogAcessoDadosTest, FolderNameAndLimitOfTheDay)
{
    auto log = TFactoryLogAcessoDadosLib::CreateLogAcessoDados(FDia);
    EXPECT_EQ(log->GetDiretorio(), DayDir());
    EXPECT_EQ(log->GetNomeArquivo(), QStringLiteral("AcessoDadosDao"));
    EXPECT_EQ(log->GetExtensaoArquivo(), QStringLiteral(".LogLib"));
    EXPECT_EQ(log->GetTamMaxArquivoBytes(), 10485760);
    EXPECT_EQ(log->GetArquivo(), DayDir() + QStringLiteral("AcessoDadosDao.LogLib"));

    log->AddLog(QStringLiteral("Conectado"));
    EXPECT_EQ(Payloads(ReadLines(log->GetArquivo())), QStringList{QStringLiteral("Conectado")});
}

TEST_F(LogAcessoDadosTest, TodayIsTheDefaultDay)
{
    const QDate before = QDate::currentDate();
    auto log = TFactoryLogAcessoDadosLib::CreateLogAcessoDados();
    const QDate after = QDate::currentDate();
    const auto dirOf = [this](const QDate& d) {
        return ProgramDir() + QStringLiteral("LogAcessoDados") + QDir::separator() + d.toString(QStringLiteral("yyyyMM"))
            + QDir::separator() + d.toString(QStringLiteral("dd")) + QDir::separator();
    };
    EXPECT_TRUE(log->GetDiretorio() == dirOf(before) || log->GetDiretorio() == dirOf(after)) << qPrintable(log->GetDiretorio());
}

TEST_F(LogAcessoDadosTest, NewLogSkipsEveryFullFileOfTheDay)
{
    const QString base = DayDir() + QStringLiteral("AcessoDadosDao");
    MakeFile(base + QStringLiteral(".LogLib"), 10485761);
    MakeFile(base + QStringLiteral("_001.LogLib"), 10485761);

    auto log = TFactoryLogAcessoDadosLib::CreateLogAcessoDados(FDia);
    log->AddLog(QStringLiteral("entrada"));

    EXPECT_EQ(log->GetArquivo(), base + QStringLiteral("_002.LogLib"));
    EXPECT_EQ(Payloads(ReadLines(base + QStringLiteral("_002.LogLib"))), QStringList{QStringLiteral("entrada")});
    EXPECT_EQ(QFileInfo(base + QStringLiteral(".LogLib")).size(), 10485761);
    EXPECT_EQ(QFileInfo(base + QStringLiteral("_001.LogLib")).size(), 10485761);

    // Each log starts again from the unnumbered file.
    EXPECT_EQ(TFactoryLogAcessoDadosLib::CreateLogAcessoDados(FDia)->GetArquivo(), base + QStringLiteral(".LogLib"));
}

TEST_F(LogAcessoDadosTest, DayFolderThatCannotBeCreatedLeavesTheLogSilent)
{
    MakeFile(ProgramDir() + QStringLiteral("LogAcessoDados"), 0);  // a file where the folder goes
    auto log = TFactoryLogAcessoDadosLib::CreateLogAcessoDados(FDia);
    EXPECT_NO_THROW(log->AddLog(QStringLiteral("perdida")));
    EXPECT_NO_THROW(TLogLibHelper::AddLogInicioFuncao(log, QStringLiteral("Abrir")));
    EXPECT_FALSE(QFileInfo::exists(DayDir()));
}

}  // namespace
