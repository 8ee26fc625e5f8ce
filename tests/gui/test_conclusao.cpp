// The conclusion and the failure list: the texts for each set of terminal kinds and user,
// which band shows, the links, the failure panels and the list's scrolling.
#include "GuiTestSupport.h"

#include "Helper.Constantes.h"
#include "View.ErrosInstalacao.h"
#include "View.Etapa.Feedback.h"
#include "View.LabelClicavel.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

using E = TEtapaInstalacao;
using T = Types::Instalador::TTipoTerminal;

class Conclusao : public TesteGui {
protected:
    TViewEtapaConclusao& Abrir(TAtalhos Atalhos, const TErrosInstalacao& Erros = {}, const TUsuario& Usuario = {})
    {
        auto& janela = CriarPrincipal();
        janela.FServidor = ServidorExemplo();
        janela.FAtalhos = Atalhos;
        janela.FErros = Erros;
        janela.FUsuario = Usuario;
        IrPara(E::eiEtapa6_Feedback);
        auto* view = ViewAtual<TViewEtapaConclusao>(janela);
        EXPECT_NE(view, nullptr);
        return *view;
    }

    static bool Visivel(const QWidget* W) { return W->isVisibleTo(W->window()); }

    static TErrosInstalacao Erros(int Quantos)
    {
        TErrosInstalacao erros;
        for (int i = 0; i < Quantos; ++i)
            erros.append({QStringLiteral("Erro %1").arg(i), QStringLiteral("Motivo %1").arg(i),
                          i % 2 ? QString() : QStringLiteral("http://ajuda.exemplo/artigo?art=%1").arg(i)});
        return erros;
    }
};

struct TCasoTipos {
    TAtalhos Atalhos;
    const char* Texto;
    bool Caixa;
};

TEST_F(Conclusao, TerminalKindsAndTheSuccessMessage)
{
    const TCasoTipos casos[] = {
        {TAtalhos::All(), "Terminal do tipo: Caixa, Balcão, Retaguarda", true},
        {TAtalhos{T::ttBalcao}, "Terminal do tipo: Balcão", false},
        {TAtalhos{T::ttRetaguarda, T::ttCaixa}, "Terminal do tipo: Caixa, Retaguarda", true},
        {TAtalhos{}, "Terminal do tipo: ", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Texto);
        auto& view = Abrir(caso.Atalhos);
        EXPECT_EQ(view.LabelTipoTerminal->text(), QString::fromUtf8(caso.Texto));
        EXPECT_TRUE(Visivel(view.PanelSucesso));
        EXPECT_FALSE(Visivel(view.PanelFalha)) << "no failures: retry and details are out of reach";
        EXPECT_EQ(Visivel(view.PanelCaixa), caso.Caixa);
        EXPECT_EQ(Visivel(view.LabelSucesso), !caso.Caixa);
    }
    EXPECT_EQ(Principal().LabelTitulo->text(), QStringLiteral("Passo 6 de 6 - Conclusão"));
    EXPECT_EQ(Abrir(TAtalhos{}).LabelSucesso->text(), QStringLiteral("Terminal instalado com sucesso!"));
}

TEST_F(Conclusao, ResponsibleUser)
{
    EXPECT_EQ(Abrir(TAtalhos::All(), {}, {2, QStringLiteral("João Caixa"), QString(), false}).LabelUsuarioResponsavel->text(),
              QStringLiteral("Usuário responsável pela instalação: 2 - João Caixa"));
    // Someone who came in with the daily password.
    EXPECT_EQ(Abrir(TAtalhos::All()).LabelUsuarioResponsavel->text(),
              QStringLiteral("Usuário responsável pela instalação: 0 - "));
}

TEST_F(Conclusao, FailuresShowTheFailureBand)
{
    auto& view = Abrir(TAtalhos::All(), Erros(1));
    EXPECT_TRUE(Visivel(view.PanelFalha));
    EXPECT_FALSE(Visivel(view.PanelSucesso));
    EXPECT_EQ(view.LabelDetalhes->text(), QStringLiteral("veja os detalhes."));
    EXPECT_EQ(view.ButtonTentarNovamente->text(), QStringLiteral("Tentar instalar o terminal novamente"));
}

TEST_F(Conclusao, OpenATicketOpensTheSupportAddress)
{
    auto& view = Abrir(TAtalhos::All());
    view.LabelAbraChamado->Click();
    EXPECT_EQ(Fake().actions, QStringList{QStringLiteral("open ") + TConstantesVoqClass::GetUrlSuporteTecnico()});
}

