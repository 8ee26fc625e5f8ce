// The sandbox's services, kept per host in workstation.ini, and the database utilities acting
// on the host they are given: a server that does not answer never gets this workstation's own
// database service started in its place.
#include "SandboxTestSupport.h"

#include "FakePlatform.h"
#include "UDao.h"
#include "UtilDB.h"
#include "posix/PosixPlatform.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::PosixPlatform;
using platform::ServiceState;

namespace {

const QString kProgram = QStringLiteral("/opt/instalador/instalador");
const QString kOwn;  // a blank host: this workstation

class SandboxServicesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    QString Root() const { return FDir.filePath(QStringLiteral("ws")); }
    QString Ini() const { return Root() + QStringLiteral("/workstation.ini"); }
    std::unique_ptr<PosixPlatform> Make(const QByteArray& ini)
    {
        QDir().mkpath(Root());
        WriteText(Ini(), "[drives]\nC=fixed\nD=cdrom\nE=fixed\n[computer]\nname=CAIXA01\n" + ini);
        return std::make_unique<PosixPlatform>(Root(), QStringList{kProgram});
    }

    QTemporaryDir FDir;
};

// A file of the days before hosts: [services] is this workstation's own.
TEST_F(SandboxServicesTest, ServicesFollowTheIniAndStartingOnePersists)
{
    auto p = Make("[services]\nMySQL=stopped\nMariaDB=running\nMySql4=start_pending\n");
    EXPECT_EQ(p->queryService(kOwn, QStringLiteral("mysql")), ServiceState::Stopped);
    EXPECT_EQ(p->queryService(kOwn, QStringLiteral("MariaDB")), ServiceState::Running);
    EXPECT_EQ(p->queryService(kOwn, QStringLiteral("MySql4")), ServiceState::StartPending);
    EXPECT_EQ(p->queryService(kOwn, QStringLiteral("PostgreSQL")), ServiceState::NotInstalled);

    EXPECT_TRUE(p->startService(kOwn, QStringLiteral("MySql")));
    EXPECT_EQ(p->queryService(kOwn, QStringLiteral("MySQL")), ServiceState::Running);
    EXPECT_FALSE(p->startService(kOwn, QStringLiteral("MariaDB"))) << "already running";
    EXPECT_FALSE(p->startService(kOwn, QStringLiteral("PostgreSQL"))) << "not installed";

    EXPECT_EQ(p->sandbox().journal().lines(),
              (QStringList{QStringLiteral("service-query: mysql stopped"),
                           QStringLiteral("service-query: MariaDB running"),
                           QStringLiteral("service-query: MySql4 start_pending"),
                           QStringLiteral("service-query: PostgreSQL not_installed"),
                           QStringLiteral("service-start: MySql"),
                           QStringLiteral("service-query: MySQL running"),
                           QStringLiteral("service-start-refused: MariaDB running"),
                           QStringLiteral("service-start-refused: PostgreSQL not_installed")}));

    p.reset();
    const PosixPlatform later(Root(), {kProgram});
    EXPECT_EQ(later.sandbox().serviceState(kOwn, QStringLiteral("MySQL")), ServiceState::Running);
    EXPECT_EQ(later.computerName(), QStringLiteral("CAIXA01")) << "the rest of the file is kept";
    EXPECT_EQ(later.logicalDrives().size(), 3);
}

