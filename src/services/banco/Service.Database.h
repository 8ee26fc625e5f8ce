#pragma once
// Connection parameters and the stateless query service over MariaDB Connector/C.
// Every connection and result set belongs to the code that opened it; a result set is freed
// before its connection; no connection is shared between threads.

#include "Database.Deadline.h"
#include "Exceptions.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

class IInstallLog;
class ICancelToken;

// A database-client error with the native MySQL error number (1045, 1146, 2003, ...) and the
// client library's message, unchanged.
class EDatabaseError : public EInstalador {
public:
    EDatabaseError(int errorCode, const QString& message, const QString& sqlState = {})
        : EInstalador(message), FErrorCode(errorCode), FSqlState(sqlState) {}
    int ErrorCode() const { return FErrorCode; }
    const QString& SqlState() const { return FSqlState; }
    QString ClassName() const override { return QStringLiteral("EMySqlException"); }

private:
    int FErrorCode;
    QString FSqlState;
};

// More parameter values than the statement has ":name" markers.
class EParamIndexError : public EInstalador {
public:
    using EInstalador::EInstalador;
    QString ClassName() const override { return QStringLiteral("EListError"); }
};

// A column asked for by a name the result set does not have.
class EFieldNotFound : public EInstalador {
public:
    using EInstalador::EInstalador;
    QString ClassName() const override { return QStringLiteral("EDatabaseError"); }
};

class IConnectionParam {
public:
    virtual ~IConnectionParam() = default;
    virtual QString GetServidor() const = 0;
    virtual int GetPorta() const = 0;
    virtual QString GetDatabase() const = 0;
    virtual QString GetUsuario() const = 0;
    virtual QString GetSenha() const = 0;
    virtual int GetTimeOut() const = 0;  // connect time-out in seconds
};
using IConnectionParamPtr = std::shared_ptr<const IConnectionParam>;

class TConnectionParam final : public IConnectionParam {
public:
    TConnectionParam(const QString& AServidorNomeOuIPParam, const QString& ADatabase,
                     const QString& AUsuario, const QString& ASenha, int ATimeOut);

    static IConnectionParamPtr Get(const QString& ServidorNomeOuIPParam, const QString& Database,
                                   const QString& Usuario, const QString& Senha);
    static IConnectionParamPtr Get(const QString& ServidorNomeOuIPParam, const QString& Database,
                                   const QString& Usuario, const QString& Senha, int TimeOut);

    // "host:port" into host and port, 3306 when no port is readable.
    static void SplitServidorEPorta(const QString& Text, QString& Servidor, int& Porta);

    QString GetServidor() const override { return FServidor; }
    int GetPorta() const override { return FPorta; }
    QString GetDatabase() const override { return FDatabase; }
    QString GetUsuario() const override { return FUsuario; }
    QString GetSenha() const override { return FSenha; }
    int GetTimeOut() const override { return FTimeOut; }

private:
    QString FServidor;
    int FPorta = 3306;
    QString FDatabase;
    QString FUsuario;
    QString FSenha;
    int FTimeOut = 15;
};

class TStmtResultSet;

// One MySQL connection (RAII over MYSQL*). Configured first, then connected; closed when
// destroyed. Not copyable; never handed to another thread while in use. Connections always
// use TCP (also for "localhost"), the utf8mb4 character set, refuse the server's requests to
// read local files, and never wait on the server without an end (TDatabaseClient::ApplyOptions).
class TConnection {
public:
    TConnection();
    ~TConnection();
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;

    // Settings; they take effect at the next Connect.
    QString Server;
    int Port = 3306;
    QString Database;
    QString Username;
    QString Password;
    int ConnectTimeout = 0;  // seconds; 0 = the read/write bound (TDatabaseClient::IoTimeout)

    void Connect();     // raises EDatabaseError
    void Disconnect();
    bool Connected() const;
    struct st_mysql* Handle() const;  // the connector's handle, for code that talks to it directly

