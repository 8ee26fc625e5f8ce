// Log.txt: only with "<Log>", whole lines from many threads, never a failure for the caller,
// never past its size bound.
#include "Exceptions.h"
#include "Helper.Configuracao.h"
#include "LogTestSupport.h"
#include "Service.Logger.h"
#include "Threading.CountDown.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <thread>
#include <vector>

using logtest::MakeFile;
using logtest::ReadBytes;
using logtest::ReadLines;

namespace {

class LoggerServiceTest : public logtest::ProgramFolderTest {
protected:
    void SetUp() override { TConfiguracao::ResetCache(); }
    void TearDown() override { TConfiguracao::ResetCache(); }

    void SwitchOn()
    {
        Fake().commandLine = QStringLiteral("\"C:\\Instalador\\instalador.exe\" <Log>");
        TConfiguracao::ResetCache();
    }
    QString LogFile() const { return ProgramDir() + QStringLiteral("Log.txt"); }
};

TEST_F(LoggerServiceTest, WithoutTheLogTagNothingIsWritten)
{
    LoggerService::Add(QStringLiteral("linha"));
    LoggerService::AddError(QStringLiteral("Metodo"), EConvertError(QStringLiteral("x")));
    EXPECT_FALSE(QFileInfo::exists(LogFile()));
}

TEST_F(LoggerServiceTest, LinesAreAppendedWithoutStampInLatin1)
{
    SwitchOn();
    {
        QFile existing(LogFile());
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("antes\r\n");
    }
    LoggerService::Add(QStringLiteral("Parâmetro"));
    LoggerService::Add(QString());
    EXPECT_EQ(ReadBytes(LogFile()), QByteArray("antes\r\nPar\xE2metro\r\n\r\n"));
}

TEST_F(LoggerServiceTest, ErrorIsTheMethodThenClassAndMessageOnOneLine)
{
    SwitchOn();
    LoggerService::AddError(QStringLiteral("ServerService.GetAllNetwork"),
                            EConvertError(QStringLiteral("primeira linha\r\nsegunda linha")));
    EXPECT_EQ(ReadLines(LogFile()),
              (QStringList{QStringLiteral("ServerService.GetAllNetwork"),
                           QStringLiteral("ERROR=EConvertError|MESSAGE=primeira linha - segunda linha")}));
}

TEST_F(LoggerServiceTest, UnwritableLogNeverReachesTheCaller)
{
    SwitchOn();
    const struct {
        const char* name;
        QString programDir;
    } cases[] = {
        {"program folder missing", ProgramDir() + QStringLiteral("nao-existe/")},
        {"Log.txt is a folder", ProgramDir()},
    };
    ASSERT_TRUE(QDir().mkpath(LogFile()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fake().programDir = c.programDir;
        EXPECT_NO_THROW(LoggerService::Add(QStringLiteral("linha")));
        EXPECT_NO_THROW(LoggerService::AddError(QStringLiteral("M"), EConvertError(QStringLiteral("x"))));
    }
    EXPECT_FALSE(QFileInfo::exists(ProgramDir() + QStringLiteral("nao-existe")));
}

TEST_F(LoggerServiceTest, ConcurrentWritersKeepTheirLinesWhole)
{
    SwitchOn();
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    const QString padding(300, QLatin1Char('x'));
    TCountDown go(kThreads);
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&, t] {
            go.CountDown();
            go.Wait();
            for (int i = 0; i < kLines; ++i) {
                if (i % 2 == 0)
                    LoggerService::Add(QStringLiteral("T%1 L%2 %3").arg(t).arg(i).arg(padding));
                else
                    LoggerService::AddError(QStringLiteral("T%1 L%2").arg(t).arg(i), EConvertError(padding));
            }
        });
    }
    for (std::thread& w : writers)
        w.join();

    const QStringList lines = ReadLines(LogFile());
    ASSERT_EQ(lines.size(), kThreads * kLines * 3 / 2);
    const QRegularExpression plain(QStringLiteral("^T\\d+ L\\d*[02468] x{300}$"));
    const QRegularExpression method(QStringLiteral("^T\\d+ L\\d*[13579]$"));
    const QString error = QStringLiteral("ERROR=EConvertError|MESSAGE=") + padding;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (method.match(lines[i]).hasMatch()) {
            // The two lines of one error stay together.
            ASSERT_LT(i + 1, lines.size());
            EXPECT_EQ(lines[++i], error);
        } else {
            EXPECT_TRUE(plain.match(lines[i]).hasMatch()) << qPrintable(lines[i].left(60));
        }
    }
}

// Each write that would take the file past the bound moves the generations up first; the
// oldest is dropped, and the newest lines are always in the file itself.
TEST_F(LoggerServiceTest, TheFileIsRotatedAtItsBound)
{
    const QString log = ProgramDir() + QStringLiteral("Trace.txt");
    const auto geracao = [this](int n) { return ProgramDir() + QStringLiteral("Trace.%1.txt").arg(n); };
    const struct {
        QByteArray linha;
        QByteArray arquivo, primeira, segunda;  // Trace.txt, Trace.1.txt, Trace.2.txt afterwards
    } passos[] = {
        {"aaaa\r\n", "aaaa\r\n", {}, {}},
        {"bb\r\n", "aaaa\r\nbb\r\n", {}, {}},  // exactly the bound: no rotation yet
        {"c\r\n", "c\r\n", "aaaa\r\nbb\r\n", {}},
        {"dddddddd\r\n", "dddddddd\r\n", "c\r\n", "aaaa\r\nbb\r\n"},
        {"eeeeeeeeeeeeee\r\n", "eeeeeeeeeeeeee\r\n", "dddddddd\r\n", "c\r\n"},  // longer than the bound, alone
    };
    TArquivoLogLimitado arquivo(log, 10, 2);
    for (const auto& passo : passos) {
        SCOPED_TRACE(passo.linha.constData());
        EXPECT_TRUE(arquivo.Append(passo.linha));
        EXPECT_EQ(ReadBytes(log), passo.arquivo);
        EXPECT_EQ(ReadBytes(geracao(1)), passo.primeira);
        EXPECT_EQ(ReadBytes(geracao(2)), passo.segunda);
        EXPECT_FALSE(QFileInfo::exists(geracao(3)));
    }
}

TEST_F(LoggerServiceTest, LogTxtIsRotatedAtEightMebibytes)
{
    SwitchOn();
    const QString primeira = ProgramDir() + QStringLiteral("Log.1.txt");
    MakeFile(LogFile(), LoggerService::KTamanhoMaximo - 4);
    LoggerService::Add(QStringLiteral("ab"));  // 4 bytes with its line break: just fits
    EXPECT_EQ(QFileInfo(LogFile()).size(), LoggerService::KTamanhoMaximo);
    EXPECT_FALSE(QFileInfo::exists(primeira));

    LoggerService::Add(QStringLiteral("linha"));
    EXPECT_EQ(ReadBytes(LogFile()), QByteArray("linha\r\n"));
    EXPECT_EQ(QFileInfo(primeira).size(), LoggerService::KTamanhoMaximo);
    EXPECT_EQ(LoggerService::KTamanhoMaximo, 8 * 1024 * 1024);
}

}  // namespace
