// The user-type step and the authentication step's fields: layouts of both modes, what the
// user code accepts, the next-step button, Enter, and the checks that need no server.
#include "GuiTestSupport.h"

#include "View.CartaoServidor.h"
#include "View.Etapa.Autenticacao.h"
#include "View.Etapa.SelUsuario.h"
#include "View.RadioGroup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

namespace {

using E = TEtapaInstalacao;

// The application's font at a pixel size for as long as it lives: the layout is checked with a
// font of known size, not with whatever the machine's font configuration picks.
class FonteDaAplicacao {
public:
    explicit FonteDaAplicacao(int pixels) : FOriginal(QApplication::font())
    {
        QFont fonte = FOriginal;
        fonte.setPixelSize(pixels);
        QApplication::setFont(fonte);
    }
    ~FonteDaAplicacao() { QApplication::setFont(FOriginal); }
    FonteDaAplicacao(const FonteDaAplicacao&) = delete;
    FonteDaAplicacao& operator=(const FonteDaAplicacao&) = delete;

private:
    QFont FOriginal;
};

class EtapasUsuario : public TesteGui {
protected:
    // The authentication step in the mode chosen in step 2, reached as the user would.
    TViewEtapaAutenticacao& Autenticacao(int TipoUsuario)
    {
        auto& janela = CriarPrincipal();
        // A server nobody answers on: a check that reached it would end in an error box.
        janela.FServidor = ServidorExemplo();
        janela.FServidor.IP = QStringLiteral("127.0.0.1:1");
        IrPara(E::eiEtapa2_SelUsuario);
        ViewAtual<TViewEtapaSelTipoUsuario>(janela)->rgTipoUsuario->Item(TipoUsuario)->click();
        janela.ButtonProximo->click();
        auto* view = ViewAtual<TViewEtapaAutenticacao>(janela);
        EXPECT_NE(view, nullptr);
        return *view;
    }
};

TEST_F(EtapasUsuario, UserTypeStepStartsOnTheShopUserAndEnablesNext)
{
    auto& janela = CriarPrincipal();
    janela.FServidor = ServidorExemplo();
    janela.ButtonProximo->setEnabled(false);
    IrPara(E::eiEtapa2_SelUsuario);
    auto* view = ViewAtual<TViewEtapaSelTipoUsuario>(janela);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(janela.LabelTitulo->text(), QStringLiteral("Passo 2 de 6 - Selecione o Tipo de Usuário"));
    EXPECT_EQ(view->rgTipoUsuario->title(), QStringLiteral("Selecione o tipo de usuário:"));
    EXPECT_EQ(view->rgTipoUsuario->Item(0)->text(), QStringLiteral("Usuário do Vesk Voq"));
    EXPECT_EQ(view->rgTipoUsuario->Item(1)->text(), QStringLiteral("Time Vesk Voq"));
    EXPECT_EQ(view->rgTipoUsuario->ItemIndex(), 0);
    EXPECT_EQ(view->TipoUsuario(), 0);
    EXPECT_TRUE(janela.ButtonProximo->isEnabled());
    auto* cartao = qobject_cast<TViewCartaoServidor*>(view->ScrollServidor->widget());
    ASSERT_NE(cartao, nullptr);
    EXPECT_EQ(cartao->Servidor(), ServidorExemplo());

    view->rgTipoUsuario->Item(1)->click();
    EXPECT_EQ(view->TipoUsuario(), 1);
}

TEST_F(EtapasUsuario, UntouchedChoiceGivesShopUserAndComingBackResetsIt)
{
    auto& janela = CriarPrincipal();
    IrPara(E::eiEtapa2_SelUsuario);
    janela.ButtonProximo->click();
    EXPECT_EQ(janela.TipoUsuario(), 0);

    janela.ButtonAnterior->click();
    ViewAtual<TViewEtapaSelTipoUsuario>(janela)->rgTipoUsuario->Item(1)->click();
    janela.ButtonProximo->click();
    EXPECT_EQ(janela.TipoUsuario(), 1);
    janela.ButtonAnterior->click();
    EXPECT_EQ(ViewAtual<TViewEtapaSelTipoUsuario>(janela)->rgTipoUsuario->ItemIndex(), 0);
}

// At the size the form was drawn for (Tahoma 8 pt at 96 dpi is 11 px) the labels fit their
// 17 px and every field is where the form puts it.
TEST_F(EtapasUsuario, LayoutOfEachMode)
{
    const FonteDaAplicacao fonte(11);
    {
        auto& view = Autenticacao(0);
        EXPECT_EQ(Principal().LabelTitulo->text(), QStringLiteral("Passo 3 de 6 - Usuário responsável pela instalação"));
        EXPECT_TRUE(view.EditUsuario->isVisible());
        EXPECT_TRUE(view.LabelUsuario->isVisible());
        EXPECT_EQ(view.LabelUsuario->text(), QStringLiteral("Usuário responsável pela instalação"));
        EXPECT_EQ(view.LabelSenha->text(), QStringLiteral("Senha"));
        EXPECT_EQ(view.LabelSenha->y(), 178);
        EXPECT_EQ(view.EditSenha->y(), 195);
        EXPECT_EQ(QApplication::focusWidget(), view.EditUsuario);
        EXPECT_EQ(view.EditSenha->echoMode(), QLineEdit::Password);
    }
    {
        auto& view = Autenticacao(1);
        EXPECT_EQ(Principal().LabelTitulo->text(), QStringLiteral("Passo 3 de 6 - Senha do dia para a instalação"));
        EXPECT_FALSE(view.EditUsuario->isVisible());
        EXPECT_FALSE(view.LabelUsuario->isVisible());
        EXPECT_EQ(view.LabelSenha->text(), QStringLiteral("Senha do dia"));
        EXPECT_EQ(view.LabelSenha->pos(), view.LabelUsuario->pos());
        EXPECT_EQ(view.EditSenha->pos(), view.EditUsuario->pos());
        EXPECT_EQ(QApplication::focusWidget(), view.EditSenha);
    }
}

// With a system font taller than the one the form was drawn for (a till at 150 %, another
// Windows font), every label is as tall as its text and nothing below it moves up onto it.
TEST_F(EtapasUsuario, TallerFontsPushTheFieldsDownInsteadOfCuttingTheLabels)
{
    const FonteDaAplicacao fonte(30);
    auto& view = Autenticacao(0);
    const QList<QWidget*> coluna{view.LabelServidor, view.ScrollServidor, view.LabelUsuario, view.EditUsuario, view.LabelSenha,
                                 view.EditSenha};
    for (QWidget* rotulo : {static_cast<QWidget*>(view.LabelServidor), static_cast<QWidget*>(view.LabelUsuario),
                            static_cast<QWidget*>(view.LabelSenha)})
        EXPECT_GE(rotulo->height(), rotulo->sizeHint().height()) << rotulo->objectName().toStdString();
    for (int i = 1; i < coluna.size(); ++i)
        EXPECT_LE(coluna[i - 1]->geometry().bottom(), coluna[i]->y())
            << coluna[i - 1]->objectName().toStdString() << " runs into " << coluna[i]->objectName().toStdString();
}

TEST_F(EtapasUsuario, UserCodeTakesOnlyDigitsAndDropsPastedAsterisks)
{
    auto& view = Autenticacao(0);
    QTest::keyClicks(view.EditUsuario, QStringLiteral("1a2* 3-"));
    EXPECT_EQ(view.EditUsuario->text(), QStringLiteral("123"));
    QTest::keyClick(view.EditUsuario, Qt::Key_Backspace);
    EXPECT_EQ(view.EditUsuario->text(), QStringLiteral("12"));

    const std::pair<const char*, const char*> casos[] = {{"1*2", "12"}, {"*", "*"}, {" * ", " * "}, {"**3*", "3"}};
    for (const auto& [colado, depois] : casos) {
        SCOPED_TRACE(colado);
        view.EditUsuario->setText(QString::fromUtf8(colado));
        view.EditSenha->setFocus();
        view.EditUsuario->setFocus();
        EXPECT_EQ(view.EditUsuario->text(), QString::fromUtf8(depois));
    }
}

TEST_F(EtapasUsuario, TabAndShiftTabLeaveTheUserCode)
{
    // What the user types after leaving the field must not land in it.
    const struct {
        const char* Nome;
        Qt::Key Tecla;
        Qt::KeyboardModifiers Modificadores;
        bool ParaSenha;
    } casos[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, true},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        auto& view = Autenticacao(0);
        QTest::keyClicks(view.EditUsuario, QStringLiteral("12"));
        QTest::keyClick(view.EditUsuario, caso.Tecla, caso.Modificadores);
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        EXPECT_NE(foco, view.EditUsuario);
        if (caso.ParaSenha) {
            EXPECT_EQ(foco, view.EditSenha);
        }
        QTest::keyClicks(foco, QStringLiteral("34"));
        EXPECT_EQ(view.EditUsuario->text(), QStringLiteral("12"));
    }
    {
        SCOPED_TRACE("Shift+Tab from the password");
        auto& view = Autenticacao(0);
        view.EditSenha->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view.EditSenha, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), view.EditUsuario);
    }
}

