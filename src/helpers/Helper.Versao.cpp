#include "Helper.Versao.h"

#include "Service.Database.h"

bool IsVersaoValida(const TServidor& Server)
{
    // The connection is freed when this returns or raises.
    const TConnectionPtr conexao =
        TDatabase::GetConnection(TConnectionParam::Get(Server.IP, Server.Database, Server.Usuario, Server.Senha));
    if (TDatabase::GetExists(*conexao, QStringLiteral("select mac_address from identificacao_terminais limit 1;")))
        return true;
    return TDatabase::GetExists(
        *conexao, QStringLiteral("select filial_id from identificacao_servidor where apagado = \"N\" limit 1;"));
}
