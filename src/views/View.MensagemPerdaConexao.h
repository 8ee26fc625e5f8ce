#pragma once
// The dialog the data-access object shows when its database connection was lost: it counts
// down 15 seconds, then tries to reconnect on a worker task while the window keeps responding,
// and repeats until the connection is back (result OK) or the user gives up (Cancel).

#include "ULogLibIntf.h"

#include <QColor>
#include <QDialog>

#include <cstdint>
#include <memory>

class QLabel;
class QPushButton;
class QTimer;
class TConnection;
class TIndicadorOcupado;
class TLabelClicavel;

class TViewMensagemPerdaConexao : public QDialog {
    Q_OBJECT
public:
    explicit TViewMensagemPerdaConexao(QWidget* AOwner = nullptr);
    ~TViewMensagemPerdaConexao() override;

    // Shows the dialog for the lost connection; true when it reconnected.
    static bool RealizarTratativaDeConexao(std::shared_ptr<ILogLib> LogVoq, TConnection& Connection);
    // Makes it the data-access object's connection-loss dialog.
    static void Instalar();

    // The base colour darkened: each of red, green and blue less Ajuste, never below 0.
    static std::uint32_t AumentarTonalidadeCor(std::uint32_t CorBase, int Ajuste);

    void SetConexao(std::shared_ptr<ILogLib> LogVoq, TConnection* Connection);
    // One reconnection; false (and the error in the log) when it failed. Runs on a worker.
    bool RealizarTentativaDeConexao();
    // An attempt now: the user interface waits for it while it keeps processing events.
    void Confirmar();

    void tmrContadorTimer();
    void btnCancelarClick();
    void lblCliqueAquiClick();

    int SegundosRestantes() const { return FSegundosRestantes; }
    QColor Cor() const { return FColor; }
    QColor CorEnter() const { return FColorEnter; }
    bool Tentando() const { return FTentando; }

    QWidget* pnlTitulo = nullptr;
    QLabel* lblMensagemTitulo = nullptr;
    QLabel* lblTitulo = nullptr;
    QLabel* lblSegundos = nullptr;
    QWidget* pnlMensagem = nullptr;
    QLabel* imgCabo = nullptr;
    QLabel* memMensagem1 = nullptr;
    QLabel* memMensagem2 = nullptr;
    QWidget* pnlTentativa = nullptr;
    QLabel* lblTentativa = nullptr;
    TIndicadorOcupado* Indicador = nullptr;
    TLabelClicavel* lblCliqueAqui = nullptr;
    TLabelClicavel* btnConfirmar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QTimer* tmrContador = nullptr;

    static constexpr int SegundosEspera = 15;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CriarTela();
    QWidget* CriarRodape();
    void PersonalizaTela();
    void PintarBotao(const QColor& Cor);
    void MostrarContagem(bool Contando);
    void MostrarSegundos();

    QColor FColor;
    QColor FColorEnter;
    int FSegundosRestantes = SegundosEspera;
    std::shared_ptr<ILogLib> FLog;
    TConnection* FConnection = nullptr;
    bool FTentando = false;
    bool FCancelarPendente = false;
};
