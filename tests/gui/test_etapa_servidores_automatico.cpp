// The automatic server step driven by the wizard, with a scan of its own in place of the
// network scan (nothing leaves this machine): counts and list, manual entry, the back and
// close paths during a scan, a failing scan, and events served while the scan runs.
#include "GuiTestSupport.h"

#include "Threading.CountDown.h"
#include "Threading.HandOver.h"
#include "View.Etapa.Servidores.Automatico.h"
#include "View.Frame.Servidores.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QThreadPool>
#include <QSignalSpy>
#include <QTimer>

#include <condition_variable>
#include <mutex>

namespace {

using E = TEtapaInstalacao;
using Types::Servidores::TTipoServidor;

// A scan that returns a set list, or raises, or waits until the test or a cancel lets it go.
// The standard lock and conditions, which a thread checker follows (see Threading.Task.h).
struct TPesquisaFalsa {
    std::mutex Mutex;
    std::condition_variable Liberada;
    std::condition_variable Iniciada;
    bool Bloquear = false;
    bool Liberar = false;
    bool ViuCancelamento = false;
    int Chamadas = 0;
    QString Erro;
    TServidores Resultado;
    std::function<void()> AoCancelar;  // run on the worker once the cancel arrived

    TServidores Executar(const std::shared_ptr<ICancelToken>& Token)
    {
        Token->RegisterTaskCancel(std::make_shared<std::function<void()>>([this] { Soltar(); }));
        std::unique_lock trava(Mutex);
        ++Chamadas;
        Iniciada.notify_all();
        Liberada.wait(trava, [&] { return !Bloquear || Liberar || Token->Canceled(); });
        if (Token->Canceled()) {
            ViuCancelamento = true;
            trava.unlock();
            if (AoCancelar)
                AoCancelar();
            return Resultado.mid(0, 1);  // a partial result, which must not be shown
        }
        if (!Erro.isEmpty())
            throw EInstalador(Erro);
        return Resultado;
    }
    // Until a worker has taken the scan: the tests of a running scan start from there.
    void AguardarInicio()
    {
        std::unique_lock trava(Mutex);
        Iniciada.wait(trava, [this] { return Chamadas > 0; });
    }
    void Soltar()
    {
        std::lock_guard trava(Mutex);
        Liberar = true;
        Liberada.notify_all();
    }
};

class EtapaAutomatica : public TesteGui {
protected:
    TViewEtapaServidoresAutomatico& Abrir()
    {
        auto& janela = CriarPrincipal();
        auto pesquisa = Pesquisa;
        janela.Fabricas.ServidoresAutomatico = [pesquisa](QWidget* AOwner) {
            return new TViewEtapaServidoresAutomatico(
                AOwner, [pesquisa](const std::shared_ptr<ICancelToken>& Token) { return pesquisa->Executar(Token); });
        };
        janela.FModo = TModoInstalacao::miAutomatico;
        IrPara(E::eiEtapa1_Servidores);
        auto* view = ViewAtual<TViewEtapaServidoresAutomatico>(janela);
        EXPECT_NE(view, nullptr);
        return *view;
    }

    static void AguardarResultado(TViewEtapaServidoresAutomatico& View)
    {
        QSignalSpy spy(&View, &TViewEtapaServidoresAutomatico::ResultadoExibido);
        ASSERT_TRUE(spy.wait(60000));
    }

    static TServidor Servidor(const QString& Ip, const QString& Database)
    {
        TServidor s = ServidorExemplo();
        s.IP = Ip;
        s.Database = Database;
        return s;
    }

