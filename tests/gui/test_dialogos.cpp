// The slideshow, the message boxes, the refusal of an old Windows and the server card.
#include "GuiTestSupport.h"
#include "QtCompat.Gui.h"

#include "Helper.SistemaOperacionalObsoleto.h"
#include "Service.Messages.Qt.h"
#include "View.CartaoServidor.h"
#include "View.Estilo.h"
#include "View.Imagens.h"
#include "View.LabelClicavel.h"
#include "View.Propagandas.h"
#include "View.SistemaOperacionalObsoleto.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using Types::Servidores::TTipoServidor;

class Dialogos : public TesteGui {};

QImage Mostrada(const TViewPropagandas& View)
{
    return QtCompat::PixmapDe(*View.ImagePropaganda).toImage();
}

TEST_F(Dialogos, SlideshowAlternatesItsTwoPictures)
{
    TViewPropagandas view;
    EXPECT_EQ(view.ImagePropaganda1.size(), QSize(540, 180));
    EXPECT_EQ(view.ImagePropaganda2.size(), QSize(540, 180));
    EXPECT_NE(view.ImagePropaganda1.toImage(), view.ImagePropaganda2.toImage());

    // Shown at once; the timer brings the next one every 10 seconds.
    EXPECT_EQ(view.Propaganda(), TViewPropagandas::TPropaganda::prImagem1);
    EXPECT_EQ(Mostrada(view), view.ImagePropaganda1.toImage());
    EXPECT_TRUE(view.Rodando());
    EXPECT_EQ(view.TimerPropaganda->interval(), 10000);
    view.TimerPropagandaTimer();
    EXPECT_EQ(view.Propaganda(), TViewPropagandas::TPropaganda::prImagem2);
    EXPECT_EQ(Mostrada(view), view.ImagePropaganda2.toImage());
    view.TimerPropagandaTimer();
    EXPECT_EQ(Mostrada(view), view.ImagePropaganda1.toImage());
}

TEST_F(Dialogos, SlideshowPausesAndResumesWithoutChangingThePicture)
{
    TViewPropagandas view;
    EXPECT_EQ(view.ButtonPause->toolTip(), QStringLiteral("Pausar slide"));
    view.ButtonPause->click();
    EXPECT_FALSE(view.Rodando());
    EXPECT_EQ(view.ButtonPause->toolTip(), QStringLiteral("Play"));
    EXPECT_EQ(Mostrada(view), view.ImagePropaganda1.toImage());

    view.ButtonPause->click();
    EXPECT_TRUE(view.Rodando());
    EXPECT_EQ(view.ButtonPause->toolTip(), QStringLiteral("Pausar slide"));
    EXPECT_EQ(view.Propaganda(), TViewPropagandas::TPropaganda::prImagem1) << "the next one comes an interval later";
}

struct TCaixa {
    QString Titulo;
    QString Texto;
    QMessageBox::Icon Icone = QMessageBox::NoIcon;
    int Botoes = 0;
    Qt::TextFormat Formato = Qt::AutoText;
};

// Reads the box that is open and presses Enter on it.
void ResponderComEnter(TCaixa& Lida)
{
    QTimer::singleShot(0, [&Lida] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caixa, nullptr);
        Lida = {caixa->windowTitle(), caixa->text(), caixa->icon(), static_cast<int>(caixa->buttons().size()),
                caixa->textFormat()};
        QTest::keyClick(caixa, Qt::Key_Return);
    });
}

TEST_F(Dialogos, ConfirmationAnswersItsDefaultButtonOnEnter)
{
    TMessagesQt caixas;
    for (const bool padraoSim : {false, true}) {
        SCOPED_TRACE(padraoSim);
        TCaixa lida;
        ResponderComEnter(lida);
        EXPECT_EQ(caixas.Confirm(QStringLiteral("Continuar?"), padraoSim), padraoSim);
        EXPECT_EQ(lida.Titulo, QStringLiteral("Confirmação"));
        EXPECT_EQ(lida.Texto, QStringLiteral("Continuar?"));
        EXPECT_EQ(lida.Icone, QMessageBox::Question);
        EXPECT_EQ(lida.Botoes, 2);
    }
}

