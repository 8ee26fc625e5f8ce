#include "Database.Client.h"

#include "BuildSettings.h"
#include "Platform.Sockets.h"
#include "Service.Database.h"

#include <QString>

#include <algorithm>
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

void TDatabaseClient::ApplyOptions(MYSQL* Handle, int ConnectTimeout)
{
    const int bound = IoTimeout();
    const unsigned int protocol = MYSQL_PROTOCOL_TCP;
    const unsigned int localInfile = 0;
    const auto connect = static_cast<unsigned int>(ConnectTimeout > 0 ? std::min(ConnectTimeout, bound) : bound);
    const auto io = static_cast<unsigned int>(bound);
    mysql_optionsv(Handle, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_optionsv(Handle, MYSQL_OPT_LOCAL_INFILE, &localInfile);
    mysql_optionsv(Handle, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // The client library bounds the connect and every wait of the handshake by the connect
    // time-out, and every later wait by the read or write time-out, each wait on its own: a
    // large result keeps arriving for as long as its bytes do.
    mysql_optionsv(Handle, MYSQL_OPT_CONNECT_TIMEOUT, &connect);
    mysql_optionsv(Handle, MYSQL_OPT_READ_TIMEOUT, &io);
    mysql_optionsv(Handle, MYSQL_OPT_WRITE_TIMEOUT, &io);
}

void TDatabaseClient::KeepAlive(MYSQL* Handle)
{
    const my_socket socket = mysql_get_socket(Handle);
    if (socket != static_cast<my_socket>(-1))
        platform::KeepConnectionAlive(static_cast<platform::SocketHandle>(socket), IoTimeout());
}

int TDatabaseClient::IoTimeout()
{
    bool ok = false;
    const int curto = qEnvironmentVariableIntValue("INSTALADOR_TEST_DB_IO_TIMEOUT", &ok);
    return ok && curto > 0 && curto < build_settings::kDbIoTimeoutSeconds ? curto : build_settings::kDbIoTimeoutSeconds;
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
