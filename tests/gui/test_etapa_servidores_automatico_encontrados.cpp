// The automatic server step while its search goes on: each host's servers listed as soon as
// the search tells of them, in display order, with the search still showing above the list;
// a choice that survives later arrivals; "  Próximo passo" during the search, which ends it;
// the judgement of the chosen server on a worker. The search is the test's own, told step by
// step what to report (nothing leaves this machine).
#include "GuiTestSupport.h"

#include "View.Etapa.Servidores.Automatico.h"
#include "View.Frame.Servidores.h"
#include "View.IndicadorOcupado.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace {

using E = TEtapaInstalacao;
using Types::Servidores::TTipoServidor;

// A search that tells of the servers of one host each time the test hands it a batch, and
// ends when the test says so or on the cancel; it returns every server it told of, as the
// network search does. The standard lock and conditions, which a thread checker follows.
struct TBuscaEmEtapas {
    std::mutex Mutex;
    std::condition_variable Mudou;
    QList<TServidores> Lotes;  // handed, not yet told
    std::optional<std::pair<qint64, qint64>> Contagem;  // addresses probed, to be told
    bool Fim = false;
    bool ViuCancelamento = false;
    bool Terminou = false;

    TServidores Executar(const std::shared_ptr<ICancelToken>& Token, const ServerService::TAvisoSondagem& Aviso,
                         const ServerService::TAvisoEncontrados& Encontrados)
    {
        Token->RegisterTaskCancel(std::make_shared<std::function<void()>>([this] { Avisar([] {}); }));
        TServidores todos;
        std::unique_lock trava(Mutex);
        for (;;) {
            Mudou.wait(trava, [&] { return !Lotes.isEmpty() || Contagem || Fim || Token->Canceled(); });
            if (Token->Canceled()) {
                ViuCancelamento = true;
                break;
            }
            if (Contagem) {
                const auto contagem = *Contagem;
                Contagem.reset();
                trava.unlock();
                Aviso(contagem.first, contagem.second);
                trava.lock();
            } else if (!Lotes.isEmpty()) {
                const TServidores lote = Lotes.takeFirst();
                todos += lote;
                trava.unlock();
                Encontrados(lote);
                trava.lock();
            } else {
                break;
            }
        }
        Terminou = true;
        return todos;
    }

    void Avisar(const std::function<void()>& Mudanca)
    {
        std::lock_guard trava(Mutex);
        Mudanca();
        Mudou.notify_all();
    }
    void Contar(const TServidores& Lote)
    {
        Avisar([&] { Lotes << Lote; });
    }
    void Sondados(qint64 Quantos, qint64 Total)
    {
        Avisar([&] { Contagem = std::make_pair(Quantos, Total); });
    }
    void Encerrar()
    {
        Avisar([&] { Fim = true; });
    }
    bool Viu()
    {
        std::lock_guard trava(Mutex);
        return ViuCancelamento;
    }
    bool Acabou()
    {
        std::lock_guard trava(Mutex);
        return Terminou;
    }
};

class EtapaAutomaticaEncontrados : public TesteGui {
protected:
    TViewEtapaServidoresAutomatico& Abrir()
    {
        auto& janela = CriarPrincipal();
        auto busca = Busca;
        janela.Fabricas.ServidoresAutomatico = [busca](QWidget* AOwner) {
            return new TViewEtapaServidoresAutomatico(
                AOwner, [busca](const std::shared_ptr<ICancelToken>& Token, const ServerService::TAvisoSondagem& Aviso,
                                const ServerService::TAvisoEncontrados& Encontrados) {
                    return busca->Executar(Token, Aviso, Encontrados);
                });
        };
        janela.FModo = TModoInstalacao::miAutomatico;
        IrPara(E::eiEtapa1_Servidores);
        auto* view = ViewAtual<TViewEtapaServidoresAutomatico>(janela);
        EXPECT_NE(view, nullptr);
        view->TimerPesquisarTimer();
        return *view;
    }

    // The search tells of one host's servers; the test goes on once the step has listed them.
    static void Encontrar(TViewEtapaServidoresAutomatico& View, TBuscaEmEtapas& Busca, const TServidores& Lote)
    {
        QSignalSpy listados(&View, &TViewEtapaServidoresAutomatico::EncontradosExibidos);
        Busca.Contar(Lote);
        ASSERT_TRUE(listados.wait(60000)) << "a guard against a hung step only";
    }

