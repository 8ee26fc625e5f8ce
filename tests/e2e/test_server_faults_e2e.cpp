// A server that stops answering (frozen with SIGSTOP: a hung server, a pulled cable, a dead
// switch) while the installer waits for it, seen from the outside: the unattended run and
// the wizard's windows end their work and say what failed, instead of waiting for ever. Each
// test has a server of its own; it is frozen while the installer waits inside it for a table
// that the test holds locked, so that the moment is known without any timing.
#include "InstalacaoE2eSupport.h"
#include "WizardE2eSupport.h"

#include "../db/FaultTestSupport.h"

#include "View.ErrosInstalacao.h"
#include "View.Etapa.Autenticacao.h"
#include "View.Etapa.Feedback.h"
#include "View.Etapa.Servidores.Avancado.h"
#include "View.LabelClicavel.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <thread>

namespace {

using namespace e2e;
using E = TEtapaInstalacao;

const QString KCopiarSistema = QStringLiteral("Erro ao copiar os arquivos do sistema");

// The package download waits for its first part when the server stops answering: the copy
// fails, the rest of the run goes on, and the run ends with exit code 1 and the failure
// printed. No file of the package and no temporary folder is left.
TEST(UnattendedFaults, ServerFrozenMidDownloadEndsWithTheFailurePrinted)
{
    faulttest::ServidorProprio servidor;
    ASSERT_TRUE(servidor.Start()) << servidor.Error().toStdString();
    const faulttest::TabelaPresa presa(servidor, QStringLiteral("atualizador"), QStringLiteral("executavel_det"));
    const Estacao estacao;
    QProcess processo;
    Iniciar(processo, estacao,
            {QStringLiteral("--unattended"), QStringLiteral("--server"), servidor.Host(), QStringLiteral("--database"),
             QStringLiteral("loja_centro"), QStringLiteral("--user"), QStringLiteral("2")},
            {{QStringLiteral("INSTALADOR_PASSWORD"), QStringLiteral("caixa123")}});
    ASSERT_TRUE(presa.AguardarEspera()) << Relato(Concluir(processo));
    TResultado r;
    {
        const faulttest::Congelamento congelado(servidor);
        r = Concluir(processo);
    }

    ASSERT_EQ(r.Codigo, 1) << Relato(r);
    EXPECT_TRUE((r.Saida + r.Erros).contains(KCopiarSistema)) << Relato(r);
    EXPECT_EQ(Arvore(estacao.Caminho(QStringLiteral("drives/C/SistemaVOQ"))), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(estacao.Caminho(QStringLiteral("drives/C/SistemaVOQ.Instalador/SistemaVOQ_ret/UpdateTemp"))));
}

class WizardFaults : public WizardE2e {
protected:
    // The wizard on the authentication step, on this server's loja_centro.
    void AteAutenticacao(const faulttest::ServidorProprio& servidor)
    {
        ASSERT_NO_FATAL_FAILURE(AbrirAssistente());
        ASSERT_NO_FATAL_FAILURE(EscolherModo(TModoInstalacao::miAvancado));
        ASSERT_NO_FATAL_FAILURE(PesquisarManual(servidor.Host()));
        ASSERT_NO_FATAL_FAILURE(SelecionarServidor(Atual<TViewEtapaServidoresAvancado>()->ScrollServidores,
                                                   QStringLiteral("loja_centro"), servidor.Host()));
        ASSERT_NO_FATAL_FAILURE(ConfirmarTipoUsuario());
    }

};

// The user's check waits inside the server when it stops answering. The step asks on the
// window's thread, so the test freezes the server from another one. The step shows the
// connection's error and stays where it was, ready for another try.
TEST_F(WizardFaults, ServerFrozenDuringAuthenticationShowsTheErrorOnTheStep)
{
    faulttest::ServidorProprio servidor;
    ASSERT_TRUE(servidor.Start()) << servidor.Error().toStdString();
    ASSERT_NO_FATAL_FAILURE(AteAutenticacao(servidor));
    auto* view = Atual<TViewEtapaAutenticacao>();
    ASSERT_NE(view, nullptr);
    view->EditUsuario->setText(QStringLiteral("2"));
    view->EditSenha->setText(QStringLiteral("caixa123"));
    Mensagens().LimparExibidas();
    const faulttest::TabelaPresa presa(servidor, QStringLiteral("loja_centro"), QStringLiteral("usuario"));
    std::unique_ptr<faulttest::Congelamento> congelado;
    std::thread vigia([&] {
        if (presa.AguardarEspera())
            congelado = std::make_unique<faulttest::Congelamento>(servidor);
    });
    Janela().ButtonProximo->click();
    vigia.join();

    ASSERT_NE(congelado, nullptr) << "the check never reached the server";
    EXPECT_EQ(Janela().FEtapa, E::eiEtapa3_Autenticacao);
    EXPECT_EQ(Atual<TViewEtapaAutenticacao>(), view);
    ASSERT_EQ(Mensagens().Exibidas().size(), 1);
    EXPECT_EQ(Mensagens().Exibidas()[0].Tipo, TTipoMensagem::tmError);
    EXPECT_TRUE(Mensagens().Exibidas()[0].Texto.contains(QStringLiteral("Lost connection")))
        << Mensagens().Exibidas()[0].Texto.toStdString();
    EXPECT_TRUE(Janela().ButtonProximo->isEnabled());
}

// The environment step's download waits for its first part when the server stops answering:
// the step ends by itself, the footer comes back, and the conclusion lists the failure.
TEST_F(WizardFaults, ServerFrozenMidDownloadEndsTheEnvironmentStepWithTheFailureListed)
{
    faulttest::ServidorProprio servidor;
    ASSERT_TRUE(servidor.Start()) << servidor.Error().toStdString();
    ASSERT_NO_FATAL_FAILURE(AteAutenticacao(servidor));
    ASSERT_NO_FATAL_FAILURE(Autenticar(QStringLiteral("2"), QStringLiteral("caixa123")));
    const faulttest::TabelaPresa presa(servidor, QStringLiteral("atualizador"), QStringLiteral("executavel_det"));
    ASSERT_NO_FATAL_FAILURE(ConfirmarLocalNoDriveC());
    ASSERT_TRUE(presa.AguardarEspera());
    {
        const faulttest::Congelamento congelado(servidor);
        ASSERT_NO_FATAL_FAILURE(AguardarConclusao());
    }

    ASSERT_FALSE(Janela().FErros.isEmpty());
    EXPECT_EQ(Janela().FErros.first().Titulo, KCopiarSistema);
    auto* conclusao = Atual<TViewEtapaConclusao>();
    EXPECT_TRUE(conclusao->PanelFalha->isVisibleTo(conclusao));
    EXPECT_FALSE(conclusao->PanelSucesso->isVisibleTo(conclusao));
    conclusao->LabelDetalhes->Click();
    auto* erros = Atual<TViewErrosInstalacao>();
    ASSERT_NE(erros, nullptr);
    ASSERT_EQ(erros->Paineis().size(), Janela().FErros.size());
    QStringList textos;
    for (const QLabel* label : erros->Paineis().first()->findChildren<QLabel*>())
        textos << label->text();
    EXPECT_TRUE(textos.contains(KCopiarSistema)) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Arvore(PastaDriveC()), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(PastaDriveC() + QStringLiteral("../SistemaVOQ.Instalador/SistemaVOQ_ret/UpdateTemp")));
}

}  // namespace
