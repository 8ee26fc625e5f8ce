#pragma once
// Step 3: the person installing proves who they are. A user of the shop's system (user type
// 0) types a user code and password, checked against the server's user table; a member of the
// vendor's team (1) types the daily support password, checked against the shop's CNPJ and the
// server's date. The check runs when the user presses "  Próximo passo", on a worker: the
// window stays alive meanwhile, and leaving the step or closing the wizard ends it.

#include "Service.Autenticacao.h"
#include "View.EsperaRede.h"
#include "View.Etapa.h"

#include <memory>

class QLabel;
class QLineEdit;
class QScrollArea;
class TIndicadorOcupado;

class TViewEtapaAutenticacao : public TViewEtapa {
    Q_OBJECT
public:
    TViewEtapaAutenticacao(QWidget* AOwner, const TServidor& Servidor, int TipoUsuario);
    ~TViewEtapaAutenticacao() override;

    const TUsuario& Usuario() const { return FUsuario; }
    int TipoUsuario() const { return FTipoUsuario; }
    // What the server told so far (team mode): the CNPJ and the server's date.
    const QString& CNPJ() const { return FSenhaDoDia.CNPJ; }
    const QDateTime& DataServidor() const { return FSenhaDoDia.DataServidor; }

    bool Prosseguir() override;
    void FormShow() override;
    TNotifyEvent PassoAnterior() override;
    TNotifyEvent Encerrar() override;
    void Cancelar() override;
    void ReposicionarCampos();

    QLabel* LabelServidor = nullptr;
    QScrollArea* ScrollServidor = nullptr;
    QLabel* LabelUsuario = nullptr;
    QLineEdit* EditUsuario = nullptr;
    QLabel* LabelSenha = nullptr;
    QLineEdit* EditSenha = nullptr;
    TIndicadorOcupado* IndicadorAguarde = nullptr;

    // Where the fields stand in user mode, in pixels from the top of the view, when a label's
    // text fits in AlturaRotulo; a font whose lines are taller pushes everything below down.
    static constexpr int AlturaRotulo = 17;
    static constexpr int TopoLabelUsuario = 112;
    static constexpr int TopoEditUsuario = 129;
    static constexpr int TopoLabelSenha = 178;
    static constexpr int TopoEditSenha = 195;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool ModoTime() const { return FTipoUsuario == 1; }
    bool ProsseguirTime();
    bool ProsseguirUsuario();
    void EditUsuarioEnter();
    void EditUsuarioChange();
    void EditSenhaChange();
    void FocarProximo();
    void PosicionarCampos();
    void PrepararEspera();
    void PosicionarIndicador();

    TServidor FServidor;
    TUsuario FUsuario;
    // The CNPJ and the server's date, read once per view (team mode).
    TDadosSenhaDoDia FSenhaDoDia;
    int FTipoUsuario;
    // Built last: its controls and indicator are the widgets above.
    std::unique_ptr<TEsperaRede> FEspera;
};
