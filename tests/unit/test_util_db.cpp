// Starting the database server's service before a failed connection is tried again.
#include "FakePlatform.h"
#include "UtilDB.h"

#include <gtest/gtest.h>

namespace {

using platform::ServiceState;

// Counts the state queries too, so a test can tell that nothing was asked.
class ServicePlatform : public FakePlatform {
public:
    QStringList queries;
    ServiceState queryService(const QString& name) override
    {
        queries << name;
        return FakePlatform::queryService(name);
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

TEST_F(UtilDBTest, ServiceNamesAndStartsPerKind)
{
    struct Case {
        const char* name;
        TBancoConfigurado kind;
        QMap<QString, ServiceState> services;
        bool startsSucceed;
        bool expected;
        QStringList queries;
        QStringList actions;
    } cases[] = {
        {"running MariaDB is not started", TBancoConfigurado::bcMariaDB,
         {{"MariaDB", ServiceState::Running}}, true, true, {"MariaDB"}, {}},
        {"stopped MariaDB is started", TBancoConfigurado::bcMariaDB,
         {{"MariaDB", ServiceState::Stopped}}, true, true, {"MariaDB"}, {"start-service MariaDB"}},
        {"MariaDB kind never tries MySQL", TBancoConfigurado::bcMariaDB,
         {{"MySql", ServiceState::Stopped}}, true, false, {"MariaDB"}, {}},
        {"refused start is a failure", TBancoConfigurado::bcMariaDB,
         {{"MariaDB", ServiceState::Stopped}}, false, false, {"MariaDB"}, {"start-service MariaDB"}},
        {"MySql4 only is started on the second try", TBancoConfigurado::bcMySql4,
         {{"MySql4", ServiceState::Stopped}}, true, true, {"MySql", "MySql4"}, {"start-service MySql4"}},
        {"running MySql stops the search", TBancoConfigurado::bcMySql8,
         {{"MySql", ServiceState::Running}, {"MySql4", ServiceState::Stopped}}, true, true, {"MySql"}, {}},
        {"paused MySql is asked to start", TBancoConfigurado::bcMySql8,
         {{"MySql", ServiceState::Paused}}, true, true, {"MySql"}, {"start-service MySql"}},
        {"no MySQL service at all", TBancoConfigurado::bcMySql4,
         {{"MariaDB", ServiceState::Stopped}}, true, false, {"MySql", "MySql4"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake().services = c.services;
        Fake().actionsSucceed = c.startsSucceed;
        Fake().queries.clear();
        Fake().actions.clear();
        EXPECT_EQ(TUtilDB::EnsureDBServiceRunning(c.kind, {QStringLiteral("192.168.0.10")}), c.expected);
        EXPECT_EQ(Fake().queries, c.queries);
        EXPECT_EQ(Fake().actions, c.actions);
    }
}

TEST_F(UtilDBTest, EveryHostIsVisitedAfterASuccess)
{
    Fake().services[QStringLiteral("MariaDB")] = ServiceState::Stopped;
    EXPECT_TRUE(TUtilDB::EnsureDBServiceRunning(TBancoConfigurado::bcMariaDB,
                                                {QStringLiteral("servidor"), QString(), QStringLiteral("10.0.0.5")}));
    EXPECT_EQ(Fake().queries, (QStringList{QStringLiteral("MariaDB"), QStringLiteral("MariaDB")}));
    EXPECT_EQ(Fake().actions, QStringList{QStringLiteral("start-service MariaDB")});  // running by the second host
}

TEST_F(UtilDBTest, SingleOperationsRaiseTheSystemError)
{
    EXPECT_THROW(TUtilDB::IsServiceRunning(QStringLiteral("servidor"), QStringLiteral("MariaDB")), EOSError);
    EXPECT_THROW(TUtilDB::StartServiceUtil(QStringLiteral("servidor"), QStringLiteral("MariaDB")), EOSError);
    Fake().services[QStringLiteral("MariaDB")] = ServiceState::StartPending;
    EXPECT_FALSE(TUtilDB::IsServiceRunning(QStringLiteral("servidor"), QStringLiteral("MariaDB")));
}

}  // namespace
