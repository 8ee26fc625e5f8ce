#pragma once
// Stand-in for a step whose view this build does not carry yet: it shows the step's caption
// and a note, and never lets the wizard go on. The views of step 1 and step 5 take its place
// by defining the factory functions of View.Principal.Fabricas.h.

#include "View.Etapa.Servidores.h"

class TViewEtapaPendente : public TViewEtapaServidores {
    Q_OBJECT
public:
    TViewEtapaPendente(QWidget* AOwner, const QString& ACaption);

    bool Prosseguir() override { return false; }
    TServidor Servidor() const override { return {}; }
};
