// The connection-loss dialog: its colours, the countdown driven tick by tick, a failed attempt
// and the way back to the countdown, and "Cancelar" before and during an attempt.
#include "GuiTestSupport.h"

#include "Service.Database.h"
#include "ULogLibClass.h"
#include "UMensagemPerdaConexaoServidorLib.h"
#include "View.Estilo.h"
#include "View.IndicadorOcupado.h"
#include "View.LabelClicavel.h"
#include "View.MensagemPerdaConexao.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

namespace {

using Estilo::CorVcl;

class PerdaConexao : public TesteGui {
protected:
    PerdaConexao()
    {
        // A loopback port nobody listens on: every attempt is refused at once.
        QTcpServer livre;
        livre.listen(QHostAddress::LocalHost, 0);
        FConexao.Server = QStringLiteral("127.0.0.1");
        FConexao.Port = livre.serverPort();
        FConexao.Database = QStringLiteral("loja_centro");
        FConexao.Username = QStringLiteral("root");
        FConexao.ConnectTimeout = 2;
        FLog = TLogLib::Create();
        FLog->SetArquivo(FTemp.filePath(QStringLiteral("AcessoDadosDao.LogLib")));
    }

    void EscreverCor(const QByteArray& Valor)
    {
        QFile ini(FTemp.filePath(QStringLiteral("sistema_voq.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[venda]\r\ncor=" + Valor + "\r\n");
    }

    QString Log() const
    {
        QFile arquivo(FLog->GetArquivo());
        return arquivo.open(QIODevice::ReadOnly) ? QString::fromLatin1(arquivo.readAll()) : QString();
    }

    TConnection FConexao;
    std::shared_ptr<ILogLib> FLog;
};

TEST_F(PerdaConexao, DarkensEachComponentDownToZero)
{
    const std::tuple<std::uint32_t, int, std::uint32_t> casos[] = {
        {0x808080, 30, 0x626262}, {0x101010, 30, 0x000000}, {0x982467, 30, 0x7A0649}, {0x1E1F1D, 30, 0x000100}};
    for (const auto& [base, ajuste, esperado] : casos)
        EXPECT_EQ(TViewMensagemPerdaConexao::AumentarTonalidadeCor(base, ajuste), esperado) << std::hex << base;
}

TEST_F(PerdaConexao, ColoursComeFromTheSalesColourOfTheConfiguration)
{
    const std::tuple<const char*, std::uint32_t, std::uint32_t> casos[] = {
        {nullptr, 0x982467, 0xAE2B76},
        {"0", 0x982467, 0xAE2B76},
        {"8421504", 0x808080, 0x626262},  // 0x808080
        {"1052688", 0x101010, 0x000000},  // 0x101010
    };
    for (const auto& [valor, base, destaque] : casos) {
        SCOPED_TRACE(valor ? valor : "no key");
        QFile::remove(FTemp.filePath(QStringLiteral("sistema_voq.ini")));
        if (valor)
            EscreverCor(valor);
        TViewMensagemPerdaConexao dialogo;
        dialogo.show();
        EXPECT_EQ(dialogo.Cor(), CorVcl(base));
        EXPECT_EQ(dialogo.CorEnter(), CorVcl(destaque));
        EXPECT_EQ(dialogo.pnlTitulo->palette().color(QPalette::Window), CorVcl(base));
        EXPECT_EQ(dialogo.lblSegundos->palette().color(QPalette::WindowText), CorVcl(base));

        QEnterEvent entrada(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(dialogo.btnConfirmar, &entrada);
        EXPECT_EQ(dialogo.btnConfirmar->palette().color(QPalette::Window), CorVcl(destaque));
        QEvent saida(QEvent::Leave);
        QCoreApplication::sendEvent(dialogo.btnConfirmar, &saida);
        EXPECT_EQ(dialogo.btnConfirmar->palette().color(QPalette::Window), CorVcl(base));
    }
}

TEST_F(PerdaConexao, SystemColoursAreTheColoursTheyName)
{
    // A palette of its own, so that every colour below comes from it and from nowhere else.
    const QPalette anterior = QApplication::palette();
    QPalette palette = anterior;
    palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::Highlight, QColor(0x65, 0x43, 0x21));
    palette.setColor(QPalette::Base, QColor(0xFA, 0xFB, 0xFC));
    palette.setColor(QPalette::Link, QColor(0x0A, 0x6E, 0xD2));
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    QApplication::setPalette(palette);
    const struct {
        const char* Valor;
        QColor Base;
    } casos[] = {
        {"$8000000F", QColor(0x12, 0x34, 0x56)},   // button face, the older way of writing it
        {"-16777201", QColor(0x12, 0x34, 0x56)},   // button face: $FF00000F read as a signed number
        {"$FF00000D", QColor(0x65, 0x43, 0x21)},   // highlight
        {"$FF000005", QColor(0xFA, 0xFB, 0xFC)},   // window background
        {"$FF00001A", QColor(0x0A, 0x6E, 0xD2)},   // hot-track (hyperlink)
        {"$80000018", QColor(0xFF, 0xFF, 0xE1)},   // hint background
        {"$FF000063", CorVcl(0x982467)},           // no system colour: the dialog's own
    };
    for (const auto& [valor, base] : casos) {
        SCOPED_TRACE(valor);
        EscreverCor(valor);
        TViewMensagemPerdaConexao dialogo;
        dialogo.show();
        EXPECT_EQ(dialogo.Cor(), base);
        EXPECT_EQ(dialogo.pnlTitulo->palette().color(QPalette::Window), base);
        const std::uint32_t destaque = base == CorVcl(0x982467)
                                           ? 0xAE2B76
                                           : TViewMensagemPerdaConexao::AumentarTonalidadeCor(Estilo::ParaVcl(base), 30);
        EXPECT_EQ(dialogo.CorEnter(), CorVcl(destaque));
    }
    // Darkening a system colour starts from its present value.
    EXPECT_EQ(TViewMensagemPerdaConexao::AumentarTonalidadeCor(0x8000000F, 0x10), 0x462402u);
    QApplication::setPalette(anterior);
}

TEST_F(PerdaConexao, CountsDownAndTriesAgainAfterAFailedAttempt)
{
    TViewMensagemPerdaConexao dialogo;
    dialogo.SetConexao(FLog, &FConexao);
    dialogo.show();
    EXPECT_EQ(dialogo.lblMensagemTitulo->text(), QStringLiteral("Ops! Parece que o sistema perdeu a conexão com o banco de dados. "));
    EXPECT_EQ(dialogo.lblTitulo->text(), QStringLiteral("Uma nova tentativa de conexão será realizada em"));
    EXPECT_EQ(dialogo.lblSegundos->text(), QStringLiteral("15 segundos"));
    EXPECT_TRUE(dialogo.tmrContador->isActive());
    EXPECT_EQ(dialogo.tmrContador->interval(), 1000);

    for (int segundos = 14; segundos >= 2; --segundos) {
        dialogo.tmrContadorTimer();
        EXPECT_EQ(dialogo.lblSegundos->text(), QStringLiteral("%1 segundos").arg(segundos));
    }
    dialogo.tmrContadorTimer();
    EXPECT_EQ(dialogo.lblSegundos->text(), QStringLiteral("1 segundo"));
    EXPECT_TRUE(Log().isEmpty()) << "no attempt yet";

    dialogo.tmrContadorTimer();
    // The attempt failed: it went to the log, and the countdown starts again.
    EXPECT_TRUE(Log().contains(QStringLiteral("EXCEÇÃO"))) << Log().toStdString();
    EXPECT_FALSE(FConexao.Connected());
    EXPECT_EQ(dialogo.SegundosRestantes(), 15);
    EXPECT_EQ(dialogo.lblSegundos->text(), QStringLiteral("15 segundos"));
    EXPECT_EQ(dialogo.lblTitulo->text(), QStringLiteral("Uma nova tentativa de conexão será realizada em"));
    EXPECT_FALSE(dialogo.lblTitulo->font().bold());
    EXPECT_TRUE(dialogo.tmrContador->isActive());
    EXPECT_TRUE(dialogo.pnlMensagem->isVisible());
    EXPECT_TRUE(dialogo.btnConfirmar->isVisible());
    EXPECT_FALSE(dialogo.pnlTentativa->isVisible());
    EXPECT_FALSE(dialogo.Indicador->Ativo());
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_EQ(dialogo.result(), 0);
}

TEST_F(PerdaConexao, AttemptShowsItsOwnAreaWhileItRuns)
{
    TViewMensagemPerdaConexao dialogo;
    dialogo.SetConexao(FLog, &FConexao);
    dialogo.show();
    QStringList durante;
    QTimer::singleShot(0, &dialogo, [&] {
        durante << dialogo.lblTitulo->text() << (dialogo.pnlTentativa->isVisible() ? "tentativa" : "-")
                << (dialogo.pnlMensagem->isVisible() ? "mensagem" : "-") << (dialogo.btnConfirmar->isVisible() ? "botao" : "-")
                << (dialogo.tmrContador->isActive() ? "contando" : "-") << (dialogo.Indicador->Ativo() ? "girando" : "-");
    });
    dialogo.btnConfirmar->Click();
    EXPECT_EQ(durante, (QStringList{QStringLiteral("Evite fechar o software durante a tentativa de conexão."),
                                    QStringLiteral("tentativa"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                                    QStringLiteral("girando")}));
}

TEST_F(PerdaConexao, CancelReturnsFalseWithTheConnectionStillClosed)
{
    TViewMensagemPerdaConexao::Instalar();
    QTimer::singleShot(0, [] {
        auto* dialogo = qobject_cast<TViewMensagemPerdaConexao*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        dialogo->btnCancelar->click();
    });
    EXPECT_FALSE(TFMensagemPerdaConexaoServidorLib::RealizarTratativaDeConexao(FLog, FConexao));
    TFMensagemPerdaConexaoServidorLib::SetHook({});
    EXPECT_FALSE(FConexao.Connected());
    EXPECT_TRUE(Log().isEmpty());
}

TEST_F(PerdaConexao, CancelDuringAnAttemptWaitsForItsEnd)
{
    TViewMensagemPerdaConexao dialogo;
    dialogo.SetConexao(FLog, &FConexao);
    dialogo.show();
    bool tentandoAoCancelar = false;
    QTimer::singleShot(0, &dialogo, [&] {
        tentandoAoCancelar = dialogo.Tentando();
        dialogo.btnCancelar->click();
    });
    dialogo.Confirmar();
    EXPECT_TRUE(tentandoAoCancelar);
    EXPECT_TRUE(Log().contains(QStringLiteral("EXCEÇÃO"))) << "the attempt ran to its end";
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
    EXPECT_FALSE(dialogo.isVisible());
}

TEST_F(PerdaConexao, NeitherEscapeNorCloseEndsIt)
{
    TViewMensagemPerdaConexao dialogo;
    dialogo.show();
    QTest::keyClick(&dialogo, Qt::Key_Escape);
    QTest::keyClick(&dialogo, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(dialogo.close());
    EXPECT_TRUE(dialogo.isVisible());
}

TEST_F(PerdaConexao, HelpLinkOpensTheWikiPage)
{
    TViewMensagemPerdaConexao dialogo;
    dialogo.lblCliqueAqui->Click();
    ASSERT_EQ(Fake().actions.size(), 1);
    EXPECT_TRUE(Fake().actions.first().endsWith(QStringLiteral("/x/sy5RGg")));
    EXPECT_TRUE(dialogo.lblCliqueAqui->font().bold());
}

}  // namespace
