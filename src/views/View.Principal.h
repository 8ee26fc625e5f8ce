#pragma once
// The wizard's main window and driver: it owns the installation state, shows one step view
// at a time in its body, moves between the steps when the footer buttons are pressed, and
// asks before the wizard is closed. There is one per process; step views reach it through
// TViewEtapa::Principal().
//
// What step views use of it, always on the user-interface thread:
//   - the footer buttons ButtonProximo, ButtonAnterior, ButtonFechar (enable, focus);
//   - the state fields FServidor, FUsuario, FAtalhos, FLocal, FModo, FEtapa, FErros;
//   - ButtonProximoClick(nullptr) to move on by themselves (end of the environment step);
//   - SolicitarEntradaManual (automatic server step), SolicitarNovaTentativa, MostrarErros
//     (conclusion), RetornarViewFeedback (failure list).

#include "Types.Instalador.h"
#include "Types.Servidores.h"
#include "Types.Usuario.h"
#include "View.Principal.Fabricas.h"

#include <QWidget>

#include <exception>

class QFrame;
class QLabel;
class QPushButton;
class TViewEtapa;

class TViewPrincipal : public QWidget {
    Q_OBJECT
public:
    explicit TViewPrincipal(QWidget* parent = nullptr);
    ~TViewPrincipal() override;

    static TViewPrincipal* Instancia();

    // False when the Windows version check refused this system: the application ends.
    bool VersaoAceita() const { return FVersaoAceita; }

    TAtalhos FAtalhos;
    TEtapaInstalacao FEtapa = TEtapaInstalacao::eiInicial;
    QString FLocal;
    TModoInstalacao FModo = TModoInstalacao::miIndefinido;
    TServidor FServidor;
    TUsuario FUsuario;
    TErrosInstalacao FErros;

    // 0 = shop user ("Usuário do Vesk Voq"), 1 = vendor team ("Time Vesk Voq").
    int TipoUsuario() const { return FTipoUsuario; }

    // The step view now shown; null before the first step is built.
    TViewEtapa* View() const { return FView; }

    // How the views of the steps that other units provide are built (tests replace them).
    TFabricasEtapas Fabricas;

    // Discards the current view and builds the one for FEtapa.
    void Atualizar();

    void ButtonProximoClick(QObject* Sender = nullptr);
    void ButtonAnteriorClick(QObject* Sender = nullptr);
    void ButtonFecharClick(QObject* Sender = nullptr);

    // The automatic server step found nothing and the user wants to type the server.
    void SolicitarEntradaManual();
    // The conclusion's "Tentar instalar o terminal novamente": back to the install location.
    void SolicitarNovaTentativa();
    void MostrarErros();
    void RetornarViewFeedback();
    void NotifyOnTerminate(QObject* Sender);

    // The application's report of an error that escaped a handler: an error box with the
    // error's message. A silent abort shows nothing.
    static void MostrarExcecao(std::exception_ptr Erro);
    // Runs a handler and reports what escapes it, so no exception crosses the event loop.
    static void Protegido(const std::function<void()>& Handler);

    QLabel* LabelTitulo = nullptr;
    QWidget* PanelView = nullptr;
    QLabel* ImageLogo = nullptr;
    QPushButton* ButtonAnterior = nullptr;
    QPushButton* ButtonProximo = nullptr;
    QPushButton* ButtonFechar = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    bool FormClose();
    bool FormKeyDown(int Key);

    void CriarCabecalho();
    void CriarRodape();
    TViewEtapa* CriarView(TEtapaInstalacao AEtapa);
    void DescartarView();
    void ColocarView(TViewEtapa* AView);
    void AtualizarRodape();
    void AvancarPara(TEtapaInstalacao AEtapa);
    void HabilitarProximoConformeView();

    TViewEtapa* FView = nullptr;
    int FTipoUsuario = 0;
    bool FVersaoAceita = true;
    bool FFechando = false;
};
