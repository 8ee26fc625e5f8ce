#pragma once
// The first view of the wizard: a greeting and two tiles, one per installation mode. The
// driver reads the marked mode when the user presses "  Próximo passo".

#include "Types.Instalador.h"
#include "View.Etapa.h"

class QFrame;
class QLabel;
class TLabelClicavel;
class TPainelTile;

class TViewEtapaInicial : public TViewEtapa {
    Q_OBJECT
public:
    explicit TViewEtapaInicial(QWidget* AOwner = nullptr);

    TModoInstalacao ModoInstalacao() const { return FModo; }
    bool Prosseguir() override;
    void FormShow() override;

    void LabelAutomaticoClick();
    void LabelAvancadoClick();

    TPainelTile* PanelAutomatico = nullptr;
    TPainelTile* PanelAvancado = nullptr;
    TLabelClicavel* LabelAutomatico = nullptr;
    TLabelClicavel* LabelAvancado = nullptr;
    QWidget* PanelFoco = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TPainelTile* CriarTile(const QPixmap& Imagem, const QString& Titulo, const QString& Linha1,
                           const QString& Linha2, TLabelClicavel*& Label);
    void Marcar(TPainelTile* Tile, TLabelClicavel* Label);
    void Desmarcar(TPainelTile* Tile, TLabelClicavel* Label);
    void PanelAutomaticoEnter();
    void PanelAutomaticoExit();
    void PanelAvancadoEnter();
    void PanelAvancadoExit();
    void HabilitarProximo(bool Habilitar);
    bool FocoNoProximo() const;

    TModoInstalacao FModo = TModoInstalacao::miIndefinido;
};
