// The wizard's driver: the footer on every step, the forward and back moves and what each
// keeps, the side moves, closing, Escape, and the report of an error that escapes a step.
#include "GuiTestSupport.h"

#include "Helper.SistemaOperacionalObsoleto.h"
#include "View.ErrosInstalacao.h"
#include "View.Etapa.Autenticacao.h"
#include "View.Etapa.Feedback.h"
#include "View.Etapa.InformacoesAdicionais.h"
#include "View.Etapa.Inicial.h"
#include "View.Etapa.SelUsuario.h"
#include "View.LabelClicavel.h"
#include "View.RadioGroup.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using Types::Instalador::TTipoTerminal;

namespace {

using E = TEtapaInstalacao;

class Assistente : public TesteGui {
protected:
    // A drive of the fake workstation whose root is a folder of the test.
    QString Unidade(QChar Letra, platform::DriveKind Tipo = platform::DriveKind::Fixed)
    {
        const QString raiz = FTemp.filePath(QString(Letra)) + QLatin1Char('/');
        QDir().mkpath(raiz);
        Fake().drives.append({Letra, Tipo, raiz});
        return raiz;
    }

    bool Visivel(const QWidget* Widget) { return Widget->isVisibleTo(&Principal()); }
};

struct TRodape {
    E Etapa;
    bool Anterior;
    bool Proximo;
    bool Logo;
    const char* Titulo;
};

TEST_F(Assistente, StartsOnTheInitialStep)
{
    auto& janela = CriarPrincipal();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Assistente de instalação"));
    EXPECT_EQ(janela.FEtapa, E::eiInicial);
    ASSERT_NE(ViewAtual<TViewEtapaInicial>(janela), nullptr);
    EXPECT_EQ(janela.LabelTitulo->text(), QStringLiteral("Olá, seja bem-vindo ao assistente de instalação de terminais"));
    EXPECT_TRUE(Visivel(janela.ImageLogo));
    EXPECT_FALSE(Visivel(janela.ButtonAnterior));
    EXPECT_TRUE(Visivel(janela.ButtonProximo));
    EXPECT_FALSE(janela.ButtonProximo->isEnabled());
    EXPECT_EQ(janela.ButtonProximo->text(), QStringLiteral("  Próximo passo"));
    EXPECT_EQ(janela.ButtonAnterior->text(), QStringLiteral("Passo anterior"));
    EXPECT_EQ(janela.ButtonFechar->text(), QStringLiteral("Fechar"));
    EXPECT_TRUE(janela.ButtonFechar->isEnabled());
}

TEST_F(Assistente, FooterAndTitleOfEveryStep)
{
    const TRodape casos[] = {
        {E::eiInicial, false, true, true, "Olá, seja bem-vindo ao assistente de instalação de terminais"},
        {E::eiEtapa1_Servidores, true, true, false, "Passo 1 de 6 - Selecione o servidor"},
        {E::eiEtapa2_SelUsuario, true, true, false, "Passo 2 de 6 - Selecione o Tipo de Usuário"},
        {E::eiEtapa3_Autenticacao, true, true, false, "Passo 3 de 6 - Usuário responsável pela instalação"},
        {E::eiEtapa4_InformacoesAdicionais, true, true, false, "Passo 4 de 6 - Informações adicionais"},
        {E::eiEtapa5_Configuracao, true, true, false, "Passo 5 de 6 - Criando e configurando o terminal"},
        {E::eiEtapa6_Feedback, false, false, false, "Passo 6 de 6 - Conclusão"},
    };
    auto& janela = CriarPrincipal();
    janela.FModo = TModoInstalacao::miAutomatico;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Titulo);
        IrPara(caso.Etapa);
        EXPECT_EQ(Visivel(janela.ButtonAnterior), caso.Anterior);
        EXPECT_EQ(Visivel(janela.ButtonProximo), caso.Proximo);
        EXPECT_EQ(Visivel(janela.ImageLogo), caso.Logo);
        EXPECT_TRUE(Visivel(janela.ButtonFechar));
        EXPECT_EQ(janela.LabelTitulo->text(), QString::fromUtf8(caso.Titulo));
    }
}

