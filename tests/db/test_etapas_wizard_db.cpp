// The wizard's server steps and environment step against the fixture server, on a workstation
// sandbox: the automatic step scanning an explicit loopback list, the manual step whose
// default credentials are refused and the login dialog, and the environment step's view
// running the whole engine and moving the wizard to the conclusion, with or without failures.
#include "AmbienteDbTestSupport.h"
#include "AoExibir.h"

#include "HangGuard.h"
#include "ServerGate.h"

#include "MensagensRoteiro.h"
#include "View.ErrosInstalacao.h"
#include "View.Etapa.Configuracao.h"
#include "View.Etapa.Feedback.h"
#include "View.Etapa.Servidores.Automatico.h"
#include "View.Etapa.Servidores.Avancado.h"
#include "View.LoginServidor.h"
#include "View.Principal.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using namespace ambientetest;
using E = TEtapaInstalacao;

class EtapasWizardDb : public AmbienteDbTest {
protected:
    void SetUp() override
    {
        AmbienteDbTest::SetUp();
        if (IsSkipped())
            return;
        QApplication::setQuitOnLastWindowClosed(false);
        FMensagens = std::make_shared<TMensagensRoteiro>();
        FAnteriores = Messages::SetHook(FMensagens);
        FJanela = std::make_unique<TViewPrincipal>();
        FJanela->show();
    }
    void TearDown() override
    {
        FJanela.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (FMensagens)
            Messages::SetHook(FAnteriores);
        AmbienteDbTest::TearDown();
    }

    static bool Contem(const TServidores& Servidores, const QString& Database)
    {
        for (const TServidor& s : Servidores)
            if (s.Database == Database)
                return true;
        return false;
    }

    // The automatic server step searching Lista with the fixture's root account.
    TViewEtapaServidoresAutomatico* AbrirAutomatica(const QStringList& Lista)
    {
        FJanela->Fabricas.ServidoresAutomatico = [Lista](QWidget* AOwner) {
            return new TViewEtapaServidoresAutomatico(AOwner, [Lista](const std::shared_ptr<ICancelToken>& Token) {
                return ServerService::GetAll(Lista, TestDatabase::RootUser(), TestDatabase::RootPassword(), Token);
            });
        };
        FJanela->FModo = TModoInstalacao::miAutomatico;
        FJanela->FEtapa = E::eiEtapa1_Servidores;
        FJanela->Atualizar();
        return qobject_cast<TViewEtapaServidoresAutomatico*>(FJanela->View());
    }

    // The environment step with the window's state, not started yet.
    TViewEtapaConfiguracao* AbrirConfiguracao(const TAmbienteParametros& p)
    {
        FJanela->FServidor = p.Servidor;
        FJanela->FUsuario = p.Usuario;
        FJanela->FAtalhos = p.Atalhos;
        FJanela->FLocal = p.Local;
        FJanela->FEtapa = E::eiEtapa5_Configuracao;
        FJanela->Atualizar();
        return qobject_cast<TViewEtapaConfiguracao*>(FJanela->View());
    }

    // The environment step with the window's state, started and run to its end.
    void ExecutarConfiguracao(const TAmbienteParametros& p, QStringList* Status = nullptr)
    {
        auto* view = AbrirConfiguracao(p);
        ASSERT_NE(view, nullptr);
        QSignalSpy status(view, &TViewEtapaConfiguracao::StatusAlterado);
        QSignalSpy fim(view, &TViewEtapaConfiguracao::AmbienteEncerrado);
        view->TimerExecutarTimer();
        EXPECT_FALSE(FJanela->ButtonFechar->isEnabled());
        ASSERT_TRUE(fim.wait(300000));
        for (const auto& argumentos : status)
            if (Status && !argumentos.at(0).toString().isEmpty())
                *Status << argumentos.at(0).toString();
    }

    std::shared_ptr<TMensagensRoteiro> FMensagens;
    std::shared_ptr<IMessagesHook> FAnteriores;
    std::unique_ptr<TViewPrincipal> FJanela;
};

