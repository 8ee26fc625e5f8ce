#include "Helper.Versao.h"

#include "Service.Conexao.Limitada.h"

bool IsVersaoValida(const TServidor& Server, const std::shared_ptr<ICancelToken>& Token)
{
    // The connection is freed when this returns or raises.
    const TConnectionPtr conexao = ConexaoLimitada::Abrir(
        TConnectionParam::Get(Server.IP, Server.Database, Server.Usuario, Server.Senha), Token);
    if (TDatabase::GetExists(*conexao, QStringLiteral("select mac_address from identificacao_terminais limit 1;")))
        return true;
    return TDatabase::GetExists(
        *conexao, QStringLiteral("select filial_id from identificacao_servidor where apagado = \"N\" limit 1;"));
}