TEST_F(Assistente, ForwardMovesKeepWhatEachStepProduced)
{
    const QString raiz = Unidade(QLatin1Char('C'));
    QDir().mkpath(raiz + QStringLiteral("SistemaVOQ"));
    auto& janela = CriarPrincipal();

    ViewAtual<TViewEtapaInicial>(janela)->LabelAutomatico->Click();
    ASSERT_TRUE(janela.ButtonProximo->isEnabled());
    janela.ButtonProximo->click();
    EXPECT_EQ(janela.FEtapa, E::eiEtapa1_Servidores);
    EXPECT_EQ(janela.FModo, TModoInstalacao::miAutomatico);
    ASSERT_EQ(CriadosAutomatico, 1);
    EXPECT_TRUE(Automatico->OnTerminate()) << "the automatic step reports the end of its search";
    EXPECT_FALSE(janela.ButtonProximo->isEnabled()) << "no step declares itself ready to continue";

    Automatico->ServidorSelecionado = ServidorExemplo();
    janela.ButtonProximo->setEnabled(true);
    janela.ButtonProximo->click();
    EXPECT_EQ(janela.FEtapa, E::eiEtapa2_SelUsuario);
    EXPECT_EQ(janela.FServidor, ServidorExemplo());
    EXPECT_TRUE(janela.ButtonProximo->isEnabled()) << "the user-type step enables it when shown";

    ViewAtual<TViewEtapaSelTipoUsuario>(janela)->rgTipoUsuario->Item(1)->click();
    janela.ButtonProximo->click();
    EXPECT_EQ(janela.FEtapa, E::eiEtapa3_Autenticacao);
    EXPECT_EQ(janela.TipoUsuario(), 1);
    ASSERT_NE(ViewAtual<TViewEtapaAutenticacao>(janela), nullptr);
    EXPECT_EQ(ViewAtual<TViewEtapaAutenticacao>(janela)->TipoUsuario(), 1);
    EXPECT_EQ(janela.LabelTitulo->text(), QStringLiteral("Passo 3 de 6 - Senha do dia para a instalação"));
    EXPECT_FALSE(janela.ButtonProximo->isEnabled());

    // Step 3 needs the server; the rest of the road starts at step 4.
    janela.FErros = {{QStringLiteral("antiga"), QStringLiteral("falha"), QString()}};
    IrPara(E::eiEtapa4_InformacoesAdicionais);
    janela.ButtonProximo->click();
    EXPECT_EQ(janela.FEtapa, E::eiEtapa5_Configuracao);
    EXPECT_EQ(janela.FAtalhos, TAtalhos::All());
    EXPECT_EQ(janela.FLocal, PastaSistemaEm(raiz));
    EXPECT_TRUE(janela.FErros.isEmpty()) << "the failures of an earlier attempt are dropped";
    ASSERT_EQ(CriadosConfiguracao, 1);
    EXPECT_TRUE(Configuracao->OnTerminate());

    // The environment step ends by itself.
    janela.FErros.append({QStringLiteral("Erro"), QStringLiteral("Motivo"), QString()});
    janela.ButtonFechar->setEnabled(true);
    janela.ButtonProximoClick(nullptr);
    EXPECT_EQ(janela.FEtapa, E::eiEtapa6_Feedback);
    auto* conclusao = ViewAtual<TViewEtapaConclusao>(janela);
    ASSERT_NE(conclusao, nullptr);
    EXPECT_TRUE(conclusao->PanelFalha->isVisibleTo(conclusao));
}