    std::shared_ptr<TPesquisaFalsa> Pesquisa = std::make_shared<TPesquisaFalsa>();
};

TEST_F(EtapaAutomatica, ResultCountsAndListAsFound)
{
    const struct {
        int Quantidade;
        QString Texto;
    } casos[] = {
        {0, QStringLiteral("Nenhum servidor foi encontrado.")},
        {1, QStringLiteral("Foi encontrado 1 servidor disponível:")},
        {3, QStringLiteral("Foram encontrados 3 servidores disponíveis:")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Quantidade);
        Pesquisa = std::make_shared<TPesquisaFalsa>();
        const QStringList ips{QStringLiteral("127.0.0.9"), QStringLiteral("127.0.0.10"), QStringLiteral("127.0.0.2")};
        for (int i = 0; i < caso.Quantidade; ++i)
            Pesquisa->Resultado << Servidor(ips[i], QStringLiteral("loja"));
        auto& view = Abrir();
        EXPECT_FALSE(Principal().ButtonProximo->isEnabled());
        AguardarResultado(view);
        EXPECT_EQ(view.LabelQuantidade->text(), caso.Texto);
        EXPECT_EQ(view.ButtonInformarManualmente->isVisibleTo(&view), caso.Quantidade == 0);
        EXPECT_EQ(view.ScrollServidores->isVisibleTo(&view), caso.Quantidade > 0);
        EXPECT_EQ(Principal().ButtonProximo->isEnabled(), caso.Quantidade > 0);
        if (caso.Quantidade == 3) {
            // Sorted part by part: 127.0.0.2 before 127.0.0.9 before 127.0.0.10.
            EXPECT_EQ(view.Servidor().IP, QStringLiteral("127.0.0.2"));
            auto* frame = qobject_cast<TViewFrameServidores*>(view.ScrollServidores->widget());
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->ServidorIndex(), 0);
            EXPECT_EQ(frame->Servidores().last().IP, QStringLiteral("127.0.0.10"));
        }
        DestruirPrincipal();
        ProcessarExclusoes();
    }
}

TEST_F(EtapaAutomatica, ManualEntryAfterAnEmptyScanShowsTheManualStep)
{
    auto& view = Abrir();
    AguardarResultado(view);
    view.ButtonInformarManualmente->click();
    EXPECT_EQ(Principal().FModo, TModoInstalacao::miAvancado);
    EXPECT_EQ(Principal().LabelTitulo->text(), QStringLiteral("Passo 1 de 5 - Informe os dados do servidor"));
    EXPECT_EQ(CriadosAvancado, 1);
}

TEST_F(EtapaAutomatica, BackDuringScanAnsweredNoKeepsScanning)
{
    Pesquisa->Bloquear = true;
    auto& view = Abrir();
    view.TimerPesquisarTimer();
    Mensagens().ProximaResposta(false);
    Principal().ButtonAnterior->click();
    EXPECT_EQ(Mensagens().Textos(), QStringList{QStringLiteral("Gostaria de interromper a busca de servidores?")});
    EXPECT_EQ(ViewAtual<TViewEtapaServidoresAutomatico>(Principal()), &view);
    EXPECT_TRUE(view.Pesquisando());
    Pesquisa->Soltar();
    AguardarResultado(view);
}

TEST_F(EtapaAutomatica, BackDuringScanAnsweredYesWaitsForTheScanThenGoesBack)
{
    Pesquisa->Bloquear = true;
    Pesquisa->Resultado << ServidorExemplo();
    auto& view = Abrir();
    QPointer<TViewEtapaServidoresAutomatico> guarda(&view);
    QString rotuloDuranteEspera;
    bool anteriorDuranteEspera = true;
    // Read on the user-interface thread while it waits: proves it serves calls meanwhile.
    Pesquisa->AoCancelar = [&] {
        HandOver::Call(qApp, [&] {
            rotuloDuranteEspera = guarda->LabelAguarde->text();
            anteriorDuranteEspera = Principal().ButtonAnterior->isEnabled();
        });
    };
    view.TimerPesquisarTimer();
    Pesquisa->AguardarInicio();
    Mensagens().ProximaResposta(true);
    Principal().ButtonAnterior->click();
    EXPECT_TRUE(Pesquisa->ViuCancelamento);
    EXPECT_EQ(rotuloDuranteEspera, QStringLiteral("Aguarde, cancelando busca..."));
    EXPECT_FALSE(anteriorDuranteEspera);
    EXPECT_EQ(Principal().FEtapa, E::eiInicial);
}

TEST_F(EtapaAutomatica, BackBeforeAWorkerTookTheScanGoesBackAtOnce)
{
    // The only worker of the scan's pool busy: the scan waits in the queue and is cancelled there.
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    std::mutex trava;
    std::condition_variable soltar;
    bool livre = false;
    TCountDown ocupado(1);
    HandOver::Start(&pool, [&] {
        std::unique_lock l(trava);
        ocupado.CountDown();
        soltar.wait(l, [&] { return livre; });
    });
    ocupado.Wait();
    auto& view = Abrir();
    view.PoolPesquisa = &pool;
    view.TimerPesquisarTimer();
    Mensagens().ProximaResposta(true);
    Principal().ButtonAnterior->click();
    EXPECT_EQ(Principal().FEtapa, E::eiInicial);
    {
        std::lock_guard l(trava);
        livre = true;
        soltar.notify_all();
    }
    pool.waitForDone();
    EXPECT_EQ(Pesquisa->Chamadas, 0);
}

