// Whether a chosen server may be used: it has a released update package, and its schema the
// structure this installer needs.
#include "Service.Server.h"

#include "Helper.Versao.h"
#include "Service.Ambiente.Pacote.h"
#include "Service.Database.h"
#include "Service.Messages.h"

int ServerService::GetPacoteId(const QString& IP, const QString& DatabaseUsuario, const QString& DatabaseSenha)
{
    const TConnectionPtr connection = TDatabase::GetConnection(
        TConnectionParam::Get(IP, QStringLiteral("atualizador"), DatabaseUsuario, DatabaseSenha));
    return GetPacoteId(*connection);
}

int ServerService::GetPacoteId(TConnection& ConnectionAtualizador)
{
    // The package the installation would install: a server whose only released packages are
    // deleted has none to offer.
    try {
        return TPacoteAtualizacao::UltimoPacote(ConnectionAtualizador);
    } catch (...) {
        return 0;
    }
}

bool ServerService::ServidorValido(const TServidor& Servidor)
{
    if (GetPacoteId(Servidor.IP, Servidor.Usuario, Servidor.Senha) <= 0) {
        Messages::Warning(QStringLiteral("Não foi possível recuperar o pacote de atualização ativo.\r\n"
                                         "Verifique as versões liberadas no servidor antes de prosseguir."));
        return false;
    }
    if (!IsVersaoValida(Servidor)) {
        Messages::Warning(QStringLiteral(
            "Versão do Sistema Vesk VOQ incompatível para execução do instalador de terminais. Para execução do "
            "instalador de terminais será necessária a atualização da versão."));
        return false;
    }
    return true;
}
