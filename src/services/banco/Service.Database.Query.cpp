// TDatabase: opening connections from parameters and running statements on them.
#include "Service.Database.h"

#include "Database.Budgets.h"
#include "Database.ResultSet.h"
#include "Database.Statement.h"

TConnectionPtr TDatabase::GetConnection(const IConnectionParamPtr& Param, const TDeadline& Deadline,
                                        std::shared_ptr<ICancelToken> Cancel)
{
    auto connection = std::make_unique<TConnection>();
    connection->SetDeadline(Deadline);
    connection->SetCancel(std::move(Cancel));
    connection->Database = Param->GetDatabase();
    connection->Server = Param->GetServidor();
    connection->Port = Param->GetPorta();
    connection->Username = Param->GetUsuario();
    connection->Password = Param->GetSenha();
    connection->ConnectTimeout = Param->GetTimeOut();
    connection->Connect();
    return connection;
}

bool TDatabase::TryConnection(const IConnectionParamPtr& Param, int& ErrorCode, QString& ErrorMessage)
{
    ErrorCode = 0;
    ErrorMessage.clear();
    try {
        GetConnection(Param, TDeadline::In(budgets::kLogin));
        return true;
    } catch (const EDatabaseError& e) {
        ErrorCode = e.ErrorCode();
        ErrorMessage = e.Message();
        return false;
    }
}

bool TDatabase::IsAutenticationError(int ConnectionErrorCode)
{
    return ConnectionErrorCode == 1045;
}

bool TDatabase::IsTableNotExists(const std::exception& Error)
{
    const auto* database = dynamic_cast<const EDatabaseError*>(&Error);
    return database && database->ErrorCode() == 1146;
}

TResultSetPtr TDatabase::Get(TConnection& Conn, const QString& Value, const QVariantList& Params)
{
    if (Value.trimmed().isEmpty())
        return std::make_unique<TEmptyResultSet>();
    TPreparedStatement statement(Conn, Value, Params);
    MYSQL_STMT* handle = statement.Release();
    return std::make_unique<TStmtResultSet>(Conn, handle);
}

bool TDatabase::GetExists(TConnection& Conn, const QString& Value, const QVariantList& Params)
{
    return !Get(Conn, Value, Params)->Eof();
}

QVariant TDatabase::GetValue(TConnection& Conn, const QString& Value, const QVariantList& Params)
{
    if (Value.trimmed().isEmpty())
        return {};
    const TResultSetPtr result = Get(Conn, Value, Params);
    if (result->Eof() || result->FieldCount() == 0)
        return {};
    return result->Field(0);
}

qint64 TDatabase::ExecuteSql(TConnection& Conn, const QString& Sql)
{
    return ExecuteSql(Conn, Sql, {});
}

qint64 TDatabase::ExecuteSql(TConnection& Conn, const QString& Sql, const QVariantList& Params)
{
    const TPreparedStatement statement(Conn, Sql, Params);
    return statement.AffectedRows();
}
