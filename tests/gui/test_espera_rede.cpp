// The waits on the network of the manual server step (its search and the check of the chosen
// server), of the login dialog and of the authentication, against a host that accepts the
// connection and never says a word, and against one that trickles its greeting: the window goes on serving its events while the step
// waits, the controls that would start a second run are off, and leaving the step or closing
// the wizard ends the wait at once with nothing shown.
#include "../db/ServerTestSupport.h"
#include "GuiTestSupport.h"

#include "View.Etapa.Autenticacao.h"
#include "View.Etapa.Servidores.Avancado.h"
#include "View.IndicadorOcupado.h"
#include "View.LoginServidor.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>

namespace {

using E = TEtapaInstalacao;

// What a zero-timer posted before the wait saw when it fired.
struct TObservado {
    bool Disparou = false;
    bool EsperaEmCurso = false;  // the call that waits had not returned
    bool IndicadorAtivo = false;
    bool ControlesDesligados = false;
};

enum class TSaida { Voltar, Fechar };

const char* Nome(TSaida Saida)
{
    return Saida == TSaida::Voltar ? "Passo anterior" : "Fechar";
}

class EsperaRede : public TesteGui {
protected:
    ~EsperaRede() override
    {
        DestruirPrincipal();
        ProcessarExclusoes();
        // A guard against a worker left behind only; the host going away ends its wait anyway.
        QThreadPool::globalInstance()->waitForDone(120000);
    }

    TServidor ServidorMudo() const
    {
        TServidor servidor = ServidorExemplo();
        servidor.IP = FHost->Host();
        return servidor;
    }

    // Runs Esperar (a call that waits on the host) with a zero-timer posted first: it looks
    // at the window, the indicator of Dono and the controls, then Sai.
    TObservado Observar(QWidget* Dono, QList<QWidget*> Controles, const std::function<void()>& Sai,
                        const std::function<void()>& Esperar)
    {
        TObservado visto;
        bool retornou = false;
        QTimer::singleShot(0, [&] {
            visto.Disparou = true;
            visto.EsperaEmCurso = !retornou;
            const auto* indicador = Dono->findChild<TIndicadorOcupado*>();
            visto.IndicadorAtivo = indicador && indicador->Ativo() && indicador->isVisible();
            visto.ControlesDesligados =
                std::none_of(Controles.begin(), Controles.end(), [](QWidget* c) { return c->isEnabled(); });
            Sai();
        });
        Esperar();
        retornou = true;
        // A window that served nothing while it waited gets its timer now, so that it never
        // fires after this frame is gone.
        while (!visto.Disparou)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return visto;
    }

    void Sair(TSaida Saida)
    {
        if (Saida == TSaida::Voltar) {
            Principal().ButtonAnterior->click();
        } else {
            Mensagens().ProximaResposta(true);
            Principal().ButtonFechar->click();
        }
    }

    // The step was left as asked, and nothing of the abandoned wait was shown.
    void ConferirSaida(TSaida Saida, E EtapaAnterior, const QPointer<QWidget>& View)
    {
        if (Saida == TSaida::Voltar) {
            EXPECT_EQ(Principal().FEtapa, EtapaAnterior);
            EXPECT_TRUE(Mensagens().Exibidas().isEmpty()) << Mensagens().Textos().join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_FALSE(Principal().isVisible());
            EXPECT_EQ(Mensagens().Textos(), QStringList{QStringLiteral("Quer realmente finalizar o assistente?")});
        }
        // The view left behind goes once its wait has returned.
        ProcessarExclusoes();
        if (Saida == TSaida::Voltar) {
            EXPECT_TRUE(View.isNull());
        }
    }

    static void ConferirObservado(const TObservado& Visto)
    {
        EXPECT_TRUE(Visto.Disparou);
        EXPECT_TRUE(Visto.EsperaEmCurso) << "the window served no event while the step waited";
        EXPECT_TRUE(Visto.IndicadorAtivo);
        EXPECT_TRUE(Visto.ControlesDesligados);
    }

    TViewEtapaServidoresAvancado& AbrirManual()
    {
        auto& janela = CriarPrincipal();
        janela.Fabricas.ServidoresAvancado = CriarViewEtapaServidoresAvancado;
        janela.FModo = TModoInstalacao::miAvancado;
        IrPara(E::eiEtapa1_Servidores);
        return *ViewAtual<TViewEtapaServidoresAvancado>(janela);
    }

    // Each wait is tried against a host that never says a word and against one that sends a
    // byte of its greeting now and then, which no wait for the next bytes ever ends.
    struct THostTestado {
        const char* Nome;
        const servertest::MisbehavingHost* Host;
    };
    std::vector<THostTestado> Hosts() const { return {{"silent", &FMudo}, {"trickling", &FGotejante}}; }

