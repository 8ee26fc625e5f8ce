#pragma once
// The process's use of the MariaDB client library: initialised once, each thread registered
// with it for as long as the thread lives, the settings every connection shares, and its
// errors raised as EDatabaseError.

#include <errmsg.h>
#include <mysql.h>

#include <QString>

class TDatabaseClient {
public:
    // Call on any thread before it uses the client library.
    static void EnsureThread();

    // The settings of every connection to a server, given before it connects: TCP also for
    // "localhost" (never a local socket file), no LOAD DATA LOCAL (no server that the network
    // search meets may ask for the workstation's files), utf8mb4, and no wait on the server
    // without an end. The connect and each wait of its handshake last ConnectTimeout seconds
    // at most (IoTimeout() when it is not positive, and never longer than IoTimeout()); after
    // it, every wait for the server's next bytes, or for room to send, lasts IoTimeout().
    static void ApplyOptions(MYSQL* Handle, int ConnectTimeout, const QString& Host = {}, int Port = 0);
    // After the connect of a connection that is kept open: TCP keep-alive, so that a server
    // that vanished while the connection was idle is noticed by the system (see
    // platform::KeepConnectionAlive). Best effort.
    static void KeepAlive(MYSQL* Handle, const QString& Host = {}, int Port = 0);
    // The read/write bound in seconds for connections to Host:Port: the build setting
    // INSTALADOR_DB_IO_TIMEOUT, or a shorter one from the environment variable
    // INSTALADOR_TEST_DB_IO_TIMEOUT, which lets tests freeze a server without waiting a minute
    // each time: "N" for every connection, "N@host:port" for the connections to that server only
    // (a longer one is ignored, so it can never loosen the bound).
    static int IoTimeout(const QString& Host = {}, int Port = 0);
    // Before a connect: only authentication methods that prove the password without handing
    // it, or anything it can be recovered from, to whoever answers; and no TLS. A library
    // that cannot do so gets no chance to connect: Handle is closed and EDatabaseError raised.
    static void RestrictAuthentication(MYSQL* Handle);
    // The message of CR_PLUGIN_NOT_ALLOWED: a host asked for a method refused there.
    static QString RefusedMethodMessage();

    [[noreturn]] static void RaiseError(MYSQL* Handle);
    [[noreturn]] static void RaiseError(MYSQL_STMT* Statement);
};