TEST_F(Assistente, BackMoves)
{
    const std::pair<E, E> casos[] = {
        {E::eiInicial, E::eiInicial},
        {E::eiEtapa1_Servidores, E::eiInicial},
        {E::eiEtapa2_SelUsuario, E::eiEtapa1_Servidores},
        {E::eiEtapa3_Autenticacao, E::eiEtapa2_SelUsuario},
        {E::eiEtapa4_InformacoesAdicionais, E::eiEtapa3_Autenticacao},
        {E::eiEtapa5_Configuracao, E::eiEtapa4_InformacoesAdicionais},
        {E::eiEtapa6_Feedback, E::eiInicial},
    };
    auto& janela = CriarPrincipal();
    for (const auto& [de, para] : casos) {
        SCOPED_TRACE(static_cast<int>(de));
        IrPara(de);
        janela.ButtonAnteriorClick(janela.ButtonAnterior);
        EXPECT_EQ(janela.FEtapa, para);
        ASSERT_NE(janela.View(), nullptr);
    }
}

TEST_F(Assistente, BackToStepOneBuildsItAgainWithoutServer)
{
    auto& janela = CriarPrincipal();
    janela.FModo = TModoInstalacao::miAutomatico;
    janela.FServidor = ServidorExemplo();
    janela.FUsuario = {5, QStringLiteral("Sem Senha"), QString(), false};
    IrPara(E::eiEtapa2_SelUsuario);
    janela.ButtonAnterior->click();
    EXPECT_EQ(janela.FEtapa, E::eiEtapa1_Servidores);
    EXPECT_EQ(CriadosAutomatico, 1);
    EXPECT_EQ(janela.FServidor, TServidor{});
    EXPECT_EQ(janela.FUsuario.ID, 5) << "the rest of the state is kept";
}

TEST_F(Assistente, StepOverridesTheBackMoveOrAbortsIt)
{
    auto& janela = CriarPrincipal();
    janela.FModo = TModoInstalacao::miAutomatico;
    IrPara(E::eiEtapa1_Servidores);
    QPointer<TViewEtapaTeste> view = Automatico;

    QObject* remetente = nullptr;
    view->Anterior = [&](QObject* Sender) { remetente = Sender; };
    janela.ButtonAnterior->click();
    EXPECT_EQ(remetente, janela.ButtonAnterior);
    EXPECT_EQ(janela.FEtapa, E::eiEtapa1_Servidores);
    EXPECT_EQ(janela.View(), view.data());

    view->Anterior = [](QObject*) { Abort(); };
    janela.ButtonAnterior->click();
    EXPECT_EQ(janela.FEtapa, E::eiEtapa1_Servidores);
    EXPECT_EQ(janela.View(), view.data());
    EXPECT_TRUE(Mensagens().Exibidas().isEmpty()) << "an abort is silent";
}

TEST_F(Assistente, StepOverridesTheForwardMove)
{
    auto& janela = CriarPrincipal();
    janela.FModo = TModoInstalacao::miAutomatico;
    IrPara(E::eiEtapa1_Servidores);
    QObject* remetente = &janela;
    Automatico->Proximo = [&](QObject* Sender) { remetente = Sender; };
    Automatico->Continua = true;
    janela.ButtonProximoClick(nullptr);
    EXPECT_EQ(remetente, nullptr);
    EXPECT_EQ(janela.FEtapa, E::eiEtapa1_Servidores);
    EXPECT_TRUE(janela.ButtonProximo->isEnabled()) << "follows CanContinue";
}

TEST_F(Assistente, NextWithoutAModeShowsTheMessageAndStays)
{
    auto& janela = CriarPrincipal();
    // Possible on coming back to the initial step: the button kept its state.
    janela.ButtonProximo->setEnabled(true);
    janela.ButtonProximo->click();
    EXPECT_EQ(janela.FEtapa, E::eiInicial);
    EXPECT_EQ(CriadosAutomatico + CriadosAvancado, 0);
    EXPECT_EQ(Mensagens().Exibidas(),
              (QList<TMensagemExibida>{{TTipoMensagem::tmInfo, QStringLiteral("Selecione o tipo de instalação para continuar.")}}));
}

