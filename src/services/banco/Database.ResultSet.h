#pragma once
// Result sets of prepared statements, read one row at a time with mysql_stmt_fetch: only the
// current row is held in memory, however many rows and however large their blobs. When the
// connection must send another statement while rows are still unread, the remaining rows are
// read into memory first (TConnection::ReleaseStream).

#include "Database.Columns.h"
#include "Service.Database.h"

#include <mysql.h>

#include <deque>
#include <vector>

class TStmtResultSet final : public TResultSet {
public:
    // Takes the executed statement and moves to the first row.
    TStmtResultSet(TConnection& Conn, MYSQL_STMT* Statement);
    ~TStmtResultSet() override;
    TStmtResultSet(const TStmtResultSet&) = delete;
    TStmtResultSet& operator=(const TStmtResultSet&) = delete;

    bool Eof() const override { return FEof; }
    void Next() override;
    int FieldCount() const override { return static_cast<int>(FColumns.size()); }
    QString FieldName(int index) const override;
    QMetaType FieldType(int index) const override;
    QVariant Field(int index) const override;
    QVariant FieldByName(const QString& name) const override;

    // Reads every row still on the wire into memory and lets go of the connection.
    void FetchRemaining();
    // The connection closes before this result set: the rows not read yet are lost.
    void DetachConnection();

private:
    bool FetchRow(QVariantList& Row);
    void EndStream();
    void CheckIndex(int index) const;

    TConnection* FConn;
    MYSQL_STMT* FStatement;
    std::vector<std::unique_ptr<TColumnBuffer>> FColumns;
    std::vector<MYSQL_BIND> FBinds;
    std::deque<QVariantList> FBuffered;
    QVariantList FRow;
    bool FStreaming = false;
    bool FEof = true;
};

// What a blank statement gives: no columns, no rows, nothing asked of the server.
class TEmptyResultSet final : public TResultSet {
public:
    bool Eof() const override { return true; }
    void Next() override {}
    int FieldCount() const override { return 0; }
    QString FieldName(int index) const override;
    QMetaType FieldType(int index) const override;
    QVariant Field(int index) const override;
    QVariant FieldByName(const QString& name) const override;
};