TEST_F(EtapaAutomatica, BackOnResultPageAnsweredYesScansAgainInPlace)
{
    Pesquisa->Resultado << ServidorExemplo();
    auto& view = Abrir();
    AguardarResultado(view);
    ASSERT_TRUE(Principal().ButtonProximo->isEnabled());
    Mensagens().ProximaResposta(true);
    Principal().ButtonAnterior->click();
    EXPECT_EQ(Mensagens().Textos(), QStringList{QStringLiteral("Gostaria de executar a pesquisa novamente?")});
    EXPECT_TRUE(view.NaPaginaPesquisa());
    EXPECT_EQ(Principal().FEtapa, E::eiEtapa1_Servidores);
    EXPECT_TRUE(view.TimerPesquisar->isActive());
    AguardarResultado(view);
    EXPECT_EQ(Pesquisa->Chamadas, 2);
}

TEST_F(EtapaAutomatica, BackOnResultPageAnsweredNoGoesToTheInitialStep)
{
    auto& view = Abrir();
    AguardarResultado(view);
    Mensagens().ProximaResposta(false);
    Principal().ButtonAnterior->click();
    EXPECT_EQ(Principal().FEtapa, E::eiInicial);
}

TEST_F(EtapaAutomatica, ClosingDuringScanCancelsAndWaitsBeforeTheWindowCloses)
{
    Pesquisa->Bloquear = true;
    auto& view = Abrir();
    view.TimerPesquisarTimer();
    Pesquisa->AguardarInicio();
    QPointer<TViewEtapaServidoresAutomatico> guarda(&view);
    Mensagens().ProximaResposta(true);
    Principal().close();
    EXPECT_TRUE(Pesquisa->ViuCancelamento);
    ASSERT_FALSE(guarda.isNull());
    EXPECT_FALSE(guarda->Pesquisando());
    EXPECT_FALSE(Principal().isVisible());
}

TEST_F(EtapaAutomatica, DestroyingTheWindowDuringScanStopsTheScan)
{
    Pesquisa->Bloquear = true;
    auto& view = Abrir();
    view.TimerPesquisarTimer();
    Pesquisa->AguardarInicio();
    DestruirPrincipal();
    ProcessarExclusoes();
    EXPECT_TRUE(Pesquisa->ViuCancelamento);
}

TEST_F(EtapaAutomatica, ViewLetGoWhileItsScanEndsIsDestroyedOnceWithTheWindow)
{
    // The wizard lets the step go (deleteLater) while its worker is still ending, and the
    // window is destroyed before control is back in the event loop: the view's wait runs an
    // event loop, which must not deliver that pending deletion to the view a second time.
    Pesquisa->Bloquear = true;
    // The worker's answer to the cancel goes through the window, so it ends only once the
    // view's wait serves events.
    Pesquisa->AoCancelar = [] { HandOver::Call(qApp, [] {}); };
    auto& view = Abrir();
    int destruicoes = 0;
    QObject::connect(&view, &QObject::destroyed, [&destruicoes] { ++destruicoes; });
    view.TimerPesquisarTimer();
    Pesquisa->AguardarInicio();
    Principal().FModo = TModoInstalacao::miAvancado;
    Principal().Atualizar();
    DestruirPrincipal();
    EXPECT_EQ(destruicoes, 1);
    EXPECT_TRUE(Pesquisa->ViuCancelamento);
}

TEST_F(EtapaAutomatica, TheLeavingViewLeavesTheNextStepsFooterAlone)
{
    Pesquisa->Resultado << ServidorExemplo();
    auto& view = Abrir();
    AguardarResultado(view);
    QPointer<TViewEtapaServidoresAutomatico> guarda(&view);
    IrPara(E::eiEtapa2_SelUsuario);
    // As the environment step does while it works.
    Principal().ButtonAnterior->setEnabled(false);
    ProcessarExclusoes();
    EXPECT_TRUE(guarda.isNull());
    EXPECT_FALSE(Principal().ButtonAnterior->isEnabled());
}