    servertest::MisbehavingHost FMudo{servertest::MisbehavingHost::Silent, "127.0.0.61"};
    servertest::MisbehavingHost FGotejante{servertest::MisbehavingHost::Trickle, "127.0.0.62"};
    const servertest::MisbehavingHost* FHost = &FMudo;  // the host of the case being run
};

const TSaida kSaidas[] = {TSaida::Voltar, TSaida::Fechar};

TEST_F(EsperaRede, ManualSearchOfASilentOrTricklingHostLeavesTheWindowAliveAndEndsWhenLeft)
{
    for (const THostTestado& host : Hosts()) {
        SCOPED_TRACE(host.Nome);
        FHost = host.Host;
        Mensagens().LimparExibidas();
        for (const TSaida saida : kSaidas) {
            SCOPED_TRACE(Nome(saida));
            auto& view = AbrirManual();
            const QPointer<QWidget> ponteiro(&view);
            view.EditHost->setText(FHost->Host());
            const TObservado visto = Observar(&view, {view.ButtonPesquisar, view.EditHost}, [&] { Sair(saida); },
                                              [&] { view.ButtonPesquisar->click(); });
            ConferirObservado(visto);
            ConferirSaida(saida, E::eiInicial, ponteiro);
        }
    }
}

TEST_F(EsperaRede, CheckOfAServerOnASilentOrTricklingHostLeavesTheWindowAliveAndEndsWhenLeft)
{
    for (const THostTestado& host : Hosts()) {
        SCOPED_TRACE(host.Nome);
        FHost = host.Host;
        Mensagens().LimparExibidas();
        for (const TSaida saida : kSaidas) {
            SCOPED_TRACE(Nome(saida));
            auto& view = AbrirManual();
            const QPointer<QWidget> ponteiro(&view);
            view.SetServidorSelecionado(0, ServidorMudo());
            ASSERT_TRUE(Principal().ButtonProximo->isEnabled());
            const TObservado visto =
                Observar(&view, {Principal().ButtonProximo, view.ButtonPesquisar}, [&] { Sair(saida); },
                         [&] { Principal().ButtonProximo->click(); });
            ConferirObservado(visto);
            ConferirSaida(saida, E::eiInicial, ponteiro);
        }
    }
}

TEST_F(EsperaRede, AuthenticationOnASilentOrTricklingHostLeavesTheWindowAliveAndEndsWhenLeft)
{
    for (const THostTestado& host : Hosts()) {
        SCOPED_TRACE(host.Nome);
        FHost = host.Host;
        Mensagens().LimparExibidas();
        for (const TSaida saida : kSaidas) {
            SCOPED_TRACE(Nome(saida));
            auto& janela = CriarPrincipal();
            janela.FServidor = ServidorMudo();
            IrPara(E::eiEtapa3_Autenticacao);
            auto* view = ViewAtual<TViewEtapaAutenticacao>(janela);
            ASSERT_NE(view, nullptr);
            const QPointer<QWidget> ponteiro(view);
            view->EditUsuario->setText(QStringLiteral("7"));
            view->EditSenha->setText(QStringLiteral("qualquer"));
            ASSERT_TRUE(janela.ButtonProximo->isEnabled());
            const TObservado visto =
                Observar(view, {janela.ButtonProximo, view->EditUsuario, view->EditSenha}, [&] { Sair(saida); },
                         [&] { janela.ButtonProximo->click(); });
            ConferirObservado(visto);
            ConferirSaida(saida, E::eiEtapa2_SelUsuario, ponteiro);
        }
    }
}

TEST_F(EsperaRede, LoginDialogOnASilentOrTricklingHostStaysAliveAndEndsWhenCancelledOrClosed)
{
    for (const THostTestado& host : Hosts()) {
        SCOPED_TRACE(host.Nome);
        FHost = host.Host;
        Mensagens().LimparExibidas();
        CriarPrincipal();
        const struct {
            const char* Nome;
            std::function<void(TViewLoginServidor&)> Sai;
        } saidas[] = {
            {"Cancelar", [](TViewLoginServidor& d) { d.btnCancelar->click(); }},
            {"Escape", [](TViewLoginServidor& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
            {"closed", [](TViewLoginServidor& d) { d.close(); }},
        };
        for (const auto& saida : saidas) {
            SCOPED_TRACE(saida.Nome);
            TObservado visto;
            bool cancelarLigado = false;
            QTimer::singleShot(0, [&] {
                auto* dialogo = qobject_cast<TViewLoginServidor*>(QApplication::activeModalWidget());
                ASSERT_NE(dialogo, nullptr);
                dialogo->edtSenha->setText(QStringLiteral("Digitada#2024"));
                visto = Observar(
                    dialogo, {dialogo->btnConectar, dialogo->edtUsuario, dialogo->edtSenha},
                    [&, dialogo] {
                        cancelarLigado = dialogo->btnCancelar->isEnabled();
                        saida.Sai(*dialogo);
                    },
                    [dialogo] { dialogo->btnConectar->click(); });
            });
            const auto resultado = TViewLoginServidor::Execute(&Principal(), FHost->Host());
            ConferirObservado(visto);
            EXPECT_TRUE(cancelarLigado);
            EXPECT_FALSE(resultado.Sucesso);
            EXPECT_TRUE(Mensagens().Exibidas().isEmpty()) << Mensagens().Textos().join(QLatin1Char('|')).toStdString();
        }
    }
}

}  // namespace
