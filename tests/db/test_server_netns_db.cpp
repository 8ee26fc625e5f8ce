// The automatic search end to end in a private network of namespaces (scripts/netns-up): the
// real scan list of the workstation, and servers that count dropped handshakes. Each test
// runs its search in a child process inside the workstation's namespace, as one of the
// disabled cases below.
#include "Service.Network.h"
#include "Service.Server.h"
#include "Service.Server.Probe.h"

#include "Harness.h"
#include "ServerTestSupport.h"
#include "Service.Database.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using servertest::PrivateNetwork;
using servertest::ThrowawayServer;

const QString kInside = QStringLiteral("INSTALADOR_INSIDE_NETNS");

// Skips where namespaces cannot be had at all (no root).
#define REQUIRE_NAMESPACES()                                                                \
    do {                                                                                    \
        const QString why = PrivateNetwork::Unavailable();                                  \
        if (!why.isEmpty())                                                                 \
            GTEST_SKIP() << "no private network namespaces: " << why.toStdString();         \
    } while (0)

// As root the namespaces must be made: under CTest a failure is a broken harness.
#define REQUIRE_UP(network)                                                                 \
    do {                                                                                    \
        if (!(network).Up())                                                                \
            CANNOT_RUN_HERE("no private network namespaces: " << (network).Output().toStdString()); \
    } while (0)

#define ONLY_INSIDE()                                                                       \
    do {                                                                                    \
        if (!qEnvironmentVariableIsSet("INSTALADOR_INSIDE_NETNS"))                          \
            GTEST_SKIP() << "started by ServerSearchNamespace inside its own namespace";    \
    } while (0)

TEST(ServerSearchNamespace, RealScanPathFindsBothServersSorted)
{
    REQUIRE_NAMESPACES();
    PrivateNetwork network(24, {QStringLiteral("198.18.0.9"), QStringLiteral("198.18.0.12")});
    REQUIRE_UP(network);
    ThrowawayServer first(QStringLiteral("198.18.0.9"), 3306, {}, network.Servers());
    ThrowawayServer second(QStringLiteral("198.18.0.12"), 3306, {}, network.Servers());
    first.Begin();
    second.Begin();
    ASSERT_TRUE(first.Finish()) << first.Error().toStdString();
    ASSERT_TRUE(second.Finish()) << second.Error().toStdString();

    QString output;
    EXPECT_EQ(network.RunInside(QStringLiteral("ServerSearchInside.DISABLED_RealScanPath"), {{kInside, QStringLiteral("1")}},
                                &output),
              0)
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

TEST(ServerSearchInside, DISABLED_RealScanPath)
{
    ONLY_INSIDE();
    // The host name resolves to the workstation's namespace address, whose interface is a /24.
    EXPECT_EQ(NetworkService::GetIPAddress(), QStringLiteral("198.18.0.1"));
    const QStringList range = NetworkService::GetIPRange().toList();
    ASSERT_EQ(range.size(), 254);
    EXPECT_EQ(range.first(), QStringLiteral("198.18.0.1"));
    EXPECT_EQ(range.last(), QStringLiteral("198.18.0.254"));

    TServidores servers = ServerService::GetAllNetwork(TCancelToken::Create());
    ServerService::Sort(servers);
    QStringList found;
    for (const TServidor& s : servers)
        found << s.IP + QLatin1Char('/') + s.Database;
    // 198.18.0.9 before 198.18.0.12: the address is compared part by part, not as text.
    EXPECT_EQ(found, (QStringList{QStringLiteral("198.18.0.9/escritorio_matriz"), QStringLiteral("198.18.0.9/loja_centro"),
                                  QStringLiteral("198.18.0.9/loja_desativada"), QStringLiteral("198.18.0.12/escritorio_matriz"),
                                  QStringLiteral("198.18.0.12/loja_centro"), QStringLiteral("198.18.0.12/loja_desativada")}));

    // A closed port on a live host and an address that takes the SYN and never answers end
    // false beside the server.
    QMap<int, bool> results;
    TServerProbe::Run(
        {QStringLiteral("198.18.0.9:3307"), QStringLiteral("198.18.0.77"), QStringLiteral("198.18.0.12")},
        {QStringLiteral("root"), servertest::RootPassword(), 1, 0}, {},
        [&](int index, bool connected) { results.insert(index, connected); });
    EXPECT_EQ(results, (QMap<int, bool>{{0, false}, {1, false}, {2, true}}));
}

TEST(ServerSearchNamespace, ScansNeverGetTheWorkstationBlocked)
{
    REQUIRE_NAMESPACES();
    PrivateNetwork network(24, {QStringLiteral("198.18.0.9")});
    REQUIRE_UP(network);
    // Name resolution on: only then does MariaDB keep its host cache and block a host after
    // max_connect_errors dropped handshakes.
    ThrowawayServer server(QStringLiteral("198.18.0.9"), 3306,
                           {QStringLiteral("--skip-name-resolve=OFF"), QStringLiteral("--max-connect-errors=10")},
                           network.Servers());
    ASSERT_TRUE(server.Start()) << server.Error().toStdString();

    QString output;
    EXPECT_EQ(network.RunInside(QStringLiteral("ServerSearchInside.DISABLED_TwoHundredScans"),
                                {{kInside, QStringLiteral("1")}}, &output),
              0)
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

// Connects, waits for the server's greeting and hangs up without answering it: the dropped
// handshake a server counts against the client's address.
bool DropHandshake(const char* address)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(3306);
    ::inet_pton(AF_INET, address, &sa.sin_addr);
    char greeting[16];
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0 && ::recv(fd, greeting, sizeof greeting, 0) > 0;
    ::close(fd);
    return ok;
}

TEST(ServerSearchInside, DISABLED_TwoHundredScans)
{
    ONLY_INSIDE();
    const QString host = QStringLiteral("198.18.0.9");
    const QString root = QStringLiteral("root");
    const auto login = [&] {
        TDatabase::GetConnection(TConnectionParam::Get(host, QStringLiteral("atualizador"), root, servertest::RootPassword()));
    };
    // Refused credentials first, a hundred in a row: no successful login in between could
    // wipe what the server counted.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(ServerService::GetAll({host}, root, QStringLiteral("errada"), TCancelToken::Create()).isEmpty()) << i;
    EXPECT_NO_THROW(login());
    for (int i = 0; i < 100; ++i)
        ASSERT_FALSE(ServerService::GetAll({host}, root, servertest::RootPassword(), TCancelToken::Create()).isEmpty()) << i;
    EXPECT_NO_THROW(login());

    // The control: this server does block this address after dropped handshakes.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(DropHandshake("198.18.0.9"));
    try {
        login();
        ADD_FAILURE() << "the server did not block the address: the test above proved nothing";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.ErrorCode(), 1129) << e.Message().toStdString();
    }
}