    static void Encerrar(TViewEtapaServidoresAutomatico& View, TBuscaEmEtapas& Busca)
    {
        QSignalSpy resultado(&View, &TViewEtapaServidoresAutomatico::ResultadoExibido);
        Busca.Encerrar();
        ASSERT_TRUE(resultado.wait(60000));
    }

    static TServidor Servidor(const QString& Ip, const QString& Database)
    {
        TServidor s = ServidorExemplo();
        s.IP = Ip;
        s.Database = Database;
        return s;
    }

    static TViewFrameServidores* Lista(const TViewEtapaServidoresAutomatico& View)
    {
        return qobject_cast<TViewFrameServidores*>(View.ScrollServidores->widget());
    }

    static QStringList Cartoes(const TViewEtapaServidoresAutomatico& View)
    {
        QStringList cartoes;
        if (const TViewFrameServidores* lista = Lista(View))
            for (const TServidor& s : lista->Servidores())
                cartoes << s.IP + QLatin1Char('/') + s.Database;
        return cartoes;
    }

    std::shared_ptr<TBuscaEmEtapas> Busca = std::make_shared<TBuscaEmEtapas>();
};

TEST_F(EtapaAutomaticaEncontrados, ServersAreListedAsFoundInDisplayOrderWhileTheSearchGoesOn)
{
    auto& view = Abrir();
    {
        QSignalSpy sondagem(&view, &TViewEtapaServidoresAutomatico::SondagemExibida);
        Busca->Sondados(3, 1000);
        ASSERT_TRUE(sondagem.wait(60000));
    }
    Encontrar(view, *Busca, {Servidor(QStringLiteral("10.0.0.9"), QStringLiteral("loja"))});

    // The first server is listed while the search still runs, the search showing above it.
    EXPECT_FALSE(view.NaPaginaPesquisa());
    EXPECT_TRUE(view.BuscaEmCurso());
    EXPECT_TRUE(view.Pesquisando());
    EXPECT_FALSE(Busca->Acabou());
    EXPECT_EQ(view.LabelQuantidade->text(), QStringLiteral("Foi encontrado 1 servidor disponível:"));
    EXPECT_TRUE(view.LabelAguarde->isVisibleTo(&view));
    EXPECT_EQ(view.LabelAguarde->text(), QStringLiteral("Aguarde, buscando os servidores disponíveis na rede..."));
    EXPECT_TRUE(view.LabelSondagem->isVisibleTo(&view));
    EXPECT_EQ(view.LabelSondagem->text(), QStringLiteral("3 de 1000 endereços verificados"));
    EXPECT_EQ(view.Progress->maximum(), 0) << "the marquee runs on";
    EXPECT_FALSE(view.ButtonInformarManualmente->isVisibleTo(&view));
    EXPECT_TRUE(Principal().ButtonProximo->isEnabled());
    EXPECT_EQ(Cartoes(view), QStringList{QStringLiteral("10.0.0.9/loja")});
    const QPointer<TViewFrameServidores> lista = Lista(view);
    ASSERT_FALSE(lista.isNull());
    EXPECT_TRUE(lista->hasFocus());

    // Later hosts: the same list, in display order, the focus where it was.
    Encontrar(view, *Busca,
              {Servidor(QStringLiteral("10.0.0.12"), QStringLiteral("loja_b")),
               Servidor(QStringLiteral("10.0.0.12"), QStringLiteral("escritorio"))});
    Encontrar(view, *Busca, {Servidor(QStringLiteral("10.0.0.2"), QStringLiteral("loja"))});
    EXPECT_EQ(Cartoes(view), (QStringList{QStringLiteral("10.0.0.2/loja"), QStringLiteral("10.0.0.9/loja"),
                                          QStringLiteral("10.0.0.12/escritorio"), QStringLiteral("10.0.0.12/loja_b")}));
    EXPECT_EQ(Lista(view), lista.data()) << "the list was rebuilt";
    EXPECT_TRUE(lista->hasFocus());
    EXPECT_EQ(view.LabelQuantidade->text(), QStringLiteral("Foram encontrados 4 servidores disponíveis:"));
    {
        QSignalSpy sondagem(&view, &TViewEtapaServidoresAutomatico::SondagemExibida);
        Busca->Sondados(1000, 1000);
        ASSERT_TRUE(sondagem.wait(60000));
    }
    EXPECT_EQ(view.LabelSondagem->text(), QStringLiteral("1000 de 1000 endereços verificados"));

    // The end: the page reads as a finished result, each server once.
    Encerrar(view, *Busca);
    EXPECT_FALSE(view.BuscaEmCurso());
    EXPECT_FALSE(view.PanelBusca->isVisibleTo(&view));
    EXPECT_EQ(view.Progress->maximum(), 1) << "the marquee stopped";
    EXPECT_EQ(view.LabelQuantidade->text(), QStringLiteral("Foram encontrados 4 servidores disponíveis:"));
    EXPECT_EQ(view.Servidores().size(), 4);
    EXPECT_EQ(Lista(view), lista.data());
    EXPECT_TRUE(lista->hasFocus());
    EXPECT_FALSE(view.ButtonInformarManualmente->isVisibleTo(&view));
}

