// The probes of the server search end whatever the peers do: a peer that trickles its
// greeting a byte at a time ends at its probe's deadline as a silent one does. Loopback
// addresses only.
#include "Service.Server.h"
#include "Service.Server.Probe.h"

#include "HangGuard.h"
#include "ServerTestSupport.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using servertest::HangGuard;
using servertest::kHang;
using servertest::MisbehavingHost;


class ServerDeadlinesDb : public servertest::LoggedTest {
protected:
    void SetUp() override { REQUIRE_TESTDB(); }
    static QString ProbeLine(const QString& host, bool connected)
    {
        return QStringLiteral("EstablishConnection: ") + host.leftJustified(15)
               + (connected ? QStringLiteral(" = True") : QStringLiteral(" = False"));
    }
};

TEST_F(ServerDeadlinesDb, TricklingAndSilentPeersEndAsNoServerAndTheServerIsFound)
{
    MisbehavingHost trickle(MisbehavingHost::Trickle, "127.0.0.31");
    MisbehavingHost slower(MisbehavingHost::Trickle, "127.0.0.32", 900ms);
    MisbehavingHost silent(MisbehavingHost::Silent, "127.0.0.33");
    const QStringList scan{trickle.Host(), silent.Host(), TestDatabase::Servidor(), slower.Host()};

    HangGuard guard(kHang, [&] {
        trickle.HangUpAll();
        slower.HangUpAll();
    });
    const TServidores servers = ServerService::GetAll(scan, TestDatabase::RootUser(), TestDatabase::RootPassword(),
                                                      TCancelToken::Create());
    ASSERT_TRUE(guard.Ended()) << "a trickling peer held the search until the test let it go";

    EXPECT_GT(trickle.Trickled(), 0) << "the peer never trickled: the probe did not reach it";
    EXPECT_GT(slower.Trickled(), 0);
    const QStringList lines = LogLines();
    for (const QString& host : {trickle.Host(), slower.Host(), silent.Host()})
        EXPECT_EQ(lines.count(ProbeLine(host, false)), 1) << host.toStdString();
    EXPECT_EQ(lines.count(ProbeLine(TestDatabase::Servidor(), true)), 1);
    bool lojaCentro = false;
    for (const TServidor& s : servers)
        lojaCentro = lojaCentro || s.Database == QStringLiteral("loja_centro");
    EXPECT_TRUE(lojaCentro);
}

// A stop ends the probes in flight at once, whatever they wait for: with a time-out so long
// that neither the library nor the probe's deadline could end them before the guard, the
// stop, raised once both peers are talking to their probes, must.
TEST_F(ServerDeadlinesDb, StopEndsTheProbesInFlightAtOnce)
{
    MisbehavingHost trickle(MisbehavingHost::Trickle, "127.0.0.34");
    MisbehavingHost silent(MisbehavingHost::Silent, "127.0.0.35");
    const QStringList hosts{trickle.Host(), silent.Host()};
    const TServerProbe::TOptions options{TestDatabase::RootUser(), TestDatabase::RootPassword(), 60, 0};
    ASSERT_GT(std::chrono::seconds(options.TimeOut * TServerProbe::kDeadlineFactor), kHang);

    QList<bool> results;
    HangGuard guard(kHang, [&] {
        trickle.HangUpAll();
        silent.HangUpAll();
    });
    TServerProbe::Run(
        hosts, options, [&] { return trickle.Trickled() >= 2 && silent.Accepted() >= 1; },
        [&](qint64, bool connected) { results << connected; });
    ASSERT_TRUE(guard.Ended()) << "the probes in flight went on after the stop until the test let them go";
    EXPECT_EQ(results, (QList<bool>{false, false}));
}

}  // namespace
