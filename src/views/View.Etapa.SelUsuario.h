#pragma once
// Step 2: who is going to authenticate, a user of the shop's system (0) or a member of the
// vendor's team (1). The step checks nothing and always lets the wizard go on.

#include "Types.Servidores.h"
#include "View.Etapa.h"

class QLabel;
class QScrollArea;
class TRadioGroup;

class TViewEtapaSelTipoUsuario : public TViewEtapa {
    Q_OBJECT
public:
    TViewEtapaSelTipoUsuario(QWidget* AOwner, const TServidor& Servidor);
    ~TViewEtapaSelTipoUsuario() override;

    int TipoUsuario() const { return FTipoUsuario; }
    void SetTipoUsuario(int Value) { FTipoUsuario = Value; }

    bool Prosseguir() override { return true; }
    void FormShow() override;

    QLabel* LabelServidor = nullptr;
    QScrollArea* ScrollServidor = nullptr;
    TRadioGroup* rgTipoUsuario = nullptr;

private:
    TServidor FServidor;
    int FTipoUsuario = 0;
};
