#pragma once
// The way from the data-access object to the connection-loss dialog. The dialog is a window,
// so it lives in the user-interface library, which installs itself here at start-up; core
// code only calls RealizarTratativaDeConexao. Without an installed dialog there is nobody to
// ask, and the connection counts as not recovered.

#include "ULogLibIntf.h"

#include <functional>
#include <memory>

class TConnection;

class TFMensagemPerdaConexaoServidorLib {
public:
    // Shows the dialog for the lost connection; true when it reconnected, false when the
    // user gave up. Runs on the user-interface thread.
    using THook = std::function<bool(std::shared_ptr<ILogLib> LogVoq, TConnection& Connection)>;

    // Installs the dialog (an empty function removes it); returns the previous one.
    static THook SetHook(THook Hook);

    static bool RealizarTratativaDeConexao(std::shared_ptr<ILogLib> LogVoq, TConnection& Connection);
};
