// Starting the database server's service before a failed connection is tried again.
#include "FakePlatform.h"
#include "UtilDB.h"

#include <gtest/gtest.h>

namespace {

using platform::ServiceState;

// Counts the state queries too, so a test can tell that nothing was asked.
class ServicePlatform : public FakePlatform {
public:
    QStringList queries;  // as FakePlatform::ServiceKey
    ServiceState queryService(const QString& machine, const QString& name) override
    {
        queries << ServiceKey(machine, name);
        return FakePlatform::queryService(machine, name);
    }
};

class UtilDBTest : public ::testing::Test {
protected:
    UtilDBTest() : FScoped(std::make_unique<ServicePlatform>()), FWaitBefore(TUtilDB::ServiceStartWait())
    {
        TUtilDB::SetServiceStartWait(std::chrono::milliseconds(0));
    }
    ~UtilDBTest() override { TUtilDB::SetServiceStartWait(FWaitBefore); }

    ServicePlatform& Fake() { return FScoped.get<ServicePlatform>(); }

    ScopedPlatform FScoped;
    std::chrono::milliseconds FWaitBefore;
};

TEST_F(UtilDBTest, WaitAfterAStartIsFiveSecondsUnlessSet)
{
    EXPECT_EQ(FWaitBefore, std::chrono::milliseconds(5000));
}

TEST_F(UtilDBTest, NoHostMeansFailureWithoutAnyQuery)
{
    Fake().services[QStringLiteral("MariaDB")] = ServiceState::Stopped;
    Fake().services[QStringLiteral("MySql")] = ServiceState::Stopped;
    for (const QStringList& hosts : {QStringList{}, QStringList{QString(), QStringLiteral("  "), QStringLiteral("\t")}}) {
        SCOPED_TRACE(hosts.join(QLatin1Char('|')).toStdString());
        EXPECT_FALSE(TUtilDB::EnsureDBServiceRunning(TBancoConfigurado::bcMariaDB, hosts));
        EXPECT_FALSE(TUtilDB::EnsureDBServiceRunning(TBancoConfigurado::bcMySql4, hosts));
    }
    EXPECT_TRUE(Fake().queries.isEmpty());
    EXPECT_TRUE(Fake().actions.isEmpty());
}

const QString kServidor = QStringLiteral("192.168.0.10");

// The service names, on the server's host.
QStringList AtServer(const QStringList& names)
{
    QStringList keys;
    for (const QString& name : names)
        keys << FakePlatform::ServiceKey(kServidor, name);
    return keys;
}

TEST_F(UtilDBTest, ServiceNamesAndStartsPerKind)
{
    struct Case {
        const char* name;
        TBancoConfigurado kind;
        QMap<QString, ServiceState> services;
        bool startsSucceed;
        bool expected;
        QStringList queries;
        QStringList starts;  // service names
    } cases[] = {
        {"running MariaDB is not started", TBancoConfigurado::bcMariaDB,
         {{"MariaDB", ServiceState::Running}}, true, true, {"MariaDB"}, {}},
        {"stopped MariaDB is started", TBancoConfigurado::bcMariaDB,
         {{"MariaDB", ServiceState::Stopped}}, true, true, {"MariaDB"}, {"MariaDB"}},
        {"MariaDB kind never tries MySQL", TBancoConfigurado::bcMariaDB,
         {{"MySql", ServiceState::Stopped}}, true, false, {"MariaDB"}, {}},
        {"refused start is a failure", TBancoConfigurado::bcMariaDB,
         {{"MariaDB", ServiceState::Stopped}}, false, false, {"MariaDB"}, {"MariaDB"}},
        {"MySql4 only is started on the second try", TBancoConfigurado::bcMySql4,
         {{"MySql4", ServiceState::Stopped}}, true, true, {"MySql", "MySql4"}, {"MySql4"}},
        {"running MySql stops the search", TBancoConfigurado::bcMySql8,
         {{"MySql", ServiceState::Running}, {"MySql4", ServiceState::Stopped}}, true, true, {"MySql"}, {}},
        {"paused MySql is asked to start", TBancoConfigurado::bcMySql8,
         {{"MySql", ServiceState::Paused}}, true, true, {"MySql"}, {"MySql"}},
        {"no MySQL service at all", TBancoConfigurado::bcMySql4,
         {{"MariaDB", ServiceState::Stopped}}, true, false, {"MySql", "MySql4"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake().services.clear();
        for (auto it = c.services.begin(); it != c.services.end(); ++it)
            Fake().services.insert(FakePlatform::ServiceKey(kServidor, it.key()), it.value());
        Fake().actionsSucceed = c.startsSucceed;
        Fake().queries.clear();
        Fake().actions.clear();
        EXPECT_EQ(TUtilDB::EnsureDBServiceRunning(c.kind, {kServidor}), c.expected);
        EXPECT_EQ(Fake().queries, AtServer(c.queries));
        QStringList actions;
        for (const QString& name : c.starts)
            actions << QStringLiteral("start-service ") + FakePlatform::ServiceKey(kServidor, name);
        EXPECT_EQ(Fake().actions, actions);
    }
}

// Each host is asked on its own manager: starting one host's service does not make the
// next host's run, and this machine's own stopped service is never touched.
TEST_F(UtilDBTest, EveryHostIsVisitedAfterASuccess)
{
    Fake().services[QStringLiteral("MariaDB")] = ServiceState::Stopped;
    Fake().services[QStringLiteral("MariaDB@servidor")] = ServiceState::Stopped;
    Fake().services[QStringLiteral("MariaDB@10.0.0.5")] = ServiceState::Stopped;
    EXPECT_TRUE(TUtilDB::EnsureDBServiceRunning(TBancoConfigurado::bcMariaDB,
                                                {QStringLiteral("servidor"), QString(), QStringLiteral("10.0.0.5")}));
    EXPECT_EQ(Fake().queries, (QStringList{QStringLiteral("MariaDB@servidor"), QStringLiteral("MariaDB@10.0.0.5")}));
    EXPECT_EQ(Fake().actions, (QStringList{QStringLiteral("start-service MariaDB@servidor"),
                                           QStringLiteral("start-service MariaDB@10.0.0.5")}));
    EXPECT_EQ(Fake().services.value(QStringLiteral("MariaDB")), ServiceState::Stopped);
}

// A server whose host has no database service fails, however the workstation's own are.
TEST_F(UtilDBTest, AServerWithoutTheServiceNeverStartsTheWorkstationsOwn)
{
    Fake().services[QStringLiteral("MariaDB")] = ServiceState::Stopped;
    Fake().services[QStringLiteral("MySql")] = ServiceState::Stopped;
    EXPECT_FALSE(TUtilDB::EnsureDBServiceRunning(TBancoConfigurado::bcMariaDB, {kServidor}));
    EXPECT_FALSE(TUtilDB::EnsureDBServiceRunning(TBancoConfigurado::bcMySql4, {kServidor}));
    EXPECT_EQ(Fake().queries, AtServer({QStringLiteral("MariaDB"), QStringLiteral("MySql"), QStringLiteral("MySql4")}));
    EXPECT_TRUE(Fake().actions.isEmpty());
}

TEST_F(UtilDBTest, SingleOperationsRaiseTheSystemError)
{
    EXPECT_THROW(TUtilDB::IsServiceRunning(QStringLiteral("servidor"), QStringLiteral("MariaDB")), EOSError);
    EXPECT_THROW(TUtilDB::StartServiceUtil(QStringLiteral("servidor"), QStringLiteral("MariaDB")), EOSError);
    Fake().services[QStringLiteral("MariaDB@servidor")] = ServiceState::StartPending;
    EXPECT_FALSE(TUtilDB::IsServiceRunning(QStringLiteral("servidor"), QStringLiteral("MariaDB")));
}

}  // namespace