TEST_F(Assistente, ErrorEscapingAStepIsShownAndTheStepStays)
{
    auto& janela = CriarPrincipal();
    janela.FModo = TModoInstalacao::miAvancado;
    IrPara(E::eiEtapa1_Servidores);
    Avancado->AoProsseguir = []() -> bool { throw EInstalador(QStringLiteral("Servidor indisponível")); };
    janela.ButtonProximo->setEnabled(true);
    janela.ButtonProximo->click();
    EXPECT_EQ(janela.FEtapa, E::eiEtapa1_Servidores);
    EXPECT_EQ(Mensagens().Exibidas(),
              (QList<TMensagemExibida>{{TTipoMensagem::tmError, QStringLiteral("Servidor indisponível")}}));
}

TEST_F(Assistente, ClosingAnsweredNoChangesNothing)
{
    auto& janela = CriarPrincipal();
    janela.FModo = TModoInstalacao::miAutomatico;
    IrPara(E::eiEtapa1_Servidores);
    janela.ButtonProximo->setEnabled(true);
    bool encerrado = false;
    Automatico->AoEncerrar = [&](QObject*) { encerrado = true; };
    Mensagens().ProximaResposta(false);
    janela.ButtonFechar->click();
    EXPECT_EQ(Mensagens().Exibidas(),
              (QList<TMensagemExibida>{{TTipoMensagem::tmConfirm, QStringLiteral("Quer realmente finalizar o assistente?"), true}}));
    EXPECT_TRUE(janela.isVisible());
    EXPECT_FALSE(encerrado);
    EXPECT_TRUE(janela.ButtonProximo->isEnabled());
    EXPECT_TRUE(janela.ButtonAnterior->isEnabled());
    EXPECT_TRUE(janela.ButtonFechar->isEnabled());
}

TEST_F(Assistente, ClosingAnsweredYesEndsTheStepFirst)
{
    auto& janela = CriarPrincipal();
    janela.FModo = TModoInstalacao::miAutomatico;
    IrPara(E::eiEtapa1_Servidores);
    QObject* remetente = nullptr;
    bool botoesDesabilitados = false;
    Automatico->AoEncerrar = [&](QObject* Sender) {
        remetente = Sender;
        botoesDesabilitados = !janela.ButtonFechar->isEnabled() && !janela.ButtonProximo->isEnabled() &&
                              !janela.ButtonAnterior->isEnabled();
    };
    Mensagens().ProximaResposta(true);
    // The title-bar button asks the same.
    EXPECT_TRUE(janela.close());
    EXPECT_EQ(remetente, Automatico.data());
    EXPECT_TRUE(botoesDesabilitados);
    EXPECT_FALSE(janela.isVisible());
}

TEST_F(Assistente, EscapePressesCloseOnlyWhileItIsEnabled)
{
    auto& janela = CriarPrincipal();
    Mensagens().ProximaResposta(false);
    QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : &janela;
    QTest::keyClick(foco, Qt::Key_Escape);
    EXPECT_EQ(Mensagens().Textos(), QStringList{QStringLiteral("Quer realmente finalizar o assistente?")});

    Mensagens().LimparExibidas();
    janela.ButtonFechar->setEnabled(false);
    QTest::keyClick(&janela, Qt::Key_Escape);
    EXPECT_TRUE(Mensagens().Exibidas().isEmpty());
    EXPECT_TRUE(janela.isVisible());
}

