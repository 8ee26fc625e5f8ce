#pragma once
// Connections for work a person sits and waits on: a login, the check of a server chosen by
// hand, the authentication of whoever installs. The person may give up at any moment (the
// cancel token of the work, raised when the step is left or the wizard closed), and the whole
// of it, connect and queries, ends within one budget whatever the host does.

#include "Service.Database.h"
#include "Threading.Cancellation.h"

#include <memory>

namespace ConexaoLimitada {

// Opens the connection with the token and the budget attached; raises EDatabaseError as
// TDatabase::GetConnection does, and EOperationCanceled once the token is raised. A null
// token cannot be raised.
TConnectionPtr Abrir(const IConnectionParamPtr& Param, const std::shared_ptr<ICancelToken>& Token);

struct TTentativa {
    bool Conectou = false;
    int Codigo = 0;    // the client's error code when not
    QString Mensagem;  // the client's message when not
};
// Whether Abrir succeeds. A cancel is no answer of the host: it propagates.
TTentativa Tentar(const IConnectionParamPtr& Param, const std::shared_ptr<ICancelToken>& Token);

}  // namespace ConexaoLimitada