TEST_F(EtapaAutomaticaEncontrados, TheSelectionStaysOnItsServerWhenMoreArrive)
{
    auto& view = Abrir();
    Encontrar(view, *Busca, {Servidor(QStringLiteral("10.0.0.20"), QStringLiteral("loja"))});
    EXPECT_EQ(view.Servidor().IP, QStringLiteral("10.0.0.20"));
    // A server sorted before it: the selected card is not swapped under the user's eyes.
    Encontrar(view, *Busca, {Servidor(QStringLiteral("10.0.0.5"), QStringLiteral("loja"))});
    TViewFrameServidores* lista = Lista(view);
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(view.Servidor().IP, QStringLiteral("10.0.0.20"));
    EXPECT_EQ(lista->ServidorIndex(), 1);
    EXPECT_EQ(lista->Atual(), 1);

    // The user's own choice survives arrivals before and after it.
    QTest::keyClick(lista, Qt::Key_Up);
    EXPECT_EQ(view.Servidor().IP, QStringLiteral("10.0.0.5"));
    Encontrar(view, *Busca, {Servidor(QStringLiteral("10.0.0.1"), QStringLiteral("loja"))});
    Encontrar(view, *Busca, {Servidor(QStringLiteral("10.0.0.30"), QStringLiteral("loja"))});
    EXPECT_EQ(Cartoes(view), (QStringList{QStringLiteral("10.0.0.1/loja"), QStringLiteral("10.0.0.5/loja"),
                                          QStringLiteral("10.0.0.20/loja"), QStringLiteral("10.0.0.30/loja")}));
    EXPECT_EQ(view.Servidor().IP, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(lista->ServidorIndex(), 1);
    EXPECT_EQ(lista->Atual(), 1);
    // The keys go on from the selected card.
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_EQ(view.Servidor().IP, QStringLiteral("10.0.0.20"));

    Encerrar(view, *Busca);
    EXPECT_EQ(view.Servidor().IP, QStringLiteral("10.0.0.20"));
    EXPECT_EQ(Lista(view), lista);
}

TEST_F(EtapaAutomaticaEncontrados, NextWithAServerChosenDuringTheSearchEndsItAndGoesOn)
{
    auto& view = Abrir();
    auto validados = std::make_shared<std::atomic<int>>(0);
    view.Validacao = [validados](const TServidor& Servidor, const std::shared_ptr<ICancelToken>&) {
        ++*validados;
        return Servidor.IP == QStringLiteral("10.0.0.9") ? ServerService::TValidacao::Valido
                                                          : ServerService::TValidacao::SemPacote;
    };
    Encontrar(view, *Busca, {Servidor(QStringLiteral("10.0.0.9"), QStringLiteral("loja"))});
    ASSERT_TRUE(Principal().ButtonProximo->isEnabled());
    QPointer<TViewEtapaServidoresAutomatico> guarda(&view);

    Principal().ButtonProximo->click();

    EXPECT_EQ(validados->load(), 1);
    EXPECT_TRUE(Busca->Viu()) << "the search was not cancelled";
    EXPECT_TRUE(Busca->Acabou()) << "the step went on before its search had stopped";
    EXPECT_EQ(Principal().FEtapa, E::eiEtapa2_SelUsuario);
    EXPECT_EQ(Principal().FServidor.IP, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(Principal().FServidor.Database, QStringLiteral("loja"));
    EXPECT_TRUE(Mensagens().Textos().isEmpty()) << Mensagens().Textos().join(QLatin1Char('\n')).toStdString();
    ProcessarExclusoes();
    EXPECT_TRUE(guarda.isNull());
}

// The chosen server is judged on a worker: the window serves its events meanwhile, with the
// list and "  Próximo passo" disabled and the indicator turning. A refused server keeps the
// step, and the search goes on.
TEST_F(EtapaAutomaticaEncontrados, TheChosenServerIsJudgedWhileTheWindowServesItsEvents)
{
    auto& view = Abrir();
    struct TLiberacao {
        std::mutex Mutex;
        std::condition_variable Cond;
        bool Liberada = false;
    };
    auto liberacao = std::make_shared<TLiberacao>();
    view.Validacao = [liberacao](const TServidor&, const std::shared_ptr<ICancelToken>&) {
        std::unique_lock trava(liberacao->Mutex);
        // A guard only: a judgement run on the window's own thread would never be let go.
        liberacao->Cond.wait_for(trava, std::chrono::seconds(60), [&] { return liberacao->Liberada; });
        return ServerService::TValidacao::SemPacote;
    };
    Encontrar(view, *Busca, {Servidor(QStringLiteral("10.0.0.9"), QStringLiteral("loja"))});
    bool servido = false;
    bool listaHabilitada = true;
    bool proximoHabilitado = true;
    bool indicador = false;
    QTimer::singleShot(0, &view, [&] {
        servido = true;
        listaHabilitada = view.ScrollServidores->isEnabled();
        proximoHabilitado = Principal().ButtonProximo->isEnabled();
        indicador = view.IndicadorValidacao->isVisibleTo(&view);
        std::lock_guard trava(liberacao->Mutex);
        liberacao->Liberada = true;
        liberacao->Cond.notify_all();
    });

    Principal().ButtonProximo->click();

    EXPECT_TRUE(servido);
    EXPECT_FALSE(listaHabilitada);
    EXPECT_FALSE(proximoHabilitado);
    EXPECT_TRUE(indicador);
    EXPECT_EQ(Mensagens().Textos(),
              QStringList{QStringLiteral("Não foi possível recuperar o pacote de atualização ativo.\r\n"
                                         "Verifique as versões liberadas no servidor antes de prosseguir.")});
    EXPECT_EQ(ViewAtual<TViewEtapaServidoresAutomatico>(Principal()), &view);
    EXPECT_TRUE(view.BuscaEmCurso());
    EXPECT_FALSE(Busca->Viu());
    EXPECT_TRUE(view.ScrollServidores->isEnabled());
    EXPECT_TRUE(Principal().ButtonProximo->isEnabled());
    EXPECT_FALSE(view.IndicadorValidacao->isVisibleTo(&view));
    Encerrar(view, *Busca);
}

TEST_F(EtapaAutomaticaEncontrados, BackWithServersListedAsksToStopTheSearch)
{
    auto& view = Abrir();
    Encontrar(view, *Busca, {ServidorExemplo()});
    Mensagens().ProximaResposta(true);
    Principal().ButtonAnterior->click();
    EXPECT_EQ(Mensagens().Textos(), QStringList{QStringLiteral("Gostaria de interromper a busca de servidores?")});
    EXPECT_TRUE(Busca->Viu());
    EXPECT_EQ(Principal().FEtapa, E::eiInicial);
}

TEST_F(EtapaAutomaticaEncontrados, ASearchThatFindsNothingOffersManualEntry)
{
    auto& view = Abrir();
    Encerrar(view, *Busca);
    EXPECT_EQ(view.LabelQuantidade->text(), QStringLiteral("Nenhum servidor foi encontrado."));
    EXPECT_TRUE(view.ButtonInformarManualmente->isVisibleTo(&view));
    EXPECT_FALSE(view.ScrollServidores->isVisibleTo(&view));
    EXPECT_FALSE(view.PanelBusca->isVisibleTo(&view));
    EXPECT_FALSE(Principal().ButtonProximo->isEnabled());
    view.ButtonInformarManualmente->click();
    EXPECT_EQ(Principal().FModo, TModoInstalacao::miAvancado);
    EXPECT_EQ(CriadosAvancado, 1);
}

}  // namespace
