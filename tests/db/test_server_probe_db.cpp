// The probes of the automatic search: peers that are no MySQL server end as "False" without
// holding up the others, many probes run at once, and no probe starts once the search stops.
#include "Service.Server.h"
#include "Service.Server.Probe.h"

#include "ServerTestSupport.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

// One address many times over: the same host in every slot of a scan.
QStringList Repetido(int vezes, const QString& host)
{
    QStringList lista;
    lista.reserve(vezes);
    for (int i = 0; i < vezes; ++i)
        lista << host;
    return lista;
}

using servertest::MisbehavingHost;

// A loopback listener whose accept queue is full: the kernel drops every further SYN, so a
// connect to it gets no answer at all, as from a switched-off machine.
class UnansweringHost {
public:
    explicit UnansweringHost(const char* address)
    {
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        ::inet_pton(AF_INET, address, &sa.sin_addr);
        socklen_t len = sizeof sa;
        // A backlog of 0 holds one connection; the filler's blocking connect takes that place.
        if (::bind(FListener, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(FListener, 0) != 0
            || ::getsockname(FListener, reinterpret_cast<sockaddr*>(&sa), &len) != 0
            || ::connect(FFiller, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0)
            ADD_FAILURE() << "cannot fill the accept queue of " << address;
        FHost = QStringLiteral("%1:%2").arg(QString::fromLatin1(address)).arg(ntohs(sa.sin_port));
    }
    ~UnansweringHost()
    {
        ::close(FFiller);
        ::close(FListener);
    }
    UnansweringHost(const UnansweringHost&) = delete;
    UnansweringHost& operator=(const UnansweringHost&) = delete;

    QString Host() const { return FHost; }

private:
    int FListener = ::socket(AF_INET, SOCK_STREAM, 0);
    int FFiller = ::socket(AF_INET, SOCK_STREAM, 0);
    QString FHost;
};

class ServerProbeDb : public servertest::LoggedTest {
protected:
    void SetUp() override { REQUIRE_TESTDB(); }
    static QString ProbeLine(const QString& host, bool connected)
    {
        return QStringLiteral("EstablishConnection: ") + host.leftJustified(15) + (connected ? QStringLiteral(" = True")
                                                                                           : QStringLiteral(" = False"));
    }
};

TEST_F(ServerProbeDb, PeersThatAreNoServerEndFalseAndTheServerIsStillFound)
{
    MisbehavingHost silent(MisbehavingHost::Silent, "127.0.0.2");
    MisbehavingHost hangUp(MisbehavingHost::HangUp, "127.0.0.3");
    MisbehavingHost garbage(MisbehavingHost::Garbage, "127.0.0.4");
    const servertest::ReservedPort closed("127.0.0.5");
    const QString refused = closed.Host();
    const QStringList scan{silent.Host(), hangUp.Host(), garbage.Host(), refused, TestDatabase::Servidor()};

    const TServidores servers = ServerService::GetAll(scan, TestDatabase::RootUser(), TestDatabase::RootPassword(),
                                                      TCancelToken::Create());

    bool lojaCentro = false;
    for (const TServidor& s : servers) {
        EXPECT_EQ(s.IP, TestDatabase::Servidor());
        lojaCentro = lojaCentro || s.Database == QStringLiteral("loja_centro");
    }
    EXPECT_TRUE(lojaCentro);
    const QStringList lines = LogLines();
    for (const QString& host : {silent.Host(), hangUp.Host(), garbage.Host(), refused})
        EXPECT_EQ(lines.count(ProbeLine(host, false)), 1) << host.toStdString();
    EXPECT_EQ(lines.count(ProbeLine(TestDatabase::Servidor(), true)), 1);
    // The peers were really reached.
    EXPECT_GE(silent.Accepted() + hangUp.Accepted() + garbage.Accepted(), 2);
    EXPECT_GE(hangUp.Accepted(), 1);
}

// One probe at a time against each kind of peer: each ends on its own, and only the server
// connects, whether given by address or by name. Then the same peers in one search with a
// single probe in flight, so that each probe takes over the handle of a failed one.
TEST_F(ServerProbeDb, EachKindOfPeerEndsWithItsOwnAnswer)
{
    MisbehavingHost garbage(MisbehavingHost::Garbage, "127.0.0.10");
    MisbehavingHost hangUp(MisbehavingHost::HangUp, "127.0.0.11");
    UnansweringHost unanswering("127.0.0.12");
    const servertest::ReservedPort closed("127.0.0.13");
    const servertest::ReservedPort closedOnTheFirstLoopback("127.0.0.1");
    const struct {
        QString Host;
        bool Connected;
    } cases[] = {
        {closed.Host(), false},
        {unanswering.Host(), false},  // ends on the probe's time-out
        {garbage.Host(), false},
        {hangUp.Host(), false},
        {TestDatabase::Servidor(), true},
        {QStringLiteral("localhost:%1").arg(TestDatabase::Port()), true},
        {QStringLiteral("localhost:%1").arg(closedOnTheFirstLoopback.Number()), false},
    };
    QStringList hosts;
    QList<bool> expected;
    for (const auto& c : cases) {
        QList<bool> results;
        TServerProbe::Run({c.Host}, {TestDatabase::RootUser(), TestDatabase::RootPassword(), 1, 0}, {},
                          [&](int, bool connected) { results << connected; });
        EXPECT_EQ(results, QList<bool>{c.Connected}) << c.Host.toStdString();
        hosts << c.Host;
        expected << c.Connected;
    }
    EXPECT_EQ(garbage.Accepted(), 1);
    EXPECT_EQ(hangUp.Accepted(), 1);

    QList<bool> inTurn;
    TServerProbe::Run(hosts + hosts, {TestDatabase::RootUser(), TestDatabase::RootPassword(), 1, 1}, {},
                      [&](qint64 index, bool connected) {
                          EXPECT_EQ(index, inTurn.size());
                          inTurn << connected;
                      });
    EXPECT_EQ(inTurn, expected + expected);
    EXPECT_EQ(garbage.Accepted(), 3);
    EXPECT_EQ(hangUp.Accepted(), 3);
}

TEST_F(ServerProbeDb, ThousandSilentPeersAllEndFalse)
{
    MisbehavingHost silent(MisbehavingHost::Silent, "127.0.0.6");
    const QStringList scan = Repetido(1000, silent.Host());
    int reported = 0;
    int connected = 0;
    TServerProbe::Run(scan, {TestDatabase::RootUser(), TestDatabase::RootPassword(), 1, 0}, {},
                      [&](int, bool ok) {
                          ++reported;
                          connected += ok ? 1 : 0;
                      });
    EXPECT_EQ(reported, 1000);
    EXPECT_EQ(connected, 0);
}

TEST(ServerProbe, OpenFileLimitIsRaisedAsFarAsAllowed)
{
    const int limit = TServerProbe::InFlightLimit();
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    EXPECT_TRUE(files.rlim_cur == files.rlim_max || files.rlim_cur >= rlim_t(TServerProbe::kMaxInFlight + 256))
        << files.rlim_cur << " of " << files.rlim_max;
    EXPECT_GE(limit, 16);
    EXPECT_LE(limit, TServerProbe::kMaxInFlight);
    EXPECT_LT(rlim_t(limit), files.rlim_cur);
}

TEST_F(ServerProbeDb, NoProbeStartsOnceStopped)
{
    MisbehavingHost hangUp(MisbehavingHost::HangUp, "127.0.0.7");
    const QStringList scan = Repetido(10, hangUp.Host());
    bool stop = false;
    QList<int> reported;
    // Two in flight; the first result stops the search, so only the other one still reports.
    TServerProbe::Run(scan, {TestDatabase::RootUser(), TestDatabase::RootPassword(), 1, 2}, [&] { return stop; },
                      [&](int index, bool) {
                          reported << index;
                          stop = true;
                      });
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, (QList<int>{0, 1}));
}

TEST_F(ServerProbeDb, SearchWithCancelledTokenProbesNothing)
{
    MisbehavingHost hangUp(MisbehavingHost::HangUp, "127.0.0.8");
    auto token = TCancelToken::Create();
    token->Cancel();
    EXPECT_TRUE(ServerService::GetAll({hangUp.Host(), TestDatabase::Servidor()}, TestDatabase::RootUser(),
                                      TestDatabase::RootPassword(), token)
                    .isEmpty());
    EXPECT_FALSE(LogText().contains(QStringLiteral("EstablishConnection")));
    EXPECT_EQ(hangUp.Accepted(), 0);
}

}  // namespace
