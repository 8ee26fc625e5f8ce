// The bounds every connection puts on its waits, read back from the client and, through
// Linux's names of the TCP options, from its socket.
#include "QtPrinters.h"
#include "BuildSettings.h"
#include "Database.Client.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>

namespace {

int SocketOption(int fd, int level, int option)
{
    int value = -1;
    socklen_t length = sizeof value;
    return ::getsockopt(fd, level, option, &value, &length) == 0 ? value : -1;
}

unsigned int ClientOption(MYSQL* handle, mysql_option option)
{
    unsigned int value = 0;
    mysql_get_optionv(handle, option, &value);
    return value;
}

// No wait on a server is without an end: every connection, the data-access object's too
// (which gives no connect time-out), waits for the server's bytes for the build setting's
// bound at most, never connects for longer, and keeps its socket alive after as long idle.
// Tests may shorten the bound through the environment, for every server or for one, never
// lengthen it.
TEST(DatabaseConnection, EveryConnectionHasBoundedWaitsAndKeepAlive)
{
    REQUIRE_TESTDB();
    const int setting = build_settings::kDbIoTimeoutSeconds;
    const struct {
        const char* name;
        const char* environment;  // INSTALADOR_TEST_DB_IO_TIMEOUT, null for none
        int connectTimeout;
        int bound;
        int connect;
    } cases[] = {
        {"the parameters' time-out", nullptr, 15, setting, std::min(15, setting)},
        {"no connect time-out", nullptr, 0, setting, setting},
        {"a connect time-out above the bound", nullptr, setting + 100, setting, setting},
        {"a shorter bound for tests", "3", 15, 3, 3},
        {"a shorter bound for this server only", "3@SERVER", 15, 3, 3},
        {"a shorter bound for another server", "3@127.0.0.1:1", 0, setting, setting},
        {"a longer one is ignored", "100000", 0, setting, setting},
    };
    const QString server = QStringLiteral("%1:%2").arg(TestDatabase::Host()).arg(TestDatabase::Port());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.environment)
            qputenv("INSTALADOR_TEST_DB_IO_TIMEOUT", QString::fromLatin1(c.environment).replace(QStringLiteral("SERVER"), server).toLatin1());
        else
            qunsetenv("INSTALADOR_TEST_DB_IO_TIMEOUT");
        EXPECT_EQ(TDatabaseClient::IoTimeout(TestDatabase::Host(), TestDatabase::Port()), c.bound);
        TConnection conn;
        conn.Server = TestDatabase::Host();
        conn.Port = TestDatabase::Port();
        conn.Username = TestDatabase::RootUser();
        conn.Password = TestDatabase::RootPassword();
        conn.ConnectTimeout = c.connectTimeout;
        conn.Connect();
        EXPECT_EQ(ClientOption(conn.Handle(), MYSQL_OPT_READ_TIMEOUT), static_cast<unsigned int>(c.bound));
        EXPECT_EQ(ClientOption(conn.Handle(), MYSQL_OPT_WRITE_TIMEOUT), static_cast<unsigned int>(c.bound));
        EXPECT_EQ(ClientOption(conn.Handle(), MYSQL_OPT_CONNECT_TIMEOUT), static_cast<unsigned int>(c.connect));
        const int socket = static_cast<int>(mysql_get_socket(conn.Handle()));
        EXPECT_EQ(SocketOption(socket, SOL_SOCKET, SO_KEEPALIVE), 1);
        EXPECT_EQ(SocketOption(socket, IPPROTO_TCP, TCP_KEEPIDLE), c.bound);
        EXPECT_EQ(SocketOption(socket, IPPROTO_TCP, TCP_KEEPINTVL), std::max(c.bound / 10, 1));
        EXPECT_EQ(SocketOption(socket, IPPROTO_TCP, TCP_KEEPCNT), 10);
    }
    qunsetenv("INSTALADOR_TEST_DB_IO_TIMEOUT");
}

}  // namespace
