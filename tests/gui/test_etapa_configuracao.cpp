// The environment step's view over the set-up engine, without a database server: the footer
// while it works, the statuses shown while the window serves events, the end moving the wizard
// to the conclusion, and closing the window while it works.
#include "GuiTestSupport.h"

#include "View.Etapa.Configuracao.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using E = TEtapaInstalacao;

class EtapaConfiguracao : public TesteGui {
protected:
    TViewEtapaConfiguracao& Abrir()
    {
        auto& janela = CriarPrincipal();
        janela.Fabricas.Configuracao = CriarViewEtapaConfiguracao;
        janela.FServidor = ServidorExemplo();
        // Nobody answers there: the engine fails to reach the package and ends.
        janela.FServidor.IP = QStringLiteral("127.0.0.1:1");
        // A folder that does not exist: no subfolder is created.
        janela.FLocal = FTemp.filePath(QStringLiteral("nao-existe")) + QLatin1Char('/');
        IrPara(E::eiEtapa5_Configuracao);
        auto* view = ViewAtual<TViewEtapaConfiguracao>(janela);
        EXPECT_NE(view, nullptr);
        return *view;
    }
};

TEST_F(EtapaConfiguracao, WorksWithTheFooterDisabledThenMovesToTheConclusion)
{
    auto& view = Abrir();
    EXPECT_EQ(Principal().LabelTitulo->text(), QStringLiteral("Passo 5 de 6 - Criando e configurando o terminal"));
    EXPECT_EQ(view.LabelAguarde->text(), QStringLiteral("Aguarde, buscando os servidores disponíveis na rede..."));
    QSignalSpy status(&view, &TViewEtapaConfiguracao::StatusAlterado);
    QSignalSpy fim(&view, &TViewEtapaConfiguracao::AmbienteEncerrado);
    view.TimerExecutarTimer();
    EXPECT_FALSE(Principal().ButtonAnterior->isEnabled());
    EXPECT_FALSE(Principal().ButtonProximo->isEnabled());
    EXPECT_FALSE(Principal().ButtonFechar->isEnabled());
    EXPECT_TRUE(view.Executando());
    // The statuses and the end come through the window's event loop.
    ASSERT_TRUE(fim.wait(60000));
    ASSERT_GE(status.size(), 1);
    EXPECT_EQ(status.at(0).at(0).toString(), QStringLiteral("Criando diretórios..."));
    EXPECT_FALSE(fim.at(0).at(0).toBool());
    EXPECT_EQ(Principal().FEtapa, E::eiEtapa6_Feedback);
    EXPECT_TRUE(Principal().ButtonFechar->isEnabled());
}

TEST_F(EtapaConfiguracao, EscapeDoesNothingWhileItWorks)
{
    auto& view = Abrir();
    QSignalSpy fim(&view, &TViewEtapaConfiguracao::AmbienteEncerrado);
    view.TimerExecutarTimer();
    QTest::keyClick(&Principal(), Qt::Key_Escape);
    EXPECT_TRUE(Mensagens().Textos().isEmpty());
    ASSERT_TRUE(fim.wait(60000));
}

TEST_F(EtapaConfiguracao, ClosingWhileItWorksAsksThenStopsTheEngine)
{
    auto& view = Abrir();
    QPointer<TViewEtapaConfiguracao> guarda(&view);
    QSignalSpy fim(&view, &TViewEtapaConfiguracao::AmbienteEncerrado);
    view.TimerExecutarTimer();
    Mensagens().ProximaResposta(true);
    Principal().close();
    EXPECT_EQ(Mensagens().Textos(), QStringList{QStringLiteral("Quer realmente finalizar o assistente?")});
    ASSERT_EQ(fim.size(), 1);  // the close waited for the engine's end
    EXPECT_TRUE(fim.at(0).at(0).toBool());
    ASSERT_FALSE(guarda.isNull());
    EXPECT_FALSE(guarda->Executando());
    EXPECT_EQ(Principal().FEtapa, E::eiEtapa5_Configuracao);
    EXPECT_FALSE(Principal().isVisible());
}

TEST_F(EtapaConfiguracao, ClosingAnsweredNoKeepsWorking)
{
    auto& view = Abrir();
    QSignalSpy fim(&view, &TViewEtapaConfiguracao::AmbienteEncerrado);
    view.TimerExecutarTimer();
    Mensagens().ProximaResposta(false);
    Principal().close();
    EXPECT_TRUE(Principal().isVisible());
    ASSERT_TRUE(fim.wait(60000));
    EXPECT_EQ(Principal().FEtapa, E::eiEtapa6_Feedback);
}

TEST_F(EtapaConfiguracao, DestroyingTheWindowWhileItWorksStopsTheEngine)
{
    auto& view = Abrir();
    QSignalSpy fim(&view, &TViewEtapaConfiguracao::AmbienteEncerrado);
    view.TimerExecutarTimer();
    DestruirPrincipal();
    ProcessarExclusoes();
    EXPECT_EQ(fim.size(), 1);
}

TEST_F(EtapaConfiguracao, ViewLetGoWhileItWorksIsDestroyedOnceWithTheWindow)
{
    // The engine's calls reach the view through the window's events, so it is still working
    // when the wizard lets the view go and the window is destroyed: the view's wait must not
    // deliver the deletion left pending for it.
    auto& view = Abrir();
    QSignalSpy fim(&view, &TViewEtapaConfiguracao::AmbienteEncerrado);
    int destruicoes = 0;
    QObject::connect(&view, &QObject::destroyed, [&destruicoes] { ++destruicoes; });
    view.TimerExecutarTimer();
    IrPara(E::eiInicial);
    DestruirPrincipal();
    EXPECT_EQ(destruicoes, 1);
    EXPECT_EQ(fim.size(), 1);
}

}  // namespace
