#pragma once
// Step 1 in manual mode: the user types a host (optionally host:port) and presses
// "Pesquisar". The host is tried with the wizard's default database credentials; when it
// refuses them (1045) the user may type others in the login dialog. With working credentials
// that one host is searched for the system's servers and they are listed. The connections run
// on a worker (the window stays alive meanwhile); leaving the step or closing the wizard ends
// them and drops what they found.

#include "Service.Server.h"
#include "View.EsperaRede.h"
#include "View.Etapa.Servidores.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TIndicadorOcupado;

class TViewEtapaServidoresAvancado : public TViewEtapaServidores {
    Q_OBJECT
public:
    explicit TViewEtapaServidoresAvancado(QWidget* AOwner);
    ~TViewEtapaServidoresAvancado() override;

    TServidor Servidor() const override { return FServidorSelecionado; }
    bool Prosseguir() override;
    void FormShow() override;
    TNotifyEvent PassoAnterior() override;
    TNotifyEvent Encerrar() override;
    void Cancelar() override;

    bool TryConnection(const QString& IP, QString& Usuario, QString& Senha);
    void ButtonPesquisarClick();
    void SetServidorSelecionado(int Index, const TServidor& Servidor);
    void LabelAjudaLinkClick();

    const TServidores& Servidores() const { return FServidores; }

    // The default credentials tried first (the wizard's; tests may set others).
    QString UsuarioPadrao;
    QString SenhaPadrao;

    QLineEdit* EditHost = nullptr;
    QPushButton* ButtonPesquisar = nullptr;
    QLabel* LabelQuantidade = nullptr;
    QLabel* LabelAguarde = nullptr;
    TIndicadorOcupado* IndicadorAguarde = nullptr;
    QScrollArea* ScrollServidores = nullptr;
    QWidget* PanelNaoEncontrado = nullptr;
    QWidget* PanelAjuda = nullptr;
    QLabel* ImageAjuda = nullptr;
    QLabel* LabelAjudaLink = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PrepararEspera();

    TServidores FServidores;
    TServidor FServidorSelecionado;
    // Built last: its controls and indicator are the widgets above.
    std::unique_ptr<TEsperaRede> FEspera;
};