TEST_F(Assistente, ManualEntryReplacesTheAutomaticStep)
{
    auto& janela = CriarPrincipal();
    janela.FModo = TModoInstalacao::miAutomatico;
    IrPara(E::eiEtapa1_Servidores);
    QPointer<TViewEtapaTeste> automatico = Automatico;

    automatico->AoProsseguir = [] { return false; };
    janela.SolicitarEntradaManual();
    EXPECT_EQ(janela.FModo, TModoInstalacao::miAutomatico) << "the step refused";
    EXPECT_EQ(CriadosAvancado, 0);

    automatico->AoProsseguir = [] { return true; };
    janela.ButtonProximo->setEnabled(true);
    // Asked from a handler of the automatic view: that view must outlive the handler.
    automatico->Proximo = [&](QObject*) {
        janela.SolicitarEntradaManual();
        EXPECT_FALSE(automatico.isNull());
        EXPECT_FALSE(automatico->isVisible());
    };
    janela.ButtonProximo->click();
    EXPECT_EQ(janela.FModo, TModoInstalacao::miAvancado);
    EXPECT_EQ(janela.FEtapa, E::eiEtapa1_Servidores);
    ASSERT_EQ(CriadosAvancado, 1);
    EXPECT_EQ(janela.View(), Avancado.data());
    EXPECT_EQ(janela.LabelTitulo->text(), QStringLiteral("Passo 1 de 5 - Informe os dados do servidor"));
    EXPECT_FALSE(janela.ButtonProximo->isEnabled());
    ProcessarExclusoes();
    EXPECT_TRUE(automatico.isNull());

    TServidor manual = ServidorExemplo();
    manual.IP = QStringLiteral("10.0.0.2:3307");
    Avancado->ServidorSelecionado = manual;
    janela.ButtonProximo->setEnabled(true);
    janela.ButtonProximo->click();
    EXPECT_EQ(janela.FEtapa, E::eiEtapa2_SelUsuario);
    EXPECT_EQ(janela.FServidor, manual);
}

TEST_F(Assistente, RetryGoesBackToTheInstallLocationKeepingServerAndUser)
{
    const QString raizC = Unidade(QLatin1Char('C'));
    const QString raizE = Unidade(QLatin1Char('E'));
    auto& janela = CriarPrincipal();
    janela.FServidor = ServidorExemplo();
    janela.FUsuario = {2, QStringLiteral("João Caixa"), QStringLiteral("caixa123"), false};
    janela.FAtalhos = TAtalhos::All();
    janela.FLocal = raizE + QStringLiteral("SistemaVOQ/");
    janela.FErros = {{QStringLiteral("Erro ao registrar a DLL midas.dll"), QStringLiteral("Motivo"), QString()}};
    IrPara(E::eiEtapa6_Feedback);
    // As the environment step leaves it.
    janela.ButtonAnterior->setEnabled(false);

    ViewAtual<TViewEtapaConclusao>(janela)->ButtonTentarNovamente->click();
    EXPECT_EQ(janela.FEtapa, E::eiEtapa4_InformacoesAdicionais);
    auto* local = ViewAtual<TViewEtapaInfoAdicional>(janela);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->ComboLocal->currentText(), raizE) << "the previous drive is preselected";
    EXPECT_TRUE(Visivel(janela.ButtonAnterior));
    EXPECT_TRUE(janela.ButtonAnterior->isEnabled());
    EXPECT_TRUE(janela.ButtonProximo->isEnabled()) << "a drive is selected: the user can go on at once";
    EXPECT_EQ(janela.FServidor, ServidorExemplo());
    EXPECT_EQ(janela.FUsuario.Nome, QStringLiteral("João Caixa"));
    EXPECT_EQ(janela.FErros.size(), 1) << "dropped only when the user leaves step 4 again";
}

