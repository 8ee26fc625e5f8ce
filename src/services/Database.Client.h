#pragma once
// The process's use of the MariaDB client library: initialised once, each thread registered
// with it for as long as the thread lives, and its errors raised as EDatabaseError.

#include <errmsg.h>
#include <mysql.h>

#include <QString>

class TDatabaseClient {
public:
    // Call on any thread before it uses the client library.
    static void EnsureThread();

    // Before a connect: only authentication methods that prove the password without handing
    // it, or anything it can be recovered from, to whoever answers; and no TLS. A library
    // that cannot do so gets no chance to connect: Handle is closed and EDatabaseError raised.
    static void RestrictAuthentication(MYSQL* Handle);
    // The message of CR_PLUGIN_NOT_ALLOWED: a host asked for a method refused there.
    static QString RefusedMethodMessage();

    [[noreturn]] static void RaiseError(MYSQL* Handle);
    [[noreturn]] static void RaiseError(MYSQL_STMT* Statement);
};