TEST_F(EtapasUsuario, NextFollowsTheUserCodeInUserMode)
{
    auto& view = Autenticacao(0);
    QPushButton* proximo = Principal().ButtonProximo;
    EXPECT_FALSE(proximo->isEnabled()) << "disabled on arrival";
    view.EditSenha->setText(QStringLiteral("senha"));
    EXPECT_FALSE(proximo->isEnabled()) << "the password does not count in user mode";
    view.EditUsuario->setText(QStringLiteral("  "));
    EXPECT_FALSE(proximo->isEnabled());
    view.EditUsuario->setText(QStringLiteral("7"));
    EXPECT_TRUE(proximo->isEnabled());
    view.EditSenha->clear();
    EXPECT_TRUE(proximo->isEnabled());
    view.EditUsuario->clear();
    EXPECT_FALSE(proximo->isEnabled());
}

TEST_F(EtapasUsuario, NextFollowsThePasswordInTeamMode)
{
    auto& view = Autenticacao(1);
    QPushButton* proximo = Principal().ButtonProximo;
    EXPECT_FALSE(proximo->isEnabled());
    view.EditSenha->setText(QStringLiteral("   "));
    EXPECT_FALSE(proximo->isEnabled());
    view.EditSenha->setText(QStringLiteral("ABC"));
    EXPECT_TRUE(proximo->isEnabled());
}

