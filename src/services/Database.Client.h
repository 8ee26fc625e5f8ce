#pragma once
// The process's use of the MariaDB client library: initialised once, each thread registered
// with it for as long as the thread lives, and its errors raised as EDatabaseError.

#include <errmsg.h>
#include <mysql.h>

class TDatabaseClient {
public:
    // Call on any thread before it uses the client library.
    static void EnsureThread();

    [[noreturn]] static void RaiseError(MYSQL* Handle);
    [[noreturn]] static void RaiseError(MYSQL_STMT* Statement);
};
