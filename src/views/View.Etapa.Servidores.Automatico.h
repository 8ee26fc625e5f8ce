#pragma once
// Step 1 in automatic mode: half a second after the waiting page shows, the local network is
// scanned for the system's servers on a worker task (with its own cancel token) while a
// marquee bar and the slideshow run; the result page then lists the servers found, or offers
// manual entry when there are none. Going back, closing the wizard and destroying the view
// cancel a running scan and wait for it, serving the window's events meanwhile.

#include "Service.Server.h"
#include "Threading.Cancellation.h"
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
class TViewPropagandas;

class TViewEtapaServidoresAutomatico : public TViewEtapaServidores {
    Q_OBJECT
public:
    // The scan run on the worker; the network scan of ServerService unless a test sets another.
    // One given the notice of addresses probed fills the line under the waiting text.
    using TPesquisaComAviso = std::function<TServidores(const std::shared_ptr<ICancelToken>& CancelToken,
                                                        const ServerService::TAvisoSondagem& Aviso)>;
    using TPesquisa = std::function<TServidores(const std::shared_ptr<ICancelToken>& CancelToken)>;

    explicit TViewEtapaServidoresAutomatico(QWidget* AOwner,
                                            TPesquisaComAviso APesquisa = ServerService::GetAllNetwork);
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
    const TServidores& Servidores() const { return FServidores; }
    bool NaPaginaPesquisa() const;

    QStackedWidget* Pages = nullptr;
    QWidget* PagePesquisa = nullptr;
    QWidget* PageSelecao = nullptr;
    QLabel* LabelAguarde = nullptr;
    QLabel* LabelSondagem = nullptr;  // "12 de 254 endereços verificados"
    QProgressBar* Progress = nullptr;
    QWidget* PanelPropaganda = nullptr;
    QLabel* LabelQuantidade = nullptr;
    QScrollArea* ScrollServidores = nullptr;
    QPushButton* ButtonInformarManualmente = nullptr;
    QTimer* TimerPesquisar = nullptr;
    // Where the scan's task runs (tests give a pool of their own to hold it in the queue).
    QThreadPool* PoolPesquisa = QThreadPool::globalInstance();

Q_SIGNALS:
    // The result page was shown (after a scan that was not cancelled).
    void ResultadoExibido();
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
    void MoverAnterior();
    void Pesquisar(const std::shared_ptr<ICancelToken>& Token);
    void LiberarPesquisaNaoIniciada();

    TPesquisaComAviso FPesquisa;
    std::shared_ptr<TEstado> FEstado = std::make_shared<TEstado>();
    TServidores FServidores;
    TServidor FServidorSelecionado;
    std::shared_ptr<ITask> FTask;
    std::shared_ptr<ICancelToken> FCancelToken;
    TViewPropagandas* FPropagandas = nullptr;
    bool FDestruindo = false;
};
