#pragma once
// Step 6, the conclusion: what was installed, for which server and by whom, and either
// success or that problems occurred, with the way to their details and to a new attempt.

#include "Types.Instalador.h"
#include "Types.Servidores.h"
#include "Types.Usuario.h"
#include "View.Etapa.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;
class TLabelClicavel;
class TPainelTile;

class TViewEtapaConclusao : public TViewEtapa {
    Q_OBJECT
public:
    TViewEtapaConclusao(QWidget* AOwner, const TServidor& Servidor, const TUsuario& Usuario,
                        const TErrosInstalacao& Erros, TAtalhos Atalhos);
    ~TViewEtapaConclusao() override;

    // "Terminal do tipo: " and the kinds set up, in the order Caixa, Balcão, Retaguarda.
    static QString TextoTipoTerminal(TAtalhos Atalhos);
    static QString TextoUsuarioResponsavel(const TUsuario& Usuario);

    void LabelDetalhesClick();
    void ButtonTentarNovamenteClick();
    void LabelAbraChamadoClick();

    QWidget* PanelFalha = nullptr;
    TLabelClicavel* LabelDetalhes = nullptr;
    QPushButton* ButtonTentarNovamente = nullptr;
    QWidget* PanelSucesso = nullptr;
    QLabel* LabelSucesso = nullptr;
    QWidget* PanelCaixa = nullptr;
    TLabelClicavel* LabelAbraChamado = nullptr;
    TPainelTile* PanelInformacoes = nullptr;
    QLabel* LabelTipoTerminal = nullptr;
    QLabel* LabelUsuarioResponsavel = nullptr;
    QScrollArea* ScrollServidor = nullptr;

private:
    QWidget* CriarPanelFalha();
    QWidget* CriarPanelSucesso();
    TPainelTile* CriarPanelInformacoes();

    TServidor FServidor;
    TUsuario FUsuario;
    TErrosInstalacao FErros;
    TAtalhos FAtalhos;
};
