#include "Database.Client.h"

#include "BuildSettings.h"
#include "Database.Budgets.h"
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

// Any host on the shop's network can answer on the MySQL port, and the scan offers it the
// built-in password unasked; the host, not the client, names the method. So every method that
// would give that host the password is refused:
// - mysql_clear_password and dialog send it as typed;
// - sha256_password, and caching_sha2_password once the host asks for a "full
//   authentication", encrypt it with an RSA key the host itself supplies. caching_sha2 cannot
//   be allowed for its challenge step alone, so it is refused as a whole;
// - mysql_old_password's pre-4.1 challenge gives away the stored hash, which is all a login
//   with that method needs.
// mysql_native_password, client_ed25519 and parsec answer the host's challenge with a proof
// that is of no use to log in anywhere else. The first answer is always a native one, so that
// a MySQL 8 host, whose greeting names caching_sha2_password, can still switch to the method
// of an account that uses mysql_native_password.
//
// No TLS, also with hosts that offer it. There is nothing to check a shop server's
// certificate against, and an unchecked link ends at whichever host answered, so TLS would not
// make any refused method safe; the password is safe without it. It would cost hosts that work
// today: old MySQL servers offer only TLS versions that current TLS libraries refuse, and
// newer connectors (3.4 on) insist on a verified certificate unless told otherwise.
void TDatabaseClient::RestrictAuthentication(MYSQL* Handle)
{
    const my_bool off = 0;
    const bool restricted =
        mysql_optionsv(Handle, MARIADB_OPT_RESTRICTED_AUTH, "mysql_native_password,client_ed25519,parsec") == 0
        && mysql_optionsv(Handle, MYSQL_DEFAULT_AUTH, "mysql_native_password") == 0
        && mysql_optionsv(Handle, MYSQL_OPT_SSL_ENFORCE, &off) == 0
        && mysql_optionsv(Handle, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &off) == 0;
    if (!restricted) {
        mysql_close(Handle);
        throw EDatabaseError(CR_UNKNOWN_ERROR,
                             QStringLiteral("MariaDB client library cannot restrict the authentication methods"));
    }
}

QString TDatabaseClient::RefusedMethodMessage()
{
    return QStringLiteral("O servidor pediu um método de autenticação que revelaria a senha (a senha aberta ou "
                          "cifrada com uma chave do próprio servidor). O instalador só se autentica com "
                          "mysql_native_password, ed25519 ou parsec; configure a conta do servidor com um deles.");
}

void TDatabaseClient::ApplyOptions(MYSQL* Handle, int ConnectTimeout, const QString& Host, int Port)
{
    const int bound = IoTimeout(Host, Port);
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
    const unsigned long maxPacket = budgets::kMaxPacketBytes;
    mysql_optionsv(Handle, MYSQL_OPT_MAX_ALLOWED_PACKET, &maxPacket);
}

void TDatabaseClient::KeepAlive(MYSQL* Handle, const QString& Host, int Port)
{
    const my_socket socket = mysql_get_socket(Handle);
    if (socket != static_cast<my_socket>(-1))
        platform::KeepConnectionAlive(static_cast<platform::SocketHandle>(socket), IoTimeout(Host, Port));
}

int TDatabaseClient::IoTimeout(const QString& Host, int Port)
{
    const QString value = qEnvironmentVariable("INSTALADOR_TEST_DB_IO_TIMEOUT");
    const qsizetype at = value.indexOf(QLatin1Char('@'));
    if (at >= 0 && value.mid(at + 1) != QStringLiteral("%1:%2").arg(Host).arg(Port))
        return build_settings::kDbIoTimeoutSeconds;
    bool ok = false;
    const int curto = value.left(at >= 0 ? at : value.size()).toInt(&ok);
    return ok && curto > 0 && curto < build_settings::kDbIoTimeoutSeconds ? curto : build_settings::kDbIoTimeoutSeconds;
}

void TDatabaseClient::RaiseError(MYSQL* Handle)
{
    const unsigned int code = mysql_errno(Handle);
    // The connector's own text for a refused method names the greeting's method (3.3) rather
    // than the one the host asked for, which would read as if mysql_native_password were refused.
    throw EDatabaseError(static_cast<int>(code),
                         code == CR_PLUGIN_NOT_ALLOWED ? RefusedMethodMessage() : QString::fromUtf8(mysql_error(Handle)),
                         QString::fromLatin1(mysql_sqlstate(Handle)));
}

void TDatabaseClient::RaiseError(MYSQL_STMT* Statement)
{
    // A statement that lost its connection while reading a row (a packet above the limit, a
    // bound that ended the wait) leaves the error on the connection only.
    if (mysql_stmt_errno(Statement) == 0 && Statement->mysql && mysql_errno(Statement->mysql) != 0)
        RaiseError(Statement->mysql);
    throw EDatabaseError(static_cast<int>(mysql_stmt_errno(Statement)),
                         QString::fromUtf8(mysql_stmt_error(Statement)),
                         QString::fromLatin1(mysql_stmt_sqlstate(Statement)));
}
