// Reading "host:port" texts, and what the parameter object and the connection configurator
// keep of them.
#include "CaseName.h"
#include "QtPrinters.h"
#include "Service.Database.h"
#include "UConfiguraConexao.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* name;
    const char* text;
    const char* host;
    int port;
};

const SplitCase kSplitCases[] = {
    {"address only", "10.0.0.5", "10.0.0.5", 3306},
    {"address and port", "10.0.0.5:3310", "10.0.0.5", 3310},
    {"private address and port", "192.168.0.10:3307", "192.168.0.10", 3307},
    {"name only", "srv01", "srv01", 3306},
    // a trailing colon: the colon goes, the default port stays
    {"trailing colon", "srv01:", "srv01", 3306},
    // no digit after the colon: every colon goes
    {"letter after the colon", "srv01:x9", "srv01x9", 3306},
    // the walk stops at the letter; ":33" is removed
    {"letter inside the port", "host:33a", "hosta", 33},
    // a second colon adds nothing; only ":3307" is removed
    {"doubled colon", "a::3307", "a:", 3307},
    // digits on both sides of the second colon make "12"
    {"two colons with digits", "a:1:2", "a:1:2", 12},
    // every occurrence of ":3310" is removed
    {"port written twice", "srv:3310/srv:3310", "srv/srv", 3310},
    // a port that does not fit is unreadable
    {"port too large", "srv:99999999999", "srv", 3306},
    {"empty text", "", "", 3306},
    {"port only", ":3310", "", 3310},
    // only the digits 0 to 9 count
    {"arabic indic digits", "srv:٣٣", "srv٣٣", 3306},
};

class SplitServidorEPorta : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitServidorEPorta, ParameterObject)
{
    const SplitCase& c = GetParam();
    const auto param = TConnectionParam::Get(QString::fromUtf8(c.text), QStringLiteral("atualizador"),
                                             QStringLiteral("root"), QStringLiteral("x"));
    EXPECT_EQ(param->GetServidor(), QString::fromUtf8(c.host));
    EXPECT_EQ(param->GetPorta(), c.port);
}

TEST_P(SplitServidorEPorta, ConfiguratorReadsTheSame)
{
    const SplitCase& c = GetParam();
    QString host = QStringLiteral("untouched");
    int port = -1;
    TConfiguraConexaoBase::ServidorIPePorta(QString::fromUtf8(c.text), host, port);
    EXPECT_EQ(host, QString::fromUtf8(c.host));
    EXPECT_EQ(port, c.port);
}

INSTANTIATE_TEST_SUITE_P(Table, SplitServidorEPorta, ::testing::ValuesIn(kSplitCases), NameOfCase());

TEST(ConnectionParam, KeepsTheOtherValuesAndTheTimeOut)
{
    const auto byDefault = TConnectionParam::Get(QStringLiteral("srv:3310"), QStringLiteral("loja"),
                                                 QStringLiteral("usuario"), QStringLiteral("se:nha"));
    EXPECT_EQ(byDefault->GetDatabase(), QStringLiteral("loja"));
    EXPECT_EQ(byDefault->GetUsuario(), QStringLiteral("usuario"));
    EXPECT_EQ(byDefault->GetSenha(), QStringLiteral("se:nha"));
    EXPECT_EQ(byDefault->GetTimeOut(), 15);

    const auto probe = TConnectionParam::Get(QStringLiteral("srv"), QStringLiteral("atualizador"),
                                             QStringLiteral("root"), QString(), 1);
    EXPECT_EQ(probe->GetTimeOut(), 1);
    EXPECT_TRUE(probe->GetSenha().isEmpty());
}

TEST(ConfiguraConexao, SetsEverythingButConnectsNot)
{
    TConnection db;
    db.ConnectTimeout = 7;
    TConfiguraConexao::UniDAC(db, QStringLiteral("10.1.2.3:3320"), QStringLiteral("loja_centro"),
                              QStringLiteral("instalador"), QStringLiteral("segredo"));
    EXPECT_EQ(db.Server, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(db.Port, 3320);
    EXPECT_EQ(db.Database, QStringLiteral("loja_centro"));
    EXPECT_EQ(db.Username, QStringLiteral("instalador"));
    EXPECT_EQ(db.Password, QStringLiteral("segredo"));
    EXPECT_EQ(db.ConnectTimeout, 0) << "the client's default time-out";
    EXPECT_FALSE(db.Connected());
}

TEST(DatabaseErrors, Recognised)
{
    EXPECT_TRUE(TDatabase::IsAutenticationError(1045));
    for (int other : {0, 1044, 1049, 2003, 2005})
        EXPECT_FALSE(TDatabase::IsAutenticationError(other)) << other;

    EXPECT_TRUE(TDatabase::IsTableNotExists(EDatabaseError(1146, QStringLiteral("Table 'x.y' doesn't exist"))));
    EXPECT_FALSE(TDatabase::IsTableNotExists(EDatabaseError(1049, QStringLiteral("Unknown database"))));
    EXPECT_FALSE(TDatabase::IsTableNotExists(EInstalador(QStringLiteral("1146"))));
    EXPECT_FALSE(TDatabase::IsTableNotExists(std::runtime_error("1146")));
    EXPECT_EQ(EDatabaseError(1146, QString()).ClassName(), QStringLiteral("EMySqlException"));
}

}  // namespace