TEST_F(SandboxServicesTest, TheWorkstationsOwnNames)
{
    const auto p = Make("[network]\naddress=127.77.0.1\nnetmask=255.255.255.252\n");
    const struct {
        const char* host;
        bool own;
    } cases[] = {
        {"", true}, {"  ", true}, {".", true}, {"localhost", true}, {"LocalHost", true}, {"127.0.0.1", true},
        {"::1", true}, {"CAIXA01", true}, {"caixa01", true}, {" 127.77.0.1 ", true},
        {"127.77.0.2", false},  // another machine of the sandbox's network
        {"servidor", false}, {"192.168.0.10", false}, {"CAIXA02", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(p->sandbox().isOwnHost(QString::fromLatin1(c.host)), c.own) << c.host;
    EXPECT_TRUE(p->sandbox().isOwnHost(p->hostName()));
}

// Each host has its services: starting one on a host changes that host's alone, in memory
// and in the file.
TEST_F(SandboxServicesTest, ServicesAreKeptPerHost)
{
    auto p = Make("[services]\nMySQL=stopped\nMariaDB=stopped\n"
                  "[services.Servidor]\nMariaDB=stopped\n"
                  "[Services.192.168.0.10]\nMySQL=running\n");
    EXPECT_EQ(p->queryService(QStringLiteral("SERVIDOR"), QStringLiteral("mariadb")), ServiceState::Stopped);
    EXPECT_EQ(p->queryService(QStringLiteral("servidor"), QStringLiteral("MySQL")), ServiceState::NotInstalled);
    EXPECT_EQ(p->queryService(QStringLiteral("192.168.0.10"), QStringLiteral("MySQL")), ServiceState::Running);
    EXPECT_EQ(p->queryService(QStringLiteral("192.168.0.11"), QStringLiteral("MySQL")), ServiceState::NotInstalled);

    EXPECT_TRUE(p->startService(QStringLiteral("servidor"), QStringLiteral("MariaDB")));
    EXPECT_FALSE(p->startService(QStringLiteral("192.168.0.11"), QStringLiteral("MySQL"))) << "not installed there";
    EXPECT_TRUE(p->startService(QStringLiteral("localhost"), QStringLiteral("MySQL")));
    EXPECT_EQ(p->sandbox().journal().lines(),
              (QStringList{QStringLiteral("service-query: mariadb@SERVIDOR stopped"),
                           QStringLiteral("service-query: MySQL@servidor not_installed"),
                           QStringLiteral("service-query: MySQL@192.168.0.10 running"),
                           QStringLiteral("service-query: MySQL@192.168.0.11 not_installed"),
                           QStringLiteral("service-start: MariaDB@servidor"),
                           QStringLiteral("service-start-refused: MySQL@192.168.0.11 not_installed"),
                           QStringLiteral("service-start: MySQL")}));

    p.reset();
    const PosixPlatform later(Root(), {kProgram});
    EXPECT_EQ(later.sandbox().serviceState(QStringLiteral("servidor"), QStringLiteral("MariaDB")), ServiceState::Running);
    EXPECT_EQ(later.sandbox().serviceState(kOwn, QStringLiteral("MariaDB")), ServiceState::Stopped);
    EXPECT_EQ(later.sandbox().serviceState(kOwn, QStringLiteral("MySQL")), ServiceState::Running);
    QSettings file(Ini(), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("services.Servidor/MariaDB")).toString(), QStringLiteral("running"));
    EXPECT_EQ(file.value(QStringLiteral("services/MariaDB")).toString(), QStringLiteral("stopped"));
}

// The failed connection's retry asks the service manager of the server's host. The sandbox
// stands for a workstation whose own MariaDB and MySQL are stopped.
TEST_F(SandboxServicesTest, AServerThatDoesNotAnswerNeverStartsTheWorkstationsService)
{
    const ScopedPlatform scoped(Make("[services]\nMySQL=stopped\nMariaDB=stopped\n"
                                     "[services.servidor]\nMariaDB=stopped\n"));
    const auto& p = scoped.get<PosixPlatform>();
    const auto waitBefore = TUtilDB::ServiceStartWait();
    TUtilDB::SetServiceStartWait(std::chrono::milliseconds(0));
    const struct {
        const char* host;
        QStringList journal;
        ServiceState ownMariaDB;  // after the case
    } cases[] = {
        {"192.168.0.10",  // no database service there
         {QStringLiteral("service-query: MariaDB@192.168.0.10 not_installed"),
          QStringLiteral("service-query: MySql@192.168.0.10 not_installed"),
          QStringLiteral("service-query: MySql4@192.168.0.10 not_installed")},
         ServiceState::Stopped},
        {"servidor",
         {QStringLiteral("service-query: MariaDB@servidor stopped"), QStringLiteral("service-start: MariaDB@servidor")},
         ServiceState::Stopped},
        {"localhost",  // the server is the workstation itself
         {QStringLiteral("service-query: MariaDB stopped"), QStringLiteral("service-start: MariaDB")},
         ServiceState::Running},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        const qsizetype before = p.sandbox().journal().lines().size();
        TConnection connection;
        connection.Server = QString::fromLatin1(c.host);
        TDao::EnsureDBServiceRunning(connection);
        EXPECT_EQ(p.sandbox().journal().lines().mid(before), c.journal);
        EXPECT_EQ(p.sandbox().serviceState(kOwn, QStringLiteral("MariaDB")), c.ownMariaDB);
    }
    EXPECT_EQ(p.sandbox().serviceState(kOwn, QStringLiteral("MySQL")), ServiceState::Stopped);
    TUtilDB::SetServiceStartWait(waitBefore);
}

}  // namespace
