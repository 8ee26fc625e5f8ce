#pragma once
// What both server steps (automatic and manual) give the driver: the server the user
// selected, which the driver copies into its state when the user leaves step 1 forwards.

#include "Types.Servidores.h"
#include "View.Etapa.h"

class TViewEtapaServidores : public TViewEtapa {
    Q_OBJECT
public:
    using TViewEtapa::TViewEtapa;
    ~TViewEtapaServidores() override;

    virtual TServidor Servidor() const = 0;
};
