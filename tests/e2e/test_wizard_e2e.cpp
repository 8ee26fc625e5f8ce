// The whole wizard, window by window, as a user goes through it: the server typed by hand or
// found by the automatic search of the sandbox's loopback network, the user type, a shop
// user's login, drive C, the terminal built by the real set-up engine and the conclusion;
// and a failed build, its failure list and the new attempt that succeeds.
#include "InstalacaoE2eSupport.h"
#include "WizardE2eSupport.h"

#include "../db/ServerTestSupport.h"

#include "View.ErrosInstalacao.h"
#include "View.Etapa.Feedback.h"
#include "View.Etapa.InformacoesAdicionais.h"
#include "View.Etapa.Servidores.Automatico.h"
#include "View.Etapa.Servidores.Avancado.h"
#include "View.LabelClicavel.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace e2e;
using E = TEtapaInstalacao;

// What the conclusion says after a build without failures by João Caixa.
void ConferirSucesso(const TViewEtapaConclusao& view)
{
    EXPECT_TRUE(view.PanelSucesso->isVisibleTo(&view));
    EXPECT_FALSE(view.PanelFalha->isVisibleTo(&view));
    // The cash-register kind was set up: its own text instead of the plain success line.
    EXPECT_TRUE(view.PanelCaixa->isVisibleTo(&view));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("LabelCaixa1"))->text(),
              QStringLiteral("Caixa pré-instalado com sucesso, entre em contato com nosso suporte para término da instalação"));
    EXPECT_EQ(view.LabelTipoTerminal->text(), QStringLiteral("Terminal do tipo: Caixa, Balcão, Retaguarda"));
    EXPECT_EQ(view.LabelUsuarioResponsavel->text(), QStringLiteral("Usuário responsável pela instalação: 2 - João Caixa"));
}

class WizardInstall : public WizardE2e {
protected:
    void SetUp() override { REQUIRE_TESTDB(); }

    // The manual road from the server typed by hand to the conclusion, João Caixa on drive C.
    void InstalarManualmente(const QString& schema)
    {
        ASSERT_NO_FATAL_FAILURE(EscolherModo(TModoInstalacao::miAvancado));
        ASSERT_NO_FATAL_FAILURE(PesquisarManual(TestDatabase::Servidor()));
        ASSERT_NO_FATAL_FAILURE(
            SelecionarServidor(Atual<TViewEtapaServidoresAvancado>()->ScrollServidores, schema, TestDatabase::Servidor()));
        ASSERT_NO_FATAL_FAILURE(ConfirmarTipoUsuario());
        EXPECT_EQ(Janela().FServidor.Database, schema);
        EXPECT_EQ(Janela().FServidor.Filial.Nome, QStringLiteral("Loja Centro"));
        ASSERT_NO_FATAL_FAILURE(Autenticar(QStringLiteral("2"), QStringLiteral("caixa123")));
        ASSERT_NO_FATAL_FAILURE(ConfirmarLocalNoDriveC());
        ASSERT_NO_FATAL_FAILURE(AguardarConclusao());
    }
};

TEST_F(WizardInstall, ManualServerEntryInstallsTheTerminal)
{
    const auto loja = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));
    ASSERT_NO_FATAL_FAILURE(AbrirAssistente());
    ASSERT_NO_FATAL_FAILURE(InstalarManualmente(loja->Name()));

    EXPECT_TRUE(Janela().FErros.isEmpty());
    ConferirSucesso(*Atual<TViewEtapaConclusao>());
    EXPECT_EQ(Mensagens().Textos(), QStringList{QStringLiteral("O diretório informado não existe, deseja criá-lo?")})
        << "no box after the folder's";
    ConferirInstalacao(Estacao(), QStringLiteral("C"), loja->Param(), 2, QStringLiteral("João Caixa"));
}

