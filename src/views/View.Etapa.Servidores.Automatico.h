#pragma once
// Step 1 in automatic mode: half a second after the waiting page shows, the local network is
// scanned for the system's servers on a worker task (with its own cancel token) while a
// marquee bar and the slideshow run. The result page lists each server as soon as its host
// has been examined, in display order, while the search goes on under the waiting text and
// the count of addresses probed; once the search ends it reads as a finished result, or
// offers manual entry when nothing was found. A server may be chosen and the step left
// forwards while the search goes on: the search then ends. Going back, closing the wizard
// and destroying the view cancel a running scan and wait for it, serving the window's events
// meanwhile.

#include "Service.Server.h"
#include "Threading.Cancellation.h"
#include "View.EsperaRede.h"
#include "View.Etapa.Servidores.h"

#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;
class TIndicadorOcupado;
class TViewPropagandas;

class TViewEtapaServidoresAutomatico : public TViewEtapaServidores {
    Q_OBJECT
public:
    // The scan run on the worker; the network scan of ServerService unless a test sets another.
    // One given the notice of addresses probed fills the line under the waiting text; one given
    // the notice of servers found has them listed while it goes on. What it returns is listed
    // too (with the servers it told of, each once).
    using TPesquisaComEncontrados = std::function<TServidores(const std::shared_ptr<ICancelToken>& CancelToken,
                                                              const ServerService::TAvisoSondagem& Aviso,
                                                              const ServerService::TAvisoEncontrados& Encontrados)>;
    using TPesquisaComAviso = std::function<TServidores(const std::shared_ptr<ICancelToken>& CancelToken,
                                                        const ServerService::TAvisoSondagem& Aviso)>;
    using TPesquisa = std::function<TServidores(const std::shared_ptr<ICancelToken>& CancelToken)>;

    explicit TViewEtapaServidoresAutomatico(QWidget* AOwner,
                                            TPesquisaComEncontrados APesquisa = ServerService::GetAllNetwork);
    TViewEtapaServidoresAutomatico(QWidget* AOwner, TPesquisaComAviso APesquisa);
    TViewEtapaServidoresAutomatico(QWidget* AOwner, TPesquisa APesquisa);
    ~TViewEtapaServidoresAutomatico() override;

    TServidor Servidor() const override { return FServidorSelecionado; }
    TNotifyEvent PassoAnterior() override;
    bool ProcessaAoIniciar() const override { return true; }
    bool Prosseguir() override;
    TNotifyEvent Encerrar() override;
    void Cancelar() override;

    void WaitForCancelPesquisa();
    void TimerPesquisarTimer();
    void ButtonInformarManualmenteClick();
    void SetServidorSelecionado(int Index, const TServidor& Servidor);

    bool Pesquisando() const { return FEstado->Pesquisando.load(); }
    // A search runs whose end the page has not shown yet (user-interface thread).
    bool BuscaEmCurso() const { return FBuscaEmCurso; }
    const TServidores& Servidores() const { return FServidores; }
    bool NaPaginaPesquisa() const;

    // Above the pages while a search runs: the waiting text, the count, the marquee.
    QWidget* PanelBusca = nullptr;
    QStackedWidget* Pages = nullptr;
    QWidget* PagePesquisa = nullptr;
    QWidget* PageSelecao = nullptr;
    QLabel* LabelAguarde = nullptr;
    QLabel* LabelSondagem = nullptr;  // "12 de 254 endereços verificados"
    QProgressBar* Progress = nullptr;
    QWidget* PanelPropaganda = nullptr;
    QLabel* LabelQuantidade = nullptr;
    TIndicadorOcupado* IndicadorValidacao = nullptr;  // turns while the chosen server is judged
    QScrollArea* ScrollServidores = nullptr;
    QPushButton* ButtonInformarManualmente = nullptr;
    QTimer* TimerPesquisar = nullptr;
    // Where the scan's task runs (tests give a pool of their own to hold it in the queue).
    QThreadPool* PoolPesquisa = QThreadPool::globalInstance();
    // How the chosen server is judged when the user goes on (tests give their own).
    TValidacao Validacao = ServerService::ValidarServidor;

Q_SIGNALS:
    // The result page was shown (after a scan that was not cancelled).
    void ResultadoExibido();
    // Servers found by the running search were listed; Quantidade is the list's length now.
    void EncontradosExibidos(int Quantidade);
    // The line of addresses probed was shown with these counts.
    void SondagemExibida(qint64 Sondados, qint64 Total);

private:
    // Shared with the worker, which may outlive the view by the last few instructions.
    struct TEstado {
        std::atomic<bool> Pesquisando{false};
    };

    void MostrarPagina(QWidget* Pagina);
    void MostrarSondagem(qint64 Sondados, qint64 Total);
    void PagePesquisaShow();
    void PagePesquisaExit();
    void PageSelecaoShow();
    // The count, the list or the manual-entry button; once the search has ended, its end told.
    void MostrarResultado(bool DarFoco);
    void MostrarQuantidade();
    void MostrarBusca(bool Visivel);
    void MoverAnterior();
    void Pesquisar(const std::shared_ptr<ICancelToken>& Token);
    // On the user-interface thread: servers found while the search goes on, and its end.
    void ListarEncontrados(const TServidores& Encontrados);
    void EncerrarPesquisa(const TServidores& Encontrados);
    void ListarServidores();
    // The step is left forwards while its search goes on.
    void InterromperBusca();
    void LiberarPesquisaNaoIniciada();
    static QString TextoAguarde();

    TPesquisaComEncontrados FPesquisa;
    std::shared_ptr<TEstado> FEstado = std::make_shared<TEstado>();
    TServidores FServidores;
    TServidor FServidorSelecionado;
    std::shared_ptr<ITask> FTask;
    std::shared_ptr<ICancelToken> FCancelToken;
    TViewPropagandas* FPropagandas = nullptr;
    std::unique_ptr<TEsperaRede> FEspera;  // the judgement of the chosen server
    bool FBuscaEmCurso = false;
    bool FDestruindo = false;
};