TEST_F(Conclusao, FailureListHasOnePanelPerFailureWithItsLink)
{
    Abrir(TAtalhos::All(), Erros(3)).LabelDetalhes->Click();
    auto* lista = ViewAtual<TViewErrosInstalacao>(Principal());
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->ButtonVoltar->text(), QStringLiteral("Voltar para tela de conclusão"));
    EXPECT_EQ(QApplication::focusWidget(), lista->ScrollErros);
    const auto paineis = lista->Paineis();
    ASSERT_EQ(paineis.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(paineis[i]->property("Tag").toInt(), i);
        EXPECT_EQ(paineis[i]->height(), 80);
        EXPECT_EQ(paineis[i]->findChild<QLabel*>(QStringLiteral("LabelTitulo"))->text(), QStringLiteral("Erro %1").arg(i));
        EXPECT_EQ(paineis[i]->findChild<QLabel*>(QStringLiteral("LabelDescricao"))->text(), QStringLiteral("Motivo %1").arg(i));
        auto* link = paineis[i]->findChild<TLabelClicavel*>(QStringLiteral("LabelLink"));
        EXPECT_EQ(link != nullptr, i % 2 == 0) << "only a failure with an article has the link";
        if (paineis[i]->y() > 0) {
            EXPECT_GT(paineis[i]->y(), paineis[i - 1]->y()) << "stacked one under another";
        }
    }

    auto* link = paineis[2]->findChild<TLabelClicavel*>(QStringLiteral("LabelLink"));
    EXPECT_EQ(link->text(), QStringLiteral("Consulte o artigo"));
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(Fake().actions, QStringList{QStringLiteral("open http://ajuda.exemplo/artigo?art=2")});
}

TEST_F(Conclusao, TextsFromTheServerAndErrorsAreShownAsGiven)
{
    // A user name and failures that look like markup: read as markup they would show bold
    // text, a table or a link that the program never made.
    const QString nome = QStringLiteral("<b>Maria</b> <a href=\"http://outro.exemplo\">Gerente</a>");
    const TErrosInstalacao erros{{QStringLiteral("<h1>Erro</h1>"), QStringLiteral("<table><tr><td>Motivo</td></tr></table>"), {}}};
    auto& view = Abrir(TAtalhos::All(), erros, {1, nome, QString(), false});
    EXPECT_EQ(view.LabelUsuarioResponsavel->text(), QStringLiteral("Usuário responsável pela instalação: 1 - ") + nome);
    for (const QLabel* label : Principal().findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString() << ": " << label->text().toStdString();

    view.LabelDetalhes->Click();
    auto* lista = ViewAtual<TViewErrosInstalacao>(Principal());
    ASSERT_NE(lista, nullptr);
    const QList<QLabel*> labels = lista->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels)
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    EXPECT_EQ(lista->Paineis().at(0)->findChild<QLabel*>(QStringLiteral("LabelDescricao"))->text(), erros.at(0).Descricao);
}

TEST_F(Conclusao, WheelScrollsTheFailureListOneStepPerNotch)
{
    Abrir(TAtalhos::All(), Erros(12)).LabelDetalhes->Click();
    auto* lista = ViewAtual<TViewErrosInstalacao>(Principal());
    ASSERT_NE(lista, nullptr);
    QCoreApplication::processEvents();
    QScrollBar* barra = lista->ScrollErros->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 2 * TViewErrosInstalacao::PassoRolagem);
    const QPoint meio = lista->ScrollErros->viewport()->rect().center();
    const auto rodar = [&](int graus) {
        QWheelEvent roda(meio, lista->ScrollErros->viewport()->mapToGlobal(meio), QPoint(), QPoint(0, graus), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(lista->ScrollErros->viewport(), &roda);
    };
    rodar(-120);
    EXPECT_EQ(barra->value(), 17);
    rodar(-240);
    EXPECT_EQ(barra->value(), 51);
    rodar(120);
    EXPECT_EQ(barra->value(), 34);
}

TEST_F(Conclusao, TouchpadStepsBelowANotchAddUp)
{
    // Each event: a pixel delta (0 when the device gives none) and an angle delta, in eighths
    // of a degree; a notch is 120. Down is a positive value of the bar.
    struct TRoda {
        int Pixels;
        int Angulo;
    };
    const struct {
        const char* Nome;
        QList<TRoda> Eventos;
        int Valor;
    } casos[] = {
        {"three thirds of a notch down", {{0, -40}, {0, -40}, {0, -40}}, 17},
        {"two thirds of a notch: nothing yet", {{0, -40}, {0, -40}}, 0},
        {"a notch and a half, then half a notch", {{0, -180}, {0, -60}}, 34},
        {"up in quarters", {{0, 30}, {0, 30}, {0, 30}, {0, 30}}, -17},
        {"a turn back drops what was left of the other way", {{0, -100}, {0, 60}, {0, 60}}, -17},
        {"down, then up again", {{0, -240}, {0, 50}, {0, 70}}, 17},
        {"only pixels, line by line", {{-10, 0}, {-10, 0}, {-14, 0}}, 34},
        {"the angle counts when both come", {{-16, -120}}, 17},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        Abrir(TAtalhos::All(), Erros(12)).LabelDetalhes->Click();
        auto* lista = ViewAtual<TViewErrosInstalacao>(Principal());
        ASSERT_NE(lista, nullptr);
        QCoreApplication::processEvents();
        QScrollBar* barra = lista->ScrollErros->verticalScrollBar();
        ASSERT_GT(barra->maximum(), 6 * TViewErrosInstalacao::PassoRolagem);
        // From the middle of the list, so that both ways can move.
        barra->setValue(3 * TViewErrosInstalacao::PassoRolagem);
        const int inicio = barra->value();
        QWidget* viewport = lista->ScrollErros->viewport();
        const QPoint meio = viewport->rect().center();
        for (const TRoda& evento : caso.Eventos) {
            QWheelEvent roda(meio, viewport->mapToGlobal(meio), QPoint(0, evento.Pixels), QPoint(0, evento.Angulo),
                             Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &roda);
        }
        EXPECT_EQ(barra->value() - inicio, caso.Valor);
    }
}

}  // namespace
