#include "Service.Conexao.Limitada.h"

#include "Database.Budgets.h"

namespace ConexaoLimitada {

TConnectionPtr Abrir(const IConnectionParamPtr& Param, const std::shared_ptr<ICancelToken>& Token)
{
    if (Token)
        Token->CheckCanceled();
    TConnectionPtr connection = TDatabase::GetConnection(Param, TDeadline::In(budgets::kLogin), Token);
    if (Token)
        Token->CheckCanceled();
    return connection;
}

TTentativa Tentar(const IConnectionParamPtr& Param, const std::shared_ptr<ICancelToken>& Token)
{
    TTentativa tentativa;
    try {
        Abrir(Param, Token);
        tentativa.Conectou = true;
    } catch (const EDatabaseError& e) {
        if (Token)
            Token->CheckCanceled();
        tentativa.Codigo = e.ErrorCode();
        tentativa.Mensagem = e.Message();
    }
    return tentativa;
}

}  // namespace ConexaoLimitada