TEST_F(Dialogos, NoticesHaveTheirTitlesAndIcons)
{
    TMessagesQt caixas;
    const struct {
        void (TMessagesQt::*Mostrar)(const QString&);
        const char* Titulo;
        QMessageBox::Icon Icone;
    } casos[] = {
        {&TMessagesQt::Error, "Erro", QMessageBox::Critical},
        {&TMessagesQt::Info, "Informação", QMessageBox::Information},
        {&TMessagesQt::Warning, "Atenção", QMessageBox::Warning},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Titulo);
        TCaixa lida;
        ResponderComEnter(lida);
        // An error text of the server that looks like markup is shown as given.
        const QString texto = QStringLiteral("linha 1\r\n<b>Tabela</b> <a href=\"http://x.exemplo\">ausente</a>");
        (caixas.*caso.Mostrar)(texto);
        EXPECT_EQ(lida.Titulo, QString::fromUtf8(caso.Titulo));
        EXPECT_EQ(lida.Texto, texto);
        EXPECT_EQ(lida.Formato, Qt::PlainText);
        EXPECT_EQ(lida.Icone, caso.Icone);
        EXPECT_EQ(lida.Botoes, 1);
    }
}

TEST_F(Dialogos, RefusalDialogShowsTheMessageAndEndsAsCancel)
{
    TViewSistemaOperacionalObsoleto::Instalar();
    Fake().version = {2, 6, 0};
    QString mensagem;
    bool fechada = false;
    QTimer::singleShot(0, [&] {
        auto* dialogo = qobject_cast<TViewSistemaOperacionalObsoleto*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Aviso"));
        mensagem = dialogo->LabelMensagem->text();
        // The link leaves the dialog open.
        dialogo->LabelCliqueAqui->Click();
        fechada = !dialogo->isVisible();
        dialogo->ButtonOk->click();
    });
    EXPECT_FALSE(TSistemaOperacionalObsoletoHelper::VerificarSistemaOperacional());
    TSistemaOperacionalObsoletoHelper::SetExibirHook({});
    EXPECT_EQ(mensagem, QStringLiteral("Não será possível prosseguir com a instalação neste computador. "
                                       "O instalador de terminais não é compatível com Windows Vista."));
    EXPECT_FALSE(fechada);
    ASSERT_EQ(Fake().actions.size(), 1);
    EXPECT_TRUE(Fake().actions.first().startsWith(QStringLiteral("open http")));
    EXPECT_TRUE(Fake().actions.first().endsWith(QStringLiteral("/portal/artigos_tela.aspx?art=16621")));
}

TEST_F(Dialogos, RefusalDialogClosedByTheWindowIsCancelToo)
{
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(TViewSistemaOperacionalObsoleto::Show(nullptr, QStringLiteral("x")));
}

TEST_F(Dialogos, ServerCardLines)
{
    TServidor servidor = ServidorExemplo();
    servidor.Database = QStringLiteral("  loja_centro ");
    servidor.Filial = {12, QStringLiteral("LOJA CENTRO"), QStringLiteral("12345678000190")};
    EXPECT_EQ(TViewCartaoServidor::Titulo(servidor), QStringLiteral("loja_centro"));
    EXPECT_EQ(TViewCartaoServidor::Filial(servidor), QStringLiteral("12 - LOJA CENTRO - CNPJ: 12.345.678/0001-90"));

    const std::pair<TTipoServidor, const char*> tipos[] = {
        {TTipoServidor::tsLoja, "IP 192.168.0.10 - Servidor de loja"},
        {TTipoServidor::tsEscritorio, "IP 192.168.0.10 - Servidor de escritório"},
        {TTipoServidor::tsIndefinido, "IP 192.168.0.10"},
    };
    for (const auto& [tipo, texto] : tipos) {
        servidor.Tipo = tipo;
        EXPECT_EQ(TViewCartaoServidor::Descricao(servidor), QString::fromUtf8(texto));
    }
    // A CNPJ as the server stores it is cut by position, whatever its length.
    EXPECT_EQ(TViewCartaoServidor::FormatarCNPJ(QStringLiteral("345678000190")), QStringLiteral("34.567.800/0190-"));
}

TEST_F(Dialogos, ServerCardColours)
{
    TViewCartaoServidor proprio(nullptr, ServidorExemplo(), true);
    EXPECT_EQ(proprio.CorFundo(), QColor(234, 244, 255));
    EXPECT_EQ(proprio.Borda().color(), Estilo::CorLink());
    EXPECT_EQ(proprio.Borda().style(), Qt::SolidLine);
    TViewCartaoServidor simples(nullptr, ServidorExemplo(), false);
    EXPECT_EQ(simples.CorFundo(), simples.palette().color(QPalette::Window));
    EXPECT_EQ(simples.Borda().color(), simples.CorFundo());
}

}  // namespace
