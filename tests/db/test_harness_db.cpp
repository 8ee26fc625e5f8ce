// The harness itself: a test that needs the fixture server and does not get it, and ports
// held for a server of a test's own until it takes them.
#include "ServerTestSupport.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// Run by MissingFixtureServerFailsUnderCTest in a child process that names no server.
TEST(Harness, DISABLED_NeedsTheFixtureServer)
{
    REQUIRE_TESTDB();
    ADD_FAILURE() << "ran although no fixture server was named";
}

TEST(Harness, MissingFixtureServerFailsUnderCTest)
{
    const QString test = QStringLiteral("Harness.DISABLED_NeedsTheFixtureServer");
    const struct {
        const char* name;
        bool underCTest;
        int exitCode;
        QString outcome;
        QString reason;
    } cases[] = {
        {"under CTest", true, 1, QStringLiteral("[  FAILED  ] ") + test,
         QStringLiteral("broken test harness: no fixture server")},
        {"by hand", false, 0, QStringLiteral("[  SKIPPED ] ") + test, QStringLiteral("run through ctest, which starts it")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("INSTALADOR_TESTDB_HOST"));
        environment.remove(QStringLiteral("INSTALADOR_TESTDB_PORT"));
        if (c.underCTest)
            environment.insert(QStringLiteral("INSTALADOR_UNDER_CTEST"), QStringLiteral("1"));
        else
            environment.remove(QStringLiteral("INSTALADOR_UNDER_CTEST"));
        QString output;
        EXPECT_EQ(servertest::Run(QCoreApplication::applicationFilePath(),
                                  {QStringLiteral("--gtest_filter=") + test, QStringLiteral("--gtest_also_run_disabled_tests")},
                                  &output, environment),
                  c.exitCode)
            << output.toStdString();
        EXPECT_TRUE(output.contains(c.outcome)) << output.toStdString();
        EXPECT_TRUE(output.contains(c.reason)) << output.toStdString();
    }
}

sockaddr_in Address(const char* address, quint16 port)
{
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    ::inet_pton(AF_INET, address, &sa.sin_addr);
    return sa;
}

// errno of a plain bind (no SO_REUSEADDR) to the port, as another program would try it.
int BindElsewhere(const char* address, quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in sa = Address(address, port);
    const int result = ::bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

// errno of a connection to the port; 0 when something accepted it.
int ConnectError(const char* address, quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in sa = Address(address, port);
    const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

// While held, a port refuses connections and nobody else can bind it; the server of the
// test's own takes it all the same.
TEST(Harness, ReservedPortIsHeldUntilTheServerTakesIt)
{
    const servertest::ReservedPort port("127.0.0.1");
    ASSERT_NE(port.Number(), 0);
    EXPECT_EQ(BindElsewhere("127.0.0.1", port.Number()), EADDRINUSE);
    EXPECT_EQ(ConnectError("127.0.0.1", port.Number()), ECONNREFUSED);

    servertest::ThrowawayServer server(QStringLiteral("127.0.0.1"), port.Number());
    ASSERT_TRUE(server.Start()) << server.Error().toStdString();
    EXPECT_EQ(ConnectError("127.0.0.1", port.Number()), 0);
}

}  // namespace
