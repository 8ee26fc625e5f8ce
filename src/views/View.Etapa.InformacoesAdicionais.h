#pragma once
// Step 4: the fixed drive on which the terminal is installed. The install folder is always
// "SistemaVOQ" at the root of that drive; every installation sets up all three terminal
// kinds. The drives and the folder are shown as Windows names them ("C:\"); the folder
// handed on (Local) is the platform's own path.

#include "Types.Instalador.h"
#include "Types.Servidores.h"
#include "View.Etapa.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QScrollArea;
class TPainelTile;

class TViewEtapaInfoAdicional : public TViewEtapa {
    Q_OBJECT
public:
    TViewEtapaInfoAdicional(QWidget* AOwner, const TServidor& Servidor, TModoInstalacao Modo);
    ~TViewEtapaInfoAdicional() override;

    TAtalhos Atalhos() const { return FAtalhos; }
    // The install folder as a native path, with its trailing delimiter.
    QString Local() const;

    bool Prosseguir() override;
    void FormShow() override;
    // Arriving with a drive already selected (the first one, or the one of the previous
    // folder), the user may go on at once.
    bool CanContinue() const override;

    void ComboLocalChange();

    TPainelTile* ShapeBorda = nullptr;
    QLabel* LabelServidor = nullptr;
    QScrollArea* ScrollServidor = nullptr;
    QGroupBox* GroupLocal = nullptr;
    QComboBox* ComboLocal = nullptr;
    QLabel* LabelLocalTitulo = nullptr;
    QLabel* LabelLocal = nullptr;

    static QString PastaInstalacao(const QString& Raiz);

private:
    void PreencherUnidades();
    void Change();
    bool UnidadeEscolhida() const;
    // The install folder of the chosen drive: kept native, shown in the Windows form.
    void MostrarPasta();

    TAtalhos FAtalhos;
    TServidor FServidor;
    QString FPasta;
};
