#pragma once
// The data-access object shared by the system's programs: connections from explicit values
// or from the main configuration file, result sets, and recovery from a refused or lost
// connection (start the database service, retry with the configured local host name and, in
// the system's main and sales programs only, the connection-loss dialog).
//
// Anything interactive or slow to recover (re-reading the file, the reconnection, the
// dialog) happens on the main thread only, that is the thread of the QCoreApplication;
// worker threads get the plain error after the service-start attempt.

#include "Service.Database.h"
#include "ULogLibIntf.h"

#include <QString>

#include <memory>

class TDao {
public:
    // The full path of the ini file: an empty name gives "sistema_voq.ini" in the program's
    // folder, a bare file name goes into the program's folder, a name with a folder stays.
    static QString GetIniFile(const QString& AIniFileName);

    // Fills the values from the section of the ini file: "local", "hostname_local",
    // "database", "usuario" (default "root") and the deciphered "senha" (the built-in
    // default when absent or when it cannot be deciphered). Only the terminal's form is
    // offered: the central-server form is not used by this system.
    static void LoadIniFile(const QString& AIniFileName, const QString& ASection, QString& AHost,
                            QString& AHostSecundario, QString& ADataBaseName, QString& AUserName,
                            QString& APassword);

    // A connected connection owned by the caller. When the first attempt fails, the service
    // start and the retry of RealizarNovaTentativaAbrirConexao are tried; when those fail
    // too, the first connection error is raised unchanged.
    static TConnectionPtr GetConnection(const QString& AHost, const QString& ADataBaseName,
                                        const QString& AUserName, const QString& APassword);

    // An open result set owned by the caller. A failing statement raises its error, unless
    // it is a lost connection that was repaired on the main thread (then it runs again); with
    // RaiseException false a failure gives no result set (nullptr) instead.
    static TResultSetPtr GetDataSet(TConnection& Connection, const QString& Sql, bool RaiseException = true);

    // Asks for the database service of the connection's host, MariaDB first, then MySQL.
    static void EnsureDBServiceRunning(const TConnection& AConnection);

    static bool GetRecuperandoConexao();

    static void ConfigConnection(TConnection& AConnection, const QString& AHost, const QString& ADataBaseName,
                                 const QString& AUserName, const QString& APassword);
    static bool IsLostConnectionError(const QString& ADescricaoErro);
    static bool RealizarNovaTentativaAbrirConexao(TConnection& Connection);
    static bool RealizarNovaTentativaConsulta(TConnection& Connection, const QString& DescricaoErro,
                                              const QString& ComandoSql);
    static bool ReconectarServidorFilialComMensagem(TConnection& Connection);

    // The data-access log, made on first use. Tests may put another log in its place.
    static std::shared_ptr<ILogLib> GetLogAcessoDados();
    static void SetLogAcessoDados(std::shared_ptr<ILogLib> ALog);

    static bool IsMainThread();
};
