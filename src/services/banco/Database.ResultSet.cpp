#include "Database.ResultSet.h"

#include "Database.Client.h"

namespace {

[[noreturn]] void RaiseNoField(const QString& name)
{
    throw EFieldNotFound(QStringLiteral("Campo '%1' não encontrado").arg(name));
}

[[noreturn]] void RaiseNoIndex(int index)
{
    throw EFieldNotFound(QStringLiteral("Campo de índice %1 não encontrado").arg(index));
}

}  // namespace

TStmtResultSet::TStmtResultSet(TConnection& Conn, MYSQL_STMT* Statement) : FConn(&Conn), FStatement(Statement)
{
    MYSQL_RES* metadata = mysql_stmt_result_metadata(FStatement);
    if (!metadata) {
        if (mysql_stmt_errno(FStatement) != 0) {
            try {
                TDatabaseClient::RaiseError(FStatement);
            } catch (...) {
                mysql_stmt_close(FStatement);
                FStatement = nullptr;
                throw;
            }
        }
        FConn = nullptr;
        return;  // a statement without a result
    }
    const unsigned int count = mysql_num_fields(metadata);
    const MYSQL_FIELD* fields = mysql_fetch_fields(metadata);
    FColumns.reserve(count);
    FBinds.resize(count);
    for (unsigned int i = 0; i < count; ++i) {
        FColumns.push_back(std::make_unique<TColumnBuffer>(fields[i]));
        FColumns.back()->PrepareBind(FBinds[i]);
    }
    mysql_free_result(metadata);

    FStreaming = true;
    FConn->FStreaming = this;
    try {
        if (mysql_stmt_bind_result(FStatement, FBinds.data()) != 0)
            TDatabaseClient::RaiseError(FStatement);
        FEof = false;
        Next();
    } catch (...) {
        EndStream();
        mysql_stmt_close(FStatement);
        FStatement = nullptr;
        throw;
    }
}

TStmtResultSet::~TStmtResultSet()
{
    // Closing a statement whose rows still arrive reads the rest of them first: within the
    // connection's bounds, as any other wait on the server.
    if (FStatement && FStreaming) {
        my_bool failed = 0;
        MYSQL_STMT* statement = FStatement;
        try {
            FConn->Await(FConn->Handle(), mysql_stmt_close_start(&failed, statement),
                         [&](int events) { return mysql_stmt_close_cont(&failed, statement, events); });
        } catch (const std::exception&) {
            // The statement is freed all the same; the connection went with the bound.
        }
        FStatement = nullptr;
    }
    EndStream();
    if (FStatement)
        mysql_stmt_close(FStatement);
}

void TStmtResultSet::EndStream()
{
    if (FConn && FConn->FStreaming == this)
        FConn->FStreaming = nullptr;
    FConn = nullptr;
    FStreaming = false;
}

bool TStmtResultSet::FetchRow(QVariantList& Row)
{
    if (!FStreaming)
        return false;
    int status = 0;
    MYSQL_STMT* statement = FStatement;
    FConn->Await(FConn->Handle(), mysql_stmt_fetch_start(&status, statement),
                 [&](int events) { return mysql_stmt_fetch_cont(&status, statement, events); });
    if (status == MYSQL_NO_DATA) {
        EndStream();
        return false;
    }
    if (status != 0 && status != MYSQL_DATA_TRUNCATED)
        TDatabaseClient::RaiseError(FStatement);
    Row.clear();
    Row.reserve(static_cast<qsizetype>(FColumns.size()));
    for (unsigned int i = 0; i < FColumns.size(); ++i)
        Row.append(FColumns[i]->Value(FStatement, i));
    return true;
}

void TStmtResultSet::Next()
{
    if (FEof)
        return;
    if (!FBuffered.empty()) {
        FRow = std::move(FBuffered.front());
        FBuffered.pop_front();
        return;
    }
    if (!FetchRow(FRow)) {
        FRow.clear();
        FEof = true;
    }
}

void TStmtResultSet::FetchRemaining()
{
    QVariantList row;
    while (FetchRow(row))
        FBuffered.push_back(row);
}

void TStmtResultSet::DetachConnection()
{
    EndStream();
}

void TStmtResultSet::CheckIndex(int index) const
{
    if (index < 0 || index >= FieldCount())
        RaiseNoIndex(index);
}

QString TStmtResultSet::FieldName(int index) const
{
    CheckIndex(index);
    return FColumns[static_cast<size_t>(index)]->Name();
}

QMetaType TStmtResultSet::FieldType(int index) const
{
    CheckIndex(index);
    return TColumnBuffer::MetaTypeOf(FColumns[static_cast<size_t>(index)]->Kind());
}

QVariant TStmtResultSet::Field(int index) const
{
    CheckIndex(index);
    return FEof ? QVariant() : FRow.at(index);
}

QVariant TStmtResultSet::FieldByName(const QString& name) const
{
    for (size_t i = 0; i < FColumns.size(); ++i) {
        if (FColumns[i]->Name().compare(name, Qt::CaseInsensitive) == 0)
            return Field(static_cast<int>(i));
    }
    RaiseNoField(name);
}

QString TEmptyResultSet::FieldName(int index) const { RaiseNoIndex(index); }
QMetaType TEmptyResultSet::FieldType(int index) const { RaiseNoIndex(index); }
QVariant TEmptyResultSet::Field(int index) const { RaiseNoIndex(index); }
QVariant TEmptyResultSet::FieldByName(const QString& name) const { RaiseNoField(name); }