TEST_F(EtapasWizardDb, AutomaticStepListsTheServersOfALoopbackScan)
{
    auto* view = AbrirAutomatica({TestDatabase::Servidor()});
    ASSERT_NE(view, nullptr);
    QSignalSpy resultado(view, &TViewEtapaServidoresAutomatico::ResultadoExibido);
    ASSERT_TRUE(resultado.wait(120000));
    EXPECT_TRUE(Contem(view->Servidores(), QStringLiteral("loja_centro")));
    EXPECT_TRUE(Contem(view->Servidores(), QStringLiteral("escritorio_matriz")));
    EXPECT_EQ(view->LabelQuantidade->text(), QStringLiteral("Foram encontrados ") +
                                                 QString::number(view->Servidores().size()) +
                                                 QStringLiteral(" servidores disponíveis:"));
    EXPECT_EQ(view->Servidor().IP, view->Servidores().first().IP);
    EXPECT_TRUE(FJanela->ButtonProximo->isEnabled());
}

// Hosts that pass the probe and then trickle to every examination: "Passo anterior" answered
// yes cancels the search, and the step goes back as soon as the examinations have abandoned
// their connections. The guard, ten times the second a cancel may take and half the hosts'
// budget, tells a cancel that reached the connections from examinations left to their budget.
TEST_F(EtapasWizardDb, BackDuringTricklingExaminationsEndsTheSearch)
{
    using namespace std::chrono_literals;
    const QStringList enderecos{QStringLiteral("127.0.3.1"), QStringLiteral("127.0.3.2")};
    servertest::ServerGate gate(enderecos, 0, TestDatabase::Host(), TestDatabase::Port());
    ASSERT_TRUE(gate.Unavailable().isEmpty()) << gate.Unavailable().toStdString();
    gate.TrickleHeld(200ms);
    auto* view = AbrirAutomatica(gate.Hosts());
    ASSERT_NE(view, nullptr);
    view->TimerPesquisarTimer();
    ASSERT_TRUE(gate.WaitUntil([&](const servertest::ServerGate::TCounts& c) { return c.Held == enderecos.size(); },
                               120s))
        << "examinations held: " << gate.Counts().Held;

    servertest::HangGuard guarda(10s, [&] { gate.Release(); });
    FMensagens->ProximaResposta(true);
    FJanela->ButtonAnterior->click();
    EXPECT_TRUE(guarda.Ended()) << "the step waited for its examinations until the test let them go";
    EXPECT_EQ(FJanela->FEtapa, E::eiInicial);
}

TEST_F(EtapasWizardDb, ManualStepOffersTheLoginDialogWhenTheDefaultCredentialsAreRefused)
{
    FJanela->FModo = TModoInstalacao::miAvancado;
    FJanela->FEtapa = E::eiEtapa1_Servidores;
    FJanela->Atualizar();
    auto* view = qobject_cast<TViewEtapaServidoresAvancado*>(FJanela->View());
    ASSERT_NE(view, nullptr);
    view->UsuarioPadrao = QStringLiteral("instalador");
    view->SenhaPadrao = QStringLiteral("senha errada");
    view->EditHost->setText(TestDatabase::Servidor());  // host:port, passed on unchanged
    FMensagens->ProximaResposta(true);
    QString servidorDoDialogo;
    AoExibir<TViewLoginServidor>([&](TViewLoginServidor& dialogo) {
        EXPECT_EQ(QApplication::activeModalWidget(), &dialogo);
        servidorDoDialogo = dialogo.lblServidor->text();
        dialogo.edtUsuario->setText(QStringLiteral("instalador"));
        dialogo.edtSenha->setText(QStringLiteral("Instala#2024"));
        dialogo.btnConectar->click();
    });
    view->ButtonPesquisar->click();
    ASSERT_EQ(FMensagens->Exibidas().size(), 1);
    EXPECT_EQ(FMensagens->Exibidas()[0].Tipo, TTipoMensagem::tmConfirm);
    EXPECT_FALSE(FMensagens->Exibidas()[0].DefaultYes);
    EXPECT_EQ(FMensagens->Exibidas()[0].Texto,
              QStringLiteral("Não foi possível conectar a este servidor utilizando-se das credenciais de acesso padrão "
                             "do sistema Vesk VOQ.\r\n\r\nDeseja informar o usuário e senha do servidor de forma manual?"));
    EXPECT_EQ(servidorDoDialogo, TestDatabase::Servidor());
    ASSERT_TRUE(Contem(view->Servidores(), QStringLiteral("loja_centro")));
    for (const TServidor& s : view->Servidores()) {
        EXPECT_EQ(s.Usuario, QStringLiteral("instalador"));
        EXPECT_EQ(s.Senha, QStringLiteral("Instala#2024"));
    }
    const int n = int(view->Servidores().size());
    EXPECT_EQ(view->LabelQuantidade->text(), n == 1 ? QStringLiteral("1 banco de dados encontrado")
                                                    : QString::number(n) + QStringLiteral(" bancos de dados encontrados"));
    EXPECT_FALSE(view->PanelAjuda->isVisibleTo(view));
    EXPECT_EQ(view->Servidor().Database, view->Servidores().first().Database);
    EXPECT_TRUE(FJanela->ButtonProximo->isEnabled());
}

