#include "Database.Client.h"

#include "Service.Database.h"

#include <QString>

#include <mutex>

namespace {

// The library keeps per-thread state; a worker thread of the pool that touched it must hand
// that state back when it ends.
struct TClientThread {
    TClientThread() { mysql_thread_init(); }
    ~TClientThread() { mysql_thread_end(); }
    TClientThread(const TClientThread&) = delete;
    TClientThread& operator=(const TClientThread&) = delete;
};

}  // namespace

void TDatabaseClient::EnsureThread()
{
    static std::once_flag initialised;
    std::call_once(initialised, [] {
        if (mysql_library_init(0, nullptr, nullptr) != 0)
            throw EDatabaseError(CR_UNKNOWN_ERROR, QStringLiteral("MariaDB client library could not be initialised"));
    });
    thread_local TClientThread registered;
    (void)registered;
}

void TDatabaseClient::RaiseError(MYSQL* Handle)
{
    throw EDatabaseError(static_cast<int>(mysql_errno(Handle)), QString::fromUtf8(mysql_error(Handle)),
                         QString::fromLatin1(mysql_sqlstate(Handle)));
}

void TDatabaseClient::RaiseError(MYSQL_STMT* Statement)
{
    throw EDatabaseError(static_cast<int>(mysql_stmt_errno(Statement)),
                         QString::fromUtf8(mysql_stmt_error(Statement)),
                         QString::fromLatin1(mysql_stmt_sqlstate(Statement)));
}
