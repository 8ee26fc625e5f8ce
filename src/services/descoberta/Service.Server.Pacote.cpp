// Whether a chosen server may be used: it has a released update package, and its schema the
// structure this installer needs.
#include "Service.Server.h"

#include "Helper.Versao.h"
#include "Service.Conexao.Limitada.h"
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
        return UltimoPacote(ConnectionAtualizador);
    } catch (...) {
        return 0;
    }
}

int ServerService::UltimoPacote(TConnection& ConnectionAtualizador)
{
    const QVariant valor =
        TDatabase::GetValue(ConnectionAtualizador,
                            QStringLiteral("SELECT MAX(pacote_id) FROM pacote WHERE apagado = \"N\" and liberado = \"S\""));
    bool ok = false;
    const int pacote = valor.toInt(&ok);
    return ok ? pacote : 0;
}

bool ServerService::ServidorValido(const TServidor& Servidor)
{
    const QString aviso = AvisoValidacao(ValidarServidor(Servidor, {}));
    if (aviso.isEmpty())
        return true;
    Messages::Warning(aviso);
    return false;
}

ServerService::TValidacao ServerService::ValidarServidor(const TServidor& Servidor,
                                                         const std::shared_ptr<ICancelToken>& CancelToken)
{
    const TConnectionPtr atualizador = ConexaoLimitada::Abrir(
        TConnectionParam::Get(Servidor.IP, QStringLiteral("atualizador"), Servidor.Usuario, Servidor.Senha),
        CancelToken);
    const int pacote = GetPacoteId(*atualizador);
    if (CancelToken)
        CancelToken->CheckCanceled();
    if (pacote <= 0)
        return TValidacao::SemPacote;
    if (!IsVersaoValida(Servidor, CancelToken))
        return TValidacao::VersaoIncompativel;
    return TValidacao::Valido;
}

QString ServerService::AvisoValidacao(TValidacao Validacao)
{
    switch (Validacao) {
    case TValidacao::Valido:
        break;
    case TValidacao::SemPacote:
        return QStringLiteral("Não foi possível recuperar o pacote de atualização ativo.\r\n"
                              "Verifique as versões liberadas no servidor antes de prosseguir.");
    case TValidacao::VersaoIncompativel:
        return QStringLiteral(
            "Versão do Sistema Vesk VOQ incompatível para execução do instalador de terminais. Para execução do "
            "instalador de terminais será necessária a atualização da versão.");
    }
    return {};
}