TEST_F(EtapasUsuario, EnterWalksFromCodeToPasswordToNext)
{
    auto& view = Autenticacao(0);
    QTest::keyClicks(view.EditUsuario, QStringLiteral("2"));
    QTest::keyClick(view.EditUsuario, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), view.EditSenha);
    QTest::keyClick(view.EditSenha, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Principal().ButtonProximo);
}

TEST_F(EtapasUsuario, EnterKeepsThePasswordWhileNextIsDisabled)
{
    auto& view = Autenticacao(1);
    QTest::keyClick(view.EditSenha, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), view.EditSenha);
    QTest::keyClicks(view.EditSenha, QStringLiteral("A1"));
    QTest::keyClick(view.EditSenha, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Principal().ButtonProximo);
}

TEST_F(EtapasUsuario, EscapeInAFieldAsksToCloseTheWizard)
{
    auto& view = Autenticacao(0);
    Mensagens().ProximaResposta(false);
    QTest::keyClick(view.EditUsuario, Qt::Key_Escape);
    EXPECT_EQ(Mensagens().Textos(), QStringList{QStringLiteral("Quer realmente finalizar o assistente?")});
    EXPECT_TRUE(Principal().isVisible());
}

TEST_F(EtapasUsuario, CodeThatIsNotAUserAsksForItWithoutReachingTheServer)
{
    for (const char* codigo : {"0", "00", "99999999999", "2147483648"}) {
        SCOPED_TRACE(codigo);
        auto& view = Autenticacao(0);
        Mensagens().LimparExibidas();
        view.EditUsuario->setText(QString::fromUtf8(codigo));
        view.EditSenha->setText(QStringLiteral("caixa123"));
        Principal().ButtonProximo->click();
        EXPECT_EQ(Mensagens().Exibidas(),
                  (QList<TMensagemExibida>{
                      {TTipoMensagem::tmInfo, QStringLiteral("Informe seu código de usuário e senha para continuar.")}}));
        EXPECT_EQ(Principal().FEtapa, E::eiEtapa3_Autenticacao);
        EXPECT_EQ(QApplication::focusWidget(), view.EditUsuario);
    }
}

TEST_F(EtapasUsuario, UnreachableServerIsReportedAndTheStepStays)
{
    auto& view = Autenticacao(0);
    view.EditUsuario->setText(QStringLiteral("2"));
    Principal().ButtonProximo->click();
    const auto exibidas = Mensagens().Exibidas();
    ASSERT_EQ(exibidas.size(), 1);
    EXPECT_EQ(exibidas.first().Tipo, TTipoMensagem::tmError);
    EXPECT_EQ(Principal().FEtapa, E::eiEtapa3_Autenticacao);
}

}  // namespace
