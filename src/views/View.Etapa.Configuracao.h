#pragma once
// Step 5: builds the terminal on the workstation through the set-up engine (TCriarAmbiente),
// whose four tasks run on workers while a status line, a marquee bar and the slideshow fill
// the page. While the package downloads, a line under the status tells bytes, file and time
// left, and the bar shows the share received; both go back when the status moves on. Half a second after the view is built the footer is disabled and the work starts;
// its failures go to the driver's FErros, and its end enables "Fechar" and moves the wizard
// to the conclusion. Closing the wizard meanwhile (after the driver's confirmation) and
// destroying the view stop the engine through its cancel token and wait for its end, serving
// the window's events, so no half-written file is left behind.

#include "Service.Ambiente.h"
#include "View.Etapa.h"

#include <memory>

class QEventLoop;
class QLabel;
class QProgressBar;
class QTimer;
class TViewPropagandas;

class TViewEtapaConfiguracao : public TViewEtapa {
    Q_OBJECT
public:
    explicit TViewEtapaConfiguracao(QWidget* AOwner);
    ~TViewEtapaConfiguracao() override;

    TNotifyEvent Encerrar() override;
    void Cancelar() override;

    void TimerExecutarTimer();
    // Stops a running engine and waits for its end, serving the window's events meanwhile.
    void CancelarEAguardar();

    bool Executando() const { return FIniciado && !FTerminado; }
    // Shows one state of the package's download under the status (the engine's states arrive
    // here on the user-interface thread, the latest of them only).
    void MostrarProgresso(const TProgressoPacote& Estado);

    QLabel* LabelAguarde = nullptr;
    QLabel* LabelProgresso = nullptr;  // hidden but while the package downloads
    QProgressBar* Progress = nullptr;
    QWidget* PanelPropaganda = nullptr;
    QTimer* TimerExecutar = nullptr;

Q_SIGNALS:
    void StatusAlterado(const QString& Texto);
    // The download line was shown with this text and share (0 to 100).
    void ProgressoAlterado(const QString& Texto, int Percentual);
    // The engine's run is over; emitted before the wizard moves on.
    void AmbienteEncerrado(bool Cancelado);

private:
    class TObservador;
    friend class TObservador;

    void SetStatus(const QString& Texto);
    void AdicionarErro(const TerroInstalacao& Erro);
    void NotifyTerminateExecucao(bool Cancelado);

    std::shared_ptr<ICancelToken> FToken;
    std::unique_ptr<TCriarAmbiente> FAmbiente;
    std::shared_ptr<TObservador> FObservador;
    TViewPropagandas* FView = nullptr;
    QEventLoop* FEspera = nullptr;
    bool FIniciado = false;
    bool FTerminado = false;
    bool FEncerrando = false;
};