TEST_F(EtapaAutomatica, FailingScanShowsItsErrorThenNothingFound)
{
    Pesquisa->Erro = QStringLiteral("Falha de rede");
    auto& view = Abrir();
    AguardarResultado(view);
    ASSERT_EQ(Mensagens().Exibidas().size(), 1);
    EXPECT_EQ(Mensagens().Exibidas()[0].Tipo, TTipoMensagem::tmError);
    EXPECT_EQ(Mensagens().Exibidas()[0].Texto, QStringLiteral("Falha de rede"));
    EXPECT_EQ(view.LabelQuantidade->text(), QStringLiteral("Nenhum servidor foi encontrado."));
    EXPECT_TRUE(view.ButtonInformarManualmente->isVisibleTo(&view));
}

TEST_F(EtapaAutomatica, IncompleteSelectionKeepsTheStep)
{
    TServidor sem_filial = ServidorExemplo();
    sem_filial.Filial.ID = 0;
    Pesquisa->Resultado << sem_filial;
    auto& view = Abrir();
    AguardarResultado(view);
    Principal().ButtonProximo->click();
    EXPECT_EQ(Mensagens().Textos(), QStringList{QStringLiteral("Selecione um servidor para continuar.")});
    EXPECT_EQ(ViewAtual<TViewEtapaServidoresAutomatico>(Principal()), &view);
}

TEST_F(EtapaAutomatica, WaitingPageIsNotLeftForward)
{
    Pesquisa->Bloquear = true;
    auto& view = Abrir();
    EXPECT_FALSE(view.Prosseguir());
    EXPECT_TRUE(Mensagens().Textos().isEmpty());
}

TEST_F(EtapaAutomatica, WindowServesEventsWhileTheScanRuns)
{
    Pesquisa->Bloquear = true;
    auto& view = Abrir();
    view.TimerPesquisarTimer();
    ASSERT_TRUE(view.Pesquisando());
    // A queued call reaches the window while the worker is blocked in its scan.
    bool servido = false;
    QTimer::singleShot(0, &view, [&] {
        servido = true;
        Pesquisa->Soltar();
    });
    AguardarResultado(view);
    EXPECT_TRUE(servido);
    EXPECT_EQ(Pesquisa->Chamadas, 1);
}

// A real scan of a few loopback addresses where no server listens: the line under the waiting
// text counts the addresses probed, and ends on the whole list before the result shows.
TEST_F(EtapaAutomatica, CountsTheAddressesProbed)
{
    auto& janela = CriarPrincipal();
    janela.Fabricas.ServidoresAutomatico = [](QWidget* AOwner) {
        return new TViewEtapaServidoresAutomatico(
            AOwner, [](const std::shared_ptr<ICancelToken>& Token, const ServerService::TAvisoSondagem& Aviso) {
                // 127.77.0.1 to 127.77.0.6: loopback only, nobody answers.
                return ServerService::GetAll(TIPRange::ByNetwork(0x7F4D0000u, 6), QStringLiteral("ninguem"),
                                             QStringLiteral("x"), Token, Aviso);
            });
    };
    janela.FModo = TModoInstalacao::miAutomatico;
    IrPara(E::eiEtapa1_Servidores);
    auto* view = ViewAtual<TViewEtapaServidoresAutomatico>(janela);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->LabelSondagem->isVisibleTo(view)) << "nothing probed yet";
    QSignalSpy sondagem(view, &TViewEtapaServidoresAutomatico::SondagemExibida);
    QString textoFinal;
    QObject::connect(view, &TViewEtapaServidoresAutomatico::SondagemExibida, view,
                     [&] { textoFinal = view->LabelSondagem->text(); });
    AguardarResultado(*view);
    ASSERT_GE(sondagem.size(), 1);
    qint64 anterior = -1;
    for (const QList<QVariant>& s : sondagem) {
        EXPECT_EQ(s.at(1).toLongLong(), 6);
        EXPECT_GT(s.at(0).toLongLong(), anterior) << "counts only go up";
        anterior = s.at(0).toLongLong();
    }
    EXPECT_EQ(anterior, 6);
    EXPECT_EQ(textoFinal, QStringLiteral("6 de 6 endereços verificados"));
    EXPECT_EQ(view->LabelQuantidade->text(), QStringLiteral("Nenhum servidor foi encontrado."));
}

}  // namespace