    // Every wait on the server from now on (the connect, each statement, each row read) ends at
    // Deadline at the latest, and each single call after budgets::CallBudget: the call then raises
    // EDatabaseError (CR_SERVER_LOST) and the connection is of no further use. Set before the
    // connect to bound a whole operation from its start.
    void SetDeadline(const TDeadline& Deadline) { FDeadline = Deadline; }
    // Once Cancel is raised, the call waiting on the server ends within a tenth of a second
    // and raises EOperationCanceled; the connection is then of no further use.
    void SetCancel(std::shared_ptr<ICancelToken> Cancel);
    // Drives a call of the client library's non-blocking API on Handle (this connection's, or
    // the one being connected) to its end, within the bounds above: Status is what its _start
    // function returned, Continue its _cont function. Raises when a bound ended the call.
    void Await(struct st_mysql* Handle, int Status, const std::function<int(int Events)>& Continue) const;

    // Called before a statement is sent: a result set of this connection that still streams
    // rows from the server first reads the rest of them, so result sets can be nested on one
    // connection (a file list open while each file's parts are queried).
    void ReleaseStream();

private:
    friend class TStmtResultSet;
    struct st_mysql* FHandle = nullptr;
    TStmtResultSet* FStreaming = nullptr;
    TDeadline FDeadline = TDeadline::None();
    std::shared_ptr<ICancelToken> FCancel;
};
using TConnectionPtr = std::unique_ptr<TConnection>;

// A forward-only result set read row by row from the server, positioned on its first row
// when opened; only the current row is held in memory. Typed values: INTEGER UNSIGNED as
// qint64; SMALLINT, SMALLINT UNSIGNED, MEDIUMINT, INTEGER, YEAR and TINYINT of any display
// width but 1 as int; TINYINT(1) as bool (the old data-access library's default mapping);
// BIGINT as qint64, BIGINT UNSIGNED as quint64; BIT as qint64; FLOAT, DOUBLE and DECIMAL as
// double; DATE as QDate, DATETIME and TIMESTAMP as local QDateTime, TIME as QTime (zero
// dates as null); texts, ENUM and SET as QString; binary strings and blobs as QByteArray,
// whole whatever their size; SQL NULL as a null QVariant.
class TResultSet {
public:
    virtual ~TResultSet() = default;
    virtual bool Eof() const = 0;
    virtual void Next() = 0;
    virtual int FieldCount() const = 0;
    virtual QString FieldName(int index) const = 0;
    virtual QMetaType FieldType(int index) const = 0;
    virtual QVariant Field(int index) const = 0;
    virtual QVariant FieldByName(const QString& name) const = 0;  // raises when absent
};
using TResultSetPtr = std::unique_ptr<TResultSet>;

class TDatabase {
public:
    // Connected, with every later wait within Deadline and ended by Cancel (see TConnection).
    static TConnectionPtr GetConnection(const IConnectionParamPtr& Param, const TDeadline& Deadline = TDeadline::None(),
                                        std::shared_ptr<ICancelToken> Cancel = {});
    static bool TryConnection(const IConnectionParamPtr& Param, int& ErrorCode, QString& ErrorMessage);
    static bool IsAutenticationError(int ConnectionErrorCode);
    static bool IsTableNotExists(const std::exception& Error);

    // Statements may carry ":name" markers, bound by position to Params with their types kept
    // (a null QVariant binds SQL NULL); they run as prepared statements, so values never
    // become statement text. Markers inside quotes, backquotes and comments are text.
    // A statement runs on a connection that is not open yet after opening it.
    static TResultSetPtr Get(TConnection& Conn, const QString& Value, const QVariantList& Params = {});
    static bool GetExists(TConnection& Conn, const QString& Value, const QVariantList& Params = {});
    static QVariant GetValue(TConnection& Conn, const QString& Value, const QVariantList& Params = {});
    static qint64 ExecuteSql(TConnection& Conn, const QString& Sql);
    static qint64 ExecuteSql(TConnection& Conn, const QString& Sql, const QVariantList& Params);

    static void SaveLog(TConnection& Conn, IInstallLog& InstallLog);
    static void CreateTableLog(TConnection& Conn);
};
