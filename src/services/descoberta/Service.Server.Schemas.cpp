// The per-host work of the searches: which schemas a host has, and whether a schema is a
// server of the system.
#include "Service.Server.h"

#include "QtCompat.h"
#include "Service.Database.h"
#include "Service.Logger.h"

namespace {

using Types::Servidores::TTipoServidor;

const QString kAtualizador = QStringLiteral("atualizador");

QString TipoTexto(TTipoServidor tipo)
{
    switch (tipo) {
    case TTipoServidor::tsEscritorio:
        return QStringLiteral("ESCRITÓRIO");
    case TTipoServidor::tsLoja:
        return QStringLiteral("LOJA");
    default:
        return QStringLiteral("INDEFINIDO");
    }
}

std::int32_t ToInteger(const QVariant& value, const QString& column)
{
    if (QtCompat::Nulo(value))
        return 0;
    bool ok = false;
    const int result = value.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value (%2)").arg(value.toString(), column));
    return result;
}

}  // namespace

QString ServerService::TextoNaoExaminados(const QString& Ip, qsizetype Quantidade)
{
    return QStringLiteral("%1: %2 bancos de dados não examinados (limite de %3 por servidor)")
        .arg(Ip)
        .arg(Quantidade)
        .arg(kMaxSchemasPerHost);
}

const QStringList& ServerService::BancosDesconsiderados()
{
    static const QStringList names{QStringLiteral("atualizador"), QStringLiteral("mysql"), QStringLiteral("test"),
                                   QStringLiteral("information_schema"), QStringLiteral("performance_schema")};
    return names;
}

QString ServerService::GetQuery()
{
    return QStringLiteral(
        "SELECT identificacao_servidor.filial_id, identificacao_servidor.cnpj_servidor, "
        "identificacao_servidor.tipo_servidor, filial.psi_nomest "
        "FROM identificacao_servidor "
        "INNER JOIN filial ON filial.filial_id = identificacao_servidor.filial_id");
}

QStringList ServerService::GetDatabases(const QString& IP, const QString& Usuario, const QString& Senha)
{
    qsizetype naoExaminados = 0;
    return GetDatabases(IP, Usuario, Senha, NovoExame(nullptr), naoExaminados);
}

QStringList ServerService::GetDatabases(const QString& IP, const QString& Usuario, const QString& Senha,
                                        const TExame& Exame, qsizetype& NaoExaminados)
{
    QStringList result;
    NaoExaminados = 0;
    try {
        const TConnectionPtr connection = TDatabase::GetConnection(TConnectionParam::Get(IP, kAtualizador, Usuario, Senha),
                                                                   Exame.Prazo, Exame.Cancelamento);
        // The rows beyond the cap are only counted: one row at a time is held, and the
        // examination's deadline bounds how long a host may go on listing.
        for (const TResultSetPtr rows = TDatabase::Get(*connection, QStringLiteral("SHOW DATABASES")); !rows->Eof();
             rows->Next()) {
            const QString name = rows->Field(0).toString();
            if (BancosDesconsiderados().contains(name, Qt::CaseInsensitive))
                continue;
            if (result.size() < kMaxSchemasPerHost)
                result.append(name);
            else
                ++NaoExaminados;
        }
    } catch (const EOperationCanceled&) {
        // The search was cancelled: no failure of the host.
        throw;
    } catch (const std::exception& e) {
        LoggerService::AddError(QStringLiteral("GetDatabases: ") + IP, e);
    }
    if (NaoExaminados > 0)
        LoggerService::Add(QStringLiteral("GetDatabases: ") + TextoNaoExaminados(IP, NaoExaminados));
    return result;
}

TServidor ServerService::GetDatabaseServidor(const QString& DatabaseIP, const QString& DatabaseName,
                                             const QString& DatabaseUsuario, const QString& DatabaseSenha)
{
    return GetDatabaseServidor(DatabaseIP, DatabaseName, DatabaseUsuario, DatabaseSenha, NovoExame(nullptr));
}

TServidor ServerService::GetDatabaseServidor(const QString& DatabaseIP, const QString& DatabaseName,
                                             const QString& DatabaseUsuario, const QString& DatabaseSenha,
                                             const TExame& Exame)
{
    TServidor result;
    result.Reset();
    const QString origem = QStringLiteral("GetDatabaseServidor: ") + DatabaseName + QLatin1Char('|') + DatabaseIP;
    try {
        const TConnectionPtr connection = TDatabase::GetConnection(
            TConnectionParam::Get(DatabaseIP, DatabaseName, DatabaseUsuario, DatabaseSenha), Exame.Prazo, Exame.Cancelamento);
        const TResultSetPtr rows = TDatabase::Get(*connection, GetQuery());
        if (!rows->Eof()) {
            result.IP = DatabaseIP;
            result.Database = DatabaseName;
            result.Usuario = DatabaseUsuario;
            result.Senha = DatabaseSenha;
            result.Filial.ID = ToInteger(rows->FieldByName(QStringLiteral("filial_id")), QStringLiteral("filial_id"));
            result.Filial.Nome = rows->FieldByName(QStringLiteral("psi_nomest")).toString();
            result.Filial.CNPJ = rows->FieldByName(QStringLiteral("cnpj_servidor")).toString().rightJustified(14, QLatin1Char('0'));
            const QString tipo = rows->FieldByName(QStringLiteral("tipo_servidor")).toString();
            if (tipo == QStringLiteral("C") && result.Filial.ID == 1)
                result.Tipo = TTipoServidor::tsEscritorio;
            else if (tipo == QStringLiteral("L"))
                result.Tipo = TTipoServidor::tsLoja;
            else
                result.Tipo = TTipoServidor::tsIndefinido;
        }
    } catch (const EOperationCanceled&) {
        throw;
    } catch (const std::exception& e) {
        result.Reset();
        if (TDatabase::IsTableNotExists(e)) {
            QString message = ExceptionMessage(e);
            message.replace(QStringLiteral("\r\n"), QStringLiteral(" - "));
            LoggerService::Add(origem + QLatin1Char('|') + DatabaseUsuario + QStringLiteral("\r\n") + QStringLiteral("ERROR=")
                               + QStringLiteral("ESTRUTURA") + QStringLiteral("|") + QStringLiteral("MESSAGE=") + message);
        } else {
            LoggerService::AddError(origem + QLatin1Char('|') + DatabaseUsuario, e);
        }
    }
    if (!result.Database.isEmpty())
        LoggerService::Add(origem + QLatin1Char('|') + TipoTexto(result.Tipo));
    return result;
}
