// The initial step: marking the two tiles with the mouse and the keyboard, their colours and
// pointer feedback, Enter, and the mode the driver takes from it.
#include "GuiTestSupport.h"

#include "View.Estilo.h"
#include "View.Etapa.Inicial.h"
#include "View.LabelClicavel.h"
#include "View.PainelTile.h"

#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>

namespace {

using Estilo::CorVcl;

class EtapaInicial : public TesteGui {
protected:
    TViewEtapaInicial& View()
    {
        auto* view = ViewAtual<TViewEtapaInicial>(Principal());
        EXPECT_NE(view, nullptr);
        return *view;
    }

    static bool Marcado(const TPainelTile* Tile)
    {
        return Tile->CorFundo() == CorVcl(0xFFF4EA) && Tile->CorBorda() == Estilo::CorLink();
    }
    static bool Desmarcado(const TPainelTile* Tile)
    {
        return Tile->CorFundo() == CorVcl(0xF2F2F2) && Tile->CorBorda() == CorVcl(0xC0C0C0);
    }

    static void Teclar(Qt::Key Tecla)
    {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, Tecla);
    }
};

struct TTile {
    const char* Nome;
    TLabelClicavel* TViewEtapaInicial::*Label;
    TPainelTile* TViewEtapaInicial::*Painel;
    TModoInstalacao Modo;
};

const TTile kTiles[] = {
    {"Automatico", &TViewEtapaInicial::LabelAutomatico, &TViewEtapaInicial::PanelAutomatico, TModoInstalacao::miAutomatico},
    {"Avancado", &TViewEtapaInicial::LabelAvancado, &TViewEtapaInicial::PanelAvancado, TModoInstalacao::miAvancado},
};

TEST_F(EtapaInicial, StartsWithNothingMarkedAndTheFocusHidden)
{
    CriarPrincipal();
    EXPECT_EQ(View().ModoInstalacao(), TModoInstalacao::miIndefinido);
    EXPECT_TRUE(Desmarcado(View().PanelAutomatico));
    EXPECT_TRUE(Desmarcado(View().PanelAvancado));
    EXPECT_EQ(QApplication::focusWidget(), View().PanelFoco);
}

TEST_F(EtapaInicial, ClickingATileTwiceLeavesNothingMarked)
{
    auto& janela = CriarPrincipal();
    for (const auto& tile : kTiles) {
        SCOPED_TRACE(tile.Nome);
        QTest::mouseClick(View().*tile.Label, Qt::LeftButton);
        EXPECT_EQ(View().ModoInstalacao(), tile.Modo);
        EXPECT_TRUE(Marcado(View().*tile.Painel));
        EXPECT_TRUE(janela.ButtonProximo->isEnabled());

        QTest::mouseClick(View().*tile.Label, Qt::LeftButton);
        EXPECT_EQ(View().ModoInstalacao(), TModoInstalacao::miIndefinido);
        EXPECT_TRUE(Desmarcado(View().*tile.Painel));
        EXPECT_FALSE(janela.ButtonProximo->isEnabled());
    }
}

TEST_F(EtapaInicial, ClickingTheOtherTileMovesTheMark)
{
    auto& janela = CriarPrincipal();
    View().LabelAutomatico->Click();
    View().LabelAvancado->Click();
    EXPECT_EQ(View().ModoInstalacao(), TModoInstalacao::miAvancado);
    EXPECT_TRUE(Desmarcado(View().PanelAutomatico));
    EXPECT_TRUE(Marcado(View().PanelAvancado));
    EXPECT_TRUE(janela.ButtonProximo->isEnabled());

    janela.ButtonProximo->click();
    EXPECT_EQ(janela.FModo, TModoInstalacao::miAvancado);
    EXPECT_EQ(CriadosAvancado, 1);
}

TEST_F(EtapaInicial, PointerFeedbackOnUnmarkedTilesOnly)
{
    CriarPrincipal();
    TLabelClicavel* label = View().LabelAutomatico;
    TPainelTile* tile = View().PanelAutomatico;
    QEnterEvent entrada(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(label, &entrada);
    EXPECT_EQ(tile->CorFundo(), CorVcl(0xE6E6E6));
    QTest::mousePress(label, Qt::LeftButton);
    EXPECT_EQ(tile->CorFundo(), CorVcl(0xC0C0C0));
    QTest::mouseRelease(label, Qt::LeftButton);
    EXPECT_TRUE(Marcado(tile)) << "press and release is a click";

    // While marked, the pointer leaves the colour alone.
    QEvent saida(QEvent::Leave);
    QCoreApplication::sendEvent(label, &saida);
    QCoreApplication::sendEvent(label, &entrada);
    EXPECT_TRUE(Marcado(tile));

    View().LabelAutomatico->Click();
    QCoreApplication::sendEvent(label, &entrada);
    EXPECT_EQ(tile->CorFundo(), CorVcl(0xE6E6E6)) << "unmarked again: feedback back on";
    QCoreApplication::sendEvent(label, &saida);
    EXPECT_EQ(tile->CorFundo(), CorVcl(0xF2F2F2));
}

TEST_F(EtapaInicial, TabMarksTilesAndEnterMovesTheFocusToNext)
{
    auto& janela = CriarPrincipal();
    Teclar(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), View().PanelAutomatico);
    EXPECT_EQ(View().ModoInstalacao(), TModoInstalacao::miAutomatico);
    EXPECT_TRUE(Marcado(View().PanelAutomatico));

    Teclar(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), View().PanelAvancado);
    EXPECT_EQ(View().ModoInstalacao(), TModoInstalacao::miAvancado);
    EXPECT_TRUE(Desmarcado(View().PanelAutomatico));
    EXPECT_TRUE(Marcado(View().PanelAvancado));

    Teclar(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), janela.ButtonProximo);
    EXPECT_EQ(View().ModoInstalacao(), TModoInstalacao::miAvancado) << "the mark stays";
    EXPECT_TRUE(Marcado(View().PanelAvancado));
    EXPECT_EQ(janela.FEtapa, TEtapaInstalacao::eiInicial) << "Enter does not press the button";

    Teclar(Qt::Key_Return);
    EXPECT_EQ(janela.FEtapa, TEtapaInstalacao::eiEtapa1_Servidores);
    EXPECT_EQ(janela.FModo, TModoInstalacao::miAvancado);
}