TEST_F(EtapasWizardDb, ManualStepDeclinedLoginShowsNothingFoundSilently)
{
    FJanela->FModo = TModoInstalacao::miAvancado;
    FJanela->FEtapa = E::eiEtapa1_Servidores;
    FJanela->Atualizar();
    auto* view = qobject_cast<TViewEtapaServidoresAvancado*>(FJanela->View());
    ASSERT_NE(view, nullptr);
    view->SenhaPadrao = QStringLiteral("senha errada");
    view->EditHost->setText(TestDatabase::Servidor());
    FMensagens->ProximaResposta(false);
    view->ButtonPesquisar->click();
    EXPECT_EQ(FMensagens->Exibidas().size(), 1);
    EXPECT_TRUE(view->PanelNaoEncontrado->isVisibleTo(view));
    EXPECT_TRUE(view->Servidores().isEmpty());
}

TEST_F(EtapasWizardDb, EnvironmentStepBuildsTheTerminalThenShowsTheConclusion)
{
    QStringList textos;
    ExecutarConfiguracao(Parametros(), &textos);
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Criando diretórios..."), QStringLiteral("Copiando arquivos do sistema..."),
                                   QStringLiteral("Registrando DLLs..."), QStringLiteral("Criando atalhos...")}));
    EXPECT_TRUE(FJanela->FErros.isEmpty());
    EXPECT_EQ(FJanela->FEtapa, E::eiEtapa6_Feedback);
    EXPECT_TRUE(FJanela->ButtonFechar->isEnabled());
    EXPECT_TRUE(QFile::exists(Local() + QStringLiteral("SistemaVOQ_ret/Vendas.exe")));
    EXPECT_EQ(Atalhos().size(), 4);
    EXPECT_EQ(Logs(), 1);
}