TEST_F(Assistente, FailureDetailsAndBackShowTheSameConclusion)
{
    auto& janela = CriarPrincipal();
    janela.FServidor = ServidorExemplo();
    janela.FUsuario = {1, QStringLiteral("Maria Gerente"), QString(), false};
    janela.FAtalhos = TAtalhos::All();
    for (int i = 0; i < 3; ++i)
        janela.FErros.append({QStringLiteral("Erro %1").arg(i), QStringLiteral("Motivo %1").arg(i), QString()});
    IrPara(E::eiEtapa6_Feedback);
    const auto textos = [](const TViewEtapaConclusao* v) {
        return QStringList{v->LabelTipoTerminal->text(), v->LabelUsuarioResponsavel->text(),
                           v->PanelFalha->isVisibleTo(v) ? QStringLiteral("falha") : QStringLiteral("sucesso")};
    };
    const QStringList primeira = textos(ViewAtual<TViewEtapaConclusao>(janela));

    ViewAtual<TViewEtapaConclusao>(janela)->LabelDetalhes->Click();
    auto* erros = ViewAtual<TViewErrosInstalacao>(janela);
    ASSERT_NE(erros, nullptr);
    EXPECT_EQ(erros->Paineis().size(), 3);
    EXPECT_EQ(janela.LabelTitulo->text(), QStringLiteral("Falhas ocorridas durante a instalação"));
    EXPECT_EQ(janela.FEtapa, E::eiEtapa6_Feedback);
    EXPECT_FALSE(Visivel(janela.ButtonAnterior));
    EXPECT_FALSE(Visivel(janela.ButtonProximo));

    erros->ButtonVoltar->click();
    ASSERT_NE(ViewAtual<TViewEtapaConclusao>(janela), nullptr);
    EXPECT_EQ(textos(ViewAtual<TViewEtapaConclusao>(janela)), primeira);
    EXPECT_EQ(janela.LabelTitulo->text(), QStringLiteral("Passo 6 de 6 - Conclusão"));

    ViewAtual<TViewEtapaConclusao>(janela)->LabelDetalhes->Click();
    ASSERT_NE(ViewAtual<TViewErrosInstalacao>(janela), nullptr);
    EXPECT_EQ(ViewAtual<TViewErrosInstalacao>(janela)->Paineis().size(), 3);
}

TEST_F(Assistente, StepThatWorksWhenShownGetsItsTerminationBound)
{
    auto& janela = CriarPrincipal();
    janela.FModo = TModoInstalacao::miAvancado;
    janela.Fabricas.ServidoresAvancado = [this](QWidget* AOwner) {
        Avancado = new TViewEtapaTeste(AOwner, QStringLiteral("Passo 1 de 5 - Informe os dados do servidor"));
        Avancado->Processa = true;
        return Avancado.data();
    };
    IrPara(E::eiEtapa1_Servidores);
    ASSERT_TRUE(Avancado->OnTerminate());
    Avancado->Terminar();
    EXPECT_EQ(janela.FEtapa, E::eiEtapa1_Servidores) << "the driver takes no action";
}

TEST_F(Assistente, DestroyingTheWindowCancelsTheStepShown)
{
    auto& janela = CriarPrincipal();
    janela.FModo = TModoInstalacao::miAutomatico;
    IrPara(E::eiEtapa1_Servidores);
    int cancelamentos = 0;
    Automatico->AoCancelar = [&] { ++cancelamentos; };
    QPointer<TViewEtapaTeste> view = Automatico;
    DestruirPrincipal();
    EXPECT_EQ(cancelamentos, 1);
    EXPECT_TRUE(view.isNull());
}

TEST(PrincipalVersao, RefusedWindowsShowsTheRefusalAndBuildsNoStep)
{
    ScopedPlatform plataforma(std::make_unique<FakePlatform>());
    plataforma.get<FakePlatform>().version = {2, 5, 1};
    QStringList exibidas;
    TSistemaOperacionalObsoletoHelper::SetExibirHook([&](const QString& m) {
        exibidas << m;
        return false;
    });
    {
        TViewPrincipal janela;
        EXPECT_FALSE(janela.VersaoAceita());
        EXPECT_EQ(janela.View(), nullptr);
    }
    TSistemaOperacionalObsoletoHelper::SetExibirHook({});
    EXPECT_EQ(exibidas, QStringList{QStringLiteral("Não será possível prosseguir com a instalação neste computador. "
                                                   "O instalador de terminais não é compatível com Windows XP.")});
}

}  // namespace
