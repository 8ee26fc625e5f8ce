#pragma once
// What both server steps (automatic and manual) give the driver: the server the user
// selected, which the driver copies into its state when the user leaves step 1 forwards;
// and how both judge that server before they let the user go on.

#include "Service.Server.h"
#include "Types.Servidores.h"
#include "View.Etapa.h"

#include <functional>
#include <memory>

class TEsperaRede;

class TViewEtapaServidores : public TViewEtapa {
    Q_OBJECT
public:
    using TViewEtapa::TViewEtapa;
    ~TViewEtapaServidores() override;

    virtual TServidor Servidor() const = 0;

    // How a server is judged: ServerService's check unless a test gives another.
    using TValidacao = std::function<ServerService::TValidacao(const TServidor& Servidor,
                                                               const std::shared_ptr<ICancelToken>& CancelToken)>;

protected:
    // Whether the user may go on with Servidor: judged on a worker through Espera while the
    // window serves its events (EAbort when the wait is cancelled), with the warning that a
    // refused server calls for shown here.
    static bool ServidorValido(TEsperaRede& Espera, const TServidor& Servidor,
                               const TValidacao& Validacao = ServerService::ValidarServidor);
};