TEST_F(EtapaInicial, LeavingAMarkedTileUnmarksIt)
{
    auto& janela = CriarPrincipal();
    Teclar(Qt::Key_Tab);
    ASSERT_EQ(View().ModoInstalacao(), TModoInstalacao::miAutomatico);
    Teclar(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), View().PanelFoco);
    EXPECT_EQ(View().ModoInstalacao(), TModoInstalacao::miIndefinido);
    EXPECT_TRUE(Desmarcado(View().PanelAutomatico));
    EXPECT_FALSE(janela.ButtonProximo->isEnabled());
}

TEST_F(EtapaInicial, FocusMovesNotMadeByTheUserKeepTheChoice)
{
    // The focus rests on the automatic tile (the user tabbed onto it) while the user's choice,
    // made with the mouse afterwards, is each of these.
    const struct {
        const char* Nome;
        TLabelClicavel* TViewEtapaInicial::*Clique;  // null: no click after the Tab
        TModoInstalacao Modo;
    } escolhas[] = {
        {"tabbed onto automatic", nullptr, TModoInstalacao::miAutomatico},
        {"then clicked advanced", &TViewEtapaInicial::LabelAvancado, TModoInstalacao::miAvancado},
        {"then clicked automatic off", &TViewEtapaInicial::LabelAutomatico, TModoInstalacao::miIndefinido},
    };
    // How the focus leaves the tile and comes back without the user moving it.
    const struct {
        const char* Nome;
        std::function<void(TViewEtapaInicial&)> IrEVoltar;
    } desvios[] = {
        {"another window and back",
         [](TViewEtapaInicial& View) {
             QWidget outra;
             outra.show();
             QApplication::setActiveWindow(&outra);
             EXPECT_NE(QApplication::focusWidget(), View.PanelAutomatico);
             QApplication::setActiveWindow(View.window());
         }},
        {"a popup and back",
         [](TViewEtapaInicial& View) {
             View.PanelFoco->setFocus(Qt::PopupFocusReason);
             View.PanelAutomatico->setFocus(Qt::PopupFocusReason);
         }},
        {"the program and back",
         [](TViewEtapaInicial& View) {
             View.PanelFoco->setFocus(Qt::OtherFocusReason);
             View.PanelAutomatico->setFocus(Qt::OtherFocusReason);
         }},
    };
    for (const auto& desvio : desvios) {
        for (const auto& escolha : escolhas) {
            SCOPED_TRACE(std::string(desvio.Nome) + ", " + escolha.Nome);
            auto& janela = CriarPrincipal();
            Teclar(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), View().PanelAutomatico);
            if (escolha.Clique)
                QTest::mouseClick(View().*escolha.Clique, Qt::LeftButton);
            ASSERT_EQ(View().ModoInstalacao(), escolha.Modo);

            desvio.IrEVoltar(View());
            EXPECT_EQ(QApplication::focusWidget(), View().PanelAutomatico);
            EXPECT_EQ(View().ModoInstalacao(), escolha.Modo);
            const bool automatico = escolha.Modo == TModoInstalacao::miAutomatico;
            const bool avancado = escolha.Modo == TModoInstalacao::miAvancado;
            EXPECT_EQ(Marcado(View().PanelAutomatico), automatico);
            EXPECT_EQ(Desmarcado(View().PanelAutomatico), !automatico);
            EXPECT_EQ(Marcado(View().PanelAvancado), avancado);
            EXPECT_EQ(Desmarcado(View().PanelAvancado), !avancado);
            EXPECT_EQ(janela.ButtonProximo->isEnabled(), automatico || avancado);
        }
    }
}

TEST_F(EtapaInicial, ClickingNextAfterTabbingOntoATileGoesOn)
{
    // The press gives the button the focus before it is a click: the tile that loses the
    // focus to it must keep its mark, or the button is disabled under the pointer.
    const struct {
        int Tabs;
        TModoInstalacao Modo;
    } casos[] = {{1, TModoInstalacao::miAutomatico}, {2, TModoInstalacao::miAvancado}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Tabs);
        auto& janela = CriarPrincipal();
        for (int i = 0; i < caso.Tabs; ++i)
            Teclar(Qt::Key_Tab);
        ASSERT_EQ(View().ModoInstalacao(), caso.Modo);
        QTest::mouseClick(janela.ButtonProximo, Qt::LeftButton);
        EXPECT_EQ(janela.FEtapa, TEtapaInstalacao::eiEtapa1_Servidores);
        EXPECT_EQ(janela.FModo, caso.Modo);
    }
}

TEST_F(EtapaInicial, EnterWithNothingMarkedKeepsTheFocus)
{
    CriarPrincipal();
    Teclar(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), View().PanelFoco);
    EXPECT_EQ(Principal().FEtapa, TEtapaInstalacao::eiInicial);
}

}  // namespace