// The package's download shows under the status, which stays as written: bytes of the total the
// file list carries, file n of m, and the bar's share; the line goes when the status moves on.
TEST_F(EtapasWizardDb, EnvironmentStepShowsTheDownloadUnderTheStatus)
{
    auto* view = AbrirConfiguracao(Parametros());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->LabelProgresso->isVisibleTo(view)) << "nothing downloads yet";

    struct Visto {
        QString texto;
        int percentual;
        QString status;
        bool abaixoDoStatus;
        int barra;
    };
    QList<Visto> vistos;
    bool ocultaDepois = false;
    QObject::connect(view, &TViewEtapaConfiguracao::ProgressoAlterado, view, [&](const QString& texto, int percentual) {
        vistos.append({texto, percentual, view->LabelAguarde->text(),
                       view->LabelProgresso->isVisibleTo(view) && view->LabelProgresso->y() > view->LabelAguarde->y(),
                       view->Progress->maximum() > 0 ? view->Progress->value() * 100 / view->Progress->maximum() : -1});
    });
    QObject::connect(view, &TViewEtapaConfiguracao::StatusAlterado, view, [&](const QString& status) {
        if (status == QStringLiteral("Registrando DLLs..."))
            ocultaDepois = !view->LabelProgresso->isVisibleTo(view) && view->Progress->maximum() == 0;
    });
    QSignalSpy fim(view, &TViewEtapaConfiguracao::AmbienteEncerrado);
    view->TimerExecutarTimer();
    ASSERT_TRUE(fim.wait(300000));

    ASSERT_FALSE(vistos.isEmpty());
    int anterior = -1;
    for (const Visto& v : vistos) {
        EXPECT_EQ(v.status, QStringLiteral("Copiando arquivos do sistema...")) << "the status stays as written";
        EXPECT_TRUE(v.abaixoDoStatus) << v.texto.toStdString();
        EXPECT_GE(v.percentual, anterior);
        EXPECT_EQ(v.barra, v.percentual) << "the bar shows the same share";
        EXPECT_TRUE(v.texto.contains(QStringLiteral(" de 2,0 KB · arquivo "))) << v.texto.toStdString();
        anterior = v.percentual;
    }
    // The fixture's package: 2,039 bytes in seven files, the last one empty.
    EXPECT_EQ(vistos.last().percentual, 100);
    EXPECT_EQ(vistos.last().texto, QStringLiteral("2,0 KB de 2,0 KB · arquivo 7 de 7"));
    EXPECT_TRUE(ocultaDepois) << "the download's line and bar end with its status";
}

// A shortcut, a configuration file and the log row that fail reach the conclusion, and its
// list of failures shows each of them.
TEST_F(EtapasWizardDb, EnvironmentFailuresReachTheConclusionsListOfFailures)
{
    ASSERT_TRUE(QDir().mkpath(Desktop() + QStringLiteral("Caixa.lnk")));
    ASSERT_TRUE(QDir().mkpath(Local() + QStringLiteral("SistemaVOQ_ret/conf_vendas.ini")));
    const auto usuario = ScratchUser::ForInstallation(FLoja->Name(), QStringLiteral("CREATE"));
    TAmbienteParametros p = Parametros();
    p.Servidor.Usuario = usuario->Name();
    p.Servidor.Senha = usuario->Password();
    ExecutarConfiguracao(p);

    const QStringList titulos{QStringLiteral("Erro ao gravar o arquivo de configuração \"conf_vendas.ini\""),
                              QStringLiteral("Erro ao registrar o terminal no servidor"),
                              QStringLiteral("Erro ao criar o atalho \"Caixa\""),
                              QStringLiteral("Erro ao gravar o log da instalação no servidor")};
    ASSERT_EQ(FJanela->FEtapa, E::eiEtapa6_Feedback);
    auto* conclusao = qobject_cast<TViewEtapaConclusao*>(FJanela->View());
    ASSERT_NE(conclusao, nullptr);
    EXPECT_TRUE(conclusao->PanelFalha->isVisibleTo(conclusao));
    EXPECT_FALSE(conclusao->PanelSucesso->isVisibleTo(conclusao));
    EXPECT_EQ(DadosHardware(), 2);

    conclusao->LabelDetalhesClick();
    auto* lista = qobject_cast<TViewErrosInstalacao*>(FJanela->View());
    ASSERT_NE(lista, nullptr);
    QStringList exibidos;
    for (QFrame* painel : lista->Paineis())
        exibidos << painel->findChild<QLabel*>(QStringLiteral("LabelTitulo"))->text();
    EXPECT_EQ(exibidos, titulos);
    const QFrame* atalho = lista->Paineis().value(2);
    ASSERT_NE(atalho, nullptr);
    EXPECT_TRUE(atalho->findChild<QLabel*>(QStringLiteral("LabelDescricao"))->text().contains(QStringLiteral("Motivo: ")));
    EXPECT_NE(atalho->findChild<QLabel*>(QStringLiteral("LabelLink")), nullptr);
}

}  // namespace
