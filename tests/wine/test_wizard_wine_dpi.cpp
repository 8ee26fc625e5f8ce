// The Windows executable's wizard on Qt's real windows platform under Wine, on a virtual X
// display, at 96, 120 and 144 DPI (Wine's LogPixels, as a till's 100 %, 125 % and 150 %
// display scaling): on every step the program measures, with its own fonts, that nothing is
// clipped or overlaps (tests/support/sonda/SondaMedidas.h), and renders the step into a PNG:
// into $INSTALADOR_SCREENSHOTS/windows/ when that names a folder (docs/screenshots), else
// into a scratch folder.
#include "WineE2eSupport.h"
#include "WizardWine.h"

#include "TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <unistd.h>

namespace {

using namespace e2e;

// Xvfb in the stage's namespace, on no TCP port, on the first free display.
class TelaVirtual {
public:
    TelaVirtual()
    {
        int canal[2];
        if (::pipe(canal) != 0)
            return;
        FProcesso.setProgram(QStringLiteral("Xvfb"));
        FProcesso.setArguments({QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                QStringLiteral("1600x1200x24"), QStringLiteral("-displayfd"), QString::number(canal[1])});
        FProcesso.setProcessChannelMode(QProcess::ForwardedChannels);
        FProcesso.start();
        ::close(canal[1]);
        // Xvfb writes its display's number once it accepts clients; end of file if it failed.
        QByteArray numero;
        char c;
        while (::read(canal[0], &c, 1) == 1 && c != '\n')
            numero += c;
        ::close(canal[0]);
        if (!numero.isEmpty())
            FDisplay = QLatin1Char(':') + QString::fromLatin1(numero);
    }
    ~TelaVirtual()
    {
        FProcesso.terminate();
        FProcesso.waitForFinished();
    }
    const QString& Display() const { return FDisplay; }

private:
    QProcess FProcesso;
    QString FDisplay;
};

// Through a pipe of its own: the prefix's services that the first Windows program starts keep
// the pipes they were given, and the test's own output must end with the test.
bool DefinirDpi(int dpi)
{
    QProcess reg;
    reg.start(QStringLiteral("wine"), {QStringLiteral("reg"), QStringLiteral("add"), QStringLiteral("HKCU\\Control Panel\\Desktop"),
                                       QStringLiteral("/v"), QStringLiteral("LogPixels"), QStringLiteral("/t"), QStringLiteral("REG_DWORD"),
                                       QStringLiteral("/d"), QString::number(dpi), QStringLiteral("/f")});
    return reg.waitForFinished(60000) && reg.exitStatus() == QProcess::NormalExit && reg.exitCode() == 0;
}

TEST(WizardWineDpi, NothingIsClippedOrOverlapsOnAnyStepAt100125And150Percent)
{
    REQUIRE_TESTDB();
    const wine::ServidorDoPrefixo servidor;
    const TelaVirtual tela;
    ASSERT_FALSE(tela.Display().isEmpty()) << "Xvfb did not start (scripts/install-deps installs it)";
    QTemporaryDir rascunho;
    const QString raiz = qEnvironmentVariable("INSTALADOR_SCREENSHOTS", rascunho.path()) + QStringLiteral("/windows");
    for (const int dpi : {96, 120, 144}) {
        SCOPED_TRACE(dpi);
        ASSERT_TRUE(DefinirDpi(dpi));
        const auto loja = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));
        const qint64 antes = TerminaisNoSchema(loja->Name());
        LimparInstalacaoWine();
        const QString pasta = raiz + QStringLiteral("/%1-dpi").arg(dpi);
        ASSERT_TRUE(QDir().mkpath(pasta));

        ProgramaWine programa(QStringLiteral("windows"), tela.Display());
        ASSERT_TRUE(programa.Falha().isEmpty()) << programa.Falha().toStdString();
        bool escalaConferida = false;
        ASSERT_NO_FATAL_FAILURE(PercorrerAssistente(programa, loja->Name(), [&](const QString& passo, const Janela& janela) {
            SCOPED_TRACE(passo.toStdString());
            if (!escalaConferida) {
                EXPECT_EQ(programa.DpiEfetivo(janela.Classe), dpi) << "Wine's LogPixels did not reach the program";
                escalaConferida = true;
            }
            const QStringList problemas = programa.Medir(janela.Classe);
            EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
            const QString arquivo = pasta + QLatin1Char('/') + passo + QStringLiteral(".png");
            QFile::remove(arquivo);
            ASSERT_TRUE(programa.Foto(janela.Classe, arquivo));
            EXPECT_FALSE(QImage(arquivo).isNull()) << arquivo.toStdString();
        }));
        ConferirInstalacaoWine(loja->Name(), antes);
    }
}

}  // namespace
