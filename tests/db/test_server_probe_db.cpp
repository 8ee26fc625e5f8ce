// The probes of the automatic search: peers that are no MySQL server end as "False" without
// holding up the others, many probes run at once, and no probe starts once the search stops.
#include "Service.Server.h"
#include "Service.Server.Probe.h"

#include "ServerTestSupport.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

using servertest::MisbehavingHost;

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
    const QString refused = QStringLiteral("127.0.0.5:%1").arg(servertest::FreePort("127.0.0.5"));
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

TEST_F(ServerProbeDb, ThousandSilentPeersAllEndFalse)
{
    MisbehavingHost silent(MisbehavingHost::Silent, "127.0.0.6");
    const QStringList scan(1000, silent.Host());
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
    const QStringList scan(10, hangUp.Host());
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
