#pragma once
// Connection parameters and the stateless query service over MariaDB Connector/C.
// Every connection and result set belongs to the code that opened it; a result set is freed
// before its connection; no connection is shared between threads.

#include "Exceptions.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <vector>

class IInstallLog;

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
    // With the default credentials of the command line.
    static IConnectionParamPtr GetPadrao(const QString& ServidorNomeOuIPParam, const QString& Database);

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

// One MySQL connection (RAII over MYSQL*). Configured first, then connected; closed when
// destroyed. Not copyable; never handed to another thread while in use.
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
    int ConnectTimeout = 0;  // seconds; 0 = the client library's default

    void Connect();     // raises EDatabaseError
    void Disconnect();
    bool Connected() const;
    struct st_mysql* Handle() const;  // the connector's handle, for code that talks to it directly

private:
    struct st_mysql* FHandle = nullptr;
};
using TConnectionPtr = std::unique_ptr<TConnection>;

// A forward-only result set read row by row from the server, positioned on its first row
// when opened. Typed values: INTEGER UNSIGNED as qint64; SMALLINT, SMALLINT UNSIGNED and
// TINYINT(2..10) as int; other types as the client delivers them (texts as QString, blobs as
// QByteArray, dates as QDate/QDateTime); SQL NULL as a null QVariant.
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
    static TConnectionPtr GetConnection(const IConnectionParamPtr& Param);
    static bool TryConnection(const IConnectionParamPtr& Param, int& ErrorCode, QString& ErrorMessage);
    static bool IsAutenticationError(int ConnectionErrorCode);
    static bool IsTableNotExists(const std::exception& Error);

    // Statements may carry ":name" markers, bound by position to Params with their types kept.
    static TResultSetPtr Get(TConnection& Conn, const QString& Value, const QVariantList& Params = {});
    static bool GetExists(TConnection& Conn, const QString& Value, const QVariantList& Params = {});
    static QVariant GetValue(TConnection& Conn, const QString& Value, const QVariantList& Params = {});
    static qint64 ExecuteSql(TConnection& Conn, const QString& Sql);
    static qint64 ExecuteSql(TConnection& Conn, const QString& Sql, const QVariantList& Params);

    static void SaveLog(TConnection& Conn, IInstallLog& InstallLog);
    static void CreateTableLog(TConnection& Conn);
};
