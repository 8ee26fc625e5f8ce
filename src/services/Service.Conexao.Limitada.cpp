#include "Service.Conexao.Limitada.h"

namespace ConexaoLimitada {

TConnectionPtr Abrir(const IConnectionParamPtr& Param, const std::shared_ptr<ICancelToken>& Token)
{
    if (Token)
        Token->CheckCanceled();
    auto connection = std::make_unique<TConnection>();
    connection->Database = Param->GetDatabase();
    connection->Server = Param->GetServidor();
    connection->Port = Param->GetPorta();
    connection->Username = Param->GetUsuario();
    connection->Password = Param->GetSenha();
    connection->ConnectTimeout = Param->GetTimeOut();
    connection->Connect();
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
