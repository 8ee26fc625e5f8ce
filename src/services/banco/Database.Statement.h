#pragma once
// One statement prepared, bound and run on a connection (RAII over MYSQL_STMT*). Its
// ":name" markers become placeholders bound by position to the given values.

#include "Service.Database.h"

#include <mysql.h>

#include <memory>

class TPreparedStatement {
public:
    // Opens the connection first when it is not open. Raises EParamIndexError when there are
    // more values than markers, EDatabaseError for the client's and the server's errors.
    TPreparedStatement(TConnection& Conn, const QString& Sql, const QVariantList& Params);

    qint64 AffectedRows() const;
    MYSQL_STMT* Release() { return FStatement.release(); }

private:
    struct TCloser {
        void operator()(MYSQL_STMT* Statement) const { mysql_stmt_close(Statement); }
    };
    std::unique_ptr<MYSQL_STMT, TCloser> FStatement;
};