// Namespaces that cannot be made (here an ip command that is refused, as in a container
// without CAP_SYS_ADMIN): as root, the run under CTest fails and a run by hand is skipped;
// without root both are skipped, since only root may try.
TEST(ServerSearchNamespace, NamespacesThatCannotBeMadeFailUnderCTest)
{
    const QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    QFile ip(bin.filePath(QStringLiteral("ip")));
    ASSERT_TRUE(ip.open(QIODevice::WriteOnly));
    ip.write("#!/bin/sh\necho 'mount --make-shared /run/netns failed: Operation not permitted' >&2\nexit 1\n");
    ip.close();
    ASSERT_TRUE(ip.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    const QString test = QStringLiteral("ServerSearchNamespace.RealScanPathFindsBothServersSorted");
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        bool underCTest;
        int exitCode;
        QString outcome;
        QString reason;
    } cases[] = {
        {"under CTest", true, root ? 1 : 0, (root ? QStringLiteral("[  FAILED  ] ") : QStringLiteral("[  SKIPPED ] ")) + test,
         root ? QStringLiteral("broken test harness: no private network namespaces: ") : QStringLiteral("needs root")},
        {"by hand", false, 0, QStringLiteral("[  SKIPPED ] ") + test,
         root ? QStringLiteral("Operation not permitted") : QStringLiteral("needs root")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), bin.path() + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
        if (c.underCTest)
            environment.insert(QStringLiteral("INSTALADOR_UNDER_CTEST"), QStringLiteral("1"));
        else
            environment.remove(QStringLiteral("INSTALADOR_UNDER_CTEST"));
        QString output;
        EXPECT_EQ(servertest::Run(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test},
                                  &output, environment),
                  c.exitCode)
            << output.toStdString();
        EXPECT_TRUE(output.contains(c.outcome)) << output.toStdString();
        EXPECT_TRUE(output.contains(c.reason)) << output.toStdString();
    }
}

}  // namespace
