#include "Database.Statement.h"

#include "Database.Client.h"
#include "Database.Params.h"
#include "Database.SqlMarkers.h"

namespace {

[[noreturn]] void RaiseTooManyValues(qsizetype markers)
{
    throw EParamIndexError(QStringLiteral("Índice da lista fora dos limites (%1)").arg(markers));
}

}  // namespace

TPreparedStatement::TPreparedStatement(TConnection& Conn, const QString& Sql, const QVariantList& Params)
{
    const TSqlMarkers markers = TSqlStatement::Rewrite(Sql);
    if (Params.size() > markers.Names.size())
        RaiseTooManyValues(markers.Names.size());

    TDatabaseClient::EnsureThread();
    if (!Conn.Connected())
        Conn.Connect();
    Conn.ReleaseStream();

    FStatement.reset(mysql_stmt_init(Conn.Handle()));
    if (!FStatement)
        TDatabaseClient::RaiseError(Conn.Handle());
    const QByteArray text = markers.Text.toUtf8();
    MYSQL_STMT* statement = FStatement.get();
    int failed = 0;
    Conn.Await(Conn.Handle(),
               mysql_stmt_prepare_start(&failed, statement, text.constData(), static_cast<unsigned long>(text.size())),
               [&](int events) { return mysql_stmt_prepare_cont(&failed, statement, events); });
    if (failed != 0)
        TDatabaseClient::RaiseError(statement);

    const auto expected = static_cast<qsizetype>(mysql_stmt_param_count(FStatement.get()));
    if (Params.size() > expected)
        RaiseTooManyValues(expected);
    if (Params.size() < expected)
        throw EDatabaseError(CR_PARAMS_NOT_BOUND, QStringLiteral("No data supplied for parameters in prepared statement"));

    TParamBuffers buffers(Params);
    if (expected > 0 && mysql_stmt_bind_param(FStatement.get(), buffers.Binds()) != 0)
        TDatabaseClient::RaiseError(FStatement.get());
    Conn.Await(Conn.Handle(), mysql_stmt_execute_start(&failed, statement),
               [&](int events) { return mysql_stmt_execute_cont(&failed, statement, events); });
    if (failed != 0)
        TDatabaseClient::RaiseError(statement);
}

qint64 TPreparedStatement::AffectedRows() const
{
    return static_cast<qint64>(mysql_stmt_affected_rows(FStatement.get()));
}