// The workstation is 127.78.N.1/30, so the scan probes 127.78.N.1 and 127.78.N.2 only, and a
// server of the test's own answers on the second, as in the unattended scan's test
// (test_list_servers_e2e), whose 127.77 network it leaves alone so that both may run at once.
// Being the test's own, its loja_centro may be written.
TEST_F(WizardInstall, AutomaticSearchOfTheSandboxNetworkInstallsTheTerminal)
{
    const QString rede = QStringLiteral("127.78.%1.").arg(TestDatabase::Port() % 250 + 1);
    servertest::ThrowawayServer servidor(rede + QLatin1Char('2'), 3306);
    ASSERT_TRUE(servidor.Start()) << servidor.Error().toStdString();
    ASSERT_NO_FATAL_FAILURE(AbrirAssistente((rede + QLatin1Char('1')).toLatin1(), "255.255.255.252"));
    ASSERT_NO_FATAL_FAILURE(EscolherModo(TModoInstalacao::miAutomatico));
    ASSERT_NO_FATAL_FAILURE(AguardarBuscaAutomatica());
    for (const TServidor& s : Atual<TViewEtapaServidoresAutomatico>()->Servidores())
        EXPECT_TRUE(s.IP.startsWith(rede + QLatin1Char('2'))) << "found outside the sandbox's network: " << s.IP.toStdString();
    ASSERT_NO_FATAL_FAILURE(SelecionarServidor(Atual<TViewEtapaServidoresAutomatico>()->ScrollServidores,
                                               QStringLiteral("loja_centro")));
    ASSERT_NO_FATAL_FAILURE(ConfirmarTipoUsuario());
    const TServidor escolhido = Janela().FServidor;
    EXPECT_TRUE(escolhido.IP.startsWith(rede + QLatin1Char('2'))) << escolhido.IP.toStdString();
    ASSERT_NO_FATAL_FAILURE(Autenticar(QStringLiteral("2"), QStringLiteral("caixa123")));
    ASSERT_NO_FATAL_FAILURE(ConfirmarLocalNoDriveC());
    ASSERT_NO_FATAL_FAILURE(AguardarConclusao());

    EXPECT_TRUE(Janela().FErros.isEmpty());
    ConferirSucesso(*Atual<TViewEtapaConclusao>());
    ConferirInstalacao(Estacao(), QStringLiteral("C"),
                       TConnectionParam::Get(servidor.Host(), QStringLiteral("loja_centro"), TestDatabase::RootUser(),
                                             TestDatabase::RootPassword()),
                       2, QStringLiteral("João Caixa"));
}

// A folder where the video shortcut must go makes the build fail, as in the unattended run;
// the conclusion lists the failure, and the new attempt, with the folder gone, succeeds.
TEST_F(WizardInstall, FailedBuildIsRetriedFromTheConclusion)
{
    const auto loja = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));
    ASSERT_NO_FATAL_FAILURE(AbrirAssistente());
    const QString obstaculo = Estacao().Caminho(QStringLiteral("Desktop/Vesk Farma Voq - YouTube.URL"));
    ASSERT_TRUE(QDir().mkpath(obstaculo));
    ASSERT_NO_FATAL_FAILURE(InstalarManualmente(loja->Name()));

    // The failure, its details and back.
    ASSERT_FALSE(Janela().FErros.isEmpty());
    auto* conclusao = Atual<TViewEtapaConclusao>();
    EXPECT_TRUE(conclusao->PanelFalha->isVisibleTo(conclusao));
    EXPECT_FALSE(conclusao->PanelSucesso->isVisibleTo(conclusao));
    EXPECT_EQ(conclusao->findChild<QLabel*>(QStringLiteral("LabelFalha"))->text(),
              QStringLiteral("Problemas ao instalar o terminal,"));
    conclusao->LabelDetalhes->Click();
    auto* erros = Atual<TViewErrosInstalacao>();
    ASSERT_NE(erros, nullptr);
    EXPECT_EQ(erros->Paineis().size(), Janela().FErros.size());
    for (int i = 0; i < erros->Paineis().size(); ++i) {
        QStringList textos;
        for (const QLabel* label : erros->Paineis().at(i)->findChildren<QLabel*>())
            textos << label->text();
        EXPECT_TRUE(textos.contains(Janela().FErros.at(i).Titulo)) << textos.join(QLatin1Char('|')).toStdString();
    }
    erros->ButtonVoltar->click();
    conclusao = Atual<TViewEtapaConclusao>();
    ASSERT_NE(conclusao, nullptr);

    // The new attempt starts again from the install location, which keeps drive C.
    conclusao->ButtonTentarNovamente->click();
    ASSERT_EQ(Janela().FEtapa, E::eiEtapa4_InformacoesAdicionais);
    ASSERT_NE(Atual<TViewEtapaInfoAdicional>(), nullptr);
    EXPECT_TRUE(Janela().ButtonAnterior->isEnabled());
    ASSERT_TRUE(QDir(obstaculo).removeRecursively());
    ASSERT_NO_FATAL_FAILURE(ConfirmarLocalNoDriveC());
    EXPECT_TRUE(Janela().FErros.isEmpty()) << "the failures of the first attempt are dropped";
    ASSERT_NO_FATAL_FAILURE(AguardarConclusao());

    EXPECT_TRUE(Janela().FErros.isEmpty());
    ConferirSucesso(*Atual<TViewEtapaConclusao>());
    EXPECT_EQ(Estacao().Desktop(), KAtalhos);
    EXPECT_EQ(Arvore(Estacao().Caminho(QStringLiteral("drives/C/SistemaVOQ"))), ArquivosDoTerminal());
    EXPECT_EQ(Contar(loja->Name(), QStringLiteral("SELECT COUNT(*) FROM identificacao_terminais WHERE mac_address = "
                                                   "'00155D0A1B2C' AND pc_name = 'CAIXA07'")),
              1)
        << "the second attempt keeps the one terminal row";
    EXPECT_EQ(Contar(loja->Name(), QStringLiteral("SELECT COUNT(*) FROM instalador_terminal_log")), 2)
        << "one log row per attempt";
}

}  // namespace
