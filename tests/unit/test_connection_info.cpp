// "connection.conf": the hexadecimal value form and the process-wide reader of the file.
#include "LogTestSupport.h"
#include "UConnectionInfoClass.h"
#include "UIniFile.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionInfoValue, Encode)
{
    struct Case {
        QString value;
        const char* expected;
    } cases[] = {
        {QStringLiteral("192.168.0.10"), "3139322E3136382E302E3130"},
        {QStringLiteral("12"), "3132"},
        {QString(), ""},
        {QStringLiteral("jo\u00E7"), "6A6FE7"},
        {QString(QChar(0x0A)), "0A"},           // at least two digits
        {QString(QChar(0x0100)), "100"},        // more digits above 255
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(TConnectionInfo::EncodeValue(c.value), QString::fromLatin1(c.expected));
    }
}

TEST(ConnectionInfoValue, Decode)
{
    struct Case {
        const char* stored;
        QString expected;
    } cases[] = {
        {"3139322E3136382E302E3130", QStringLiteral("192.168.0.10")},
        {"3132", QStringLiteral("12")},
        {"6a6F", QStringLiteral("jo")},  // either letter case
        {"313", QStringLiteral("1")},    // the odd digit is ignored
        {"3", QString()},
        {"", QString()},
        {"ZZ", QString()},
        {"3132ZZ", QString()},           // one bad pair empties the whole value
        {"31 2", QString()},
        {"-1", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(TConnectionInfo::DecodeValue(QString::fromLatin1(c.stored)), c.expected);
    }
}

TEST(ConnectionInfoValue, Latin1SurvivesAndWiderCharactersDoNot)
{
    QString latin1;
    for (int code = 0; code < 256; ++code)
        latin1 += QChar(code);
    EXPECT_EQ(TConnectionInfo::DecodeValue(TConnectionInfo::EncodeValue(latin1)), latin1);
    const QString wide(QChar(0x20AC));  // the euro sign
    EXPECT_NE(TConnectionInfo::DecodeValue(TConnectionInfo::EncodeValue(wide)), wide);
}

class ConnectionInfoTest : public logtest::ProgramFolderTest {
protected:
    ConnectionInfoTest() { TConnectionInfo::Free(); }
    ~ConnectionInfoTest() override { TConnectionInfo::Free(); }

    void Write(const QList<std::pair<QString, QString>>& values)
    {
        TIniFile ini(ProgramDir() + QStringLiteral("connection.conf"));
        for (const auto& [key, value] : values)
            ini.WriteString(QStringLiteral("connection"), key, TConnectionInfo::EncodeValue(value));
    }
};

TEST_F(ConnectionInfoTest, ReadsEveryKey)
{
    Write({{QStringLiteral("DatabaseIP"), QStringLiteral("192.168.0.10")},
           {QStringLiteral("MacAdress"), QStringLiteral("00155D0A1B2C")},
           {QStringLiteral("CodFisica"), QStringLiteral("12")},
           {QStringLiteral("Databasename"), QStringLiteral("loja_centro")},
           {QStringLiteral("Usuario"), QStringLiteral("root")},
           {QStringLiteral("Senha"), QStringLiteral("s3nh@")},
           {QStringLiteral("Name"), QStringLiteral("CAIXA01")},
           {QStringLiteral("Cnpj"), QStringLiteral("00.345.678/0001-90")},
           {QStringLiteral("TipoBanco"), QStringLiteral("mariadb")},
           {QStringLiteral("HostnameLocal"), QStringLiteral("servidor")}});
    const TConnectionInfo& info = TConnectionInfo::Create();
    EXPECT_EQ(info.DatabaseIP(), QStringLiteral("192.168.0.10"));
    EXPECT_EQ(info.MacAdress(), QStringLiteral("00155D0A1B2C"));
    EXPECT_EQ(info.CodFisica(), 12);
    EXPECT_EQ(info.Databasename(), QStringLiteral("loja_centro"));
    EXPECT_EQ(info.Usuario(), QStringLiteral("root"));
    EXPECT_EQ(info.Senha(), QStringLiteral("s3nh@"));
    EXPECT_EQ(info.NomeComputador(), QStringLiteral("CAIXA01"));
    EXPECT_EQ(info.Cnpj(), QStringLiteral("00.345.678/0001-90"));
    EXPECT_EQ(info.TipoBanco(), TTipoBanco::tbMariaDb);
    EXPECT_EQ(info.HostnameLocal(), QStringLiteral("servidor"));
    EXPECT_TRUE(info.TipoTerminal().IsEmpty());
}

TEST_F(ConnectionInfoTest, MissingFileAndBadValuesReadAsEmpty)
{
    {
        const TConnectionInfo& info = TConnectionInfo::Create();
        EXPECT_EQ(info.DatabaseIP(), QString());
        EXPECT_EQ(info.CodFisica(), 0);
        EXPECT_EQ(info.TipoBanco(), TTipoBanco::tbIndefinido);
    }
    TConnectionInfo::Free();
    TIniFile ini(ProgramDir() + QStringLiteral("connection.conf"));
    ini.WriteString(QStringLiteral("connection"), QStringLiteral("CodFisica"), QStringLiteral("ZZ"));
    ini.WriteString(QStringLiteral("connection"), QStringLiteral("Databasename"), QStringLiteral("6C6F6A61ZZ"));
    ini.WriteString(QStringLiteral("connection"), QStringLiteral("Usuario"), QStringLiteral("726F6F74"));
    Write({{QStringLiteral("Name"), QStringLiteral("doze")}});
    const TConnectionInfo& info = TConnectionInfo::Create();
    EXPECT_EQ(info.CodFisica(), 0);
    EXPECT_EQ(info.Databasename(), QString());
    EXPECT_EQ(info.Usuario(), QStringLiteral("root"));  // the other values are unaffected
}

TEST_F(ConnectionInfoTest, CodFisicaThatIsNotANumberIsZero)
{
    Write({{QStringLiteral("CodFisica"), QStringLiteral("doze")}});
    EXPECT_EQ(TConnectionInfo::Create().CodFisica(), 0);
}

TEST_F(ConnectionInfoTest, LocalhostIsTheWorkstationsOwnAddress)
{
    Fake().host = QStringLiteral("caixa01");
    Fake().resolver[QStringLiteral("caixa01")] = QStringList{QStringLiteral("10.0.0.5"), QStringLiteral("192.168.1.20")};
    struct Case {
        QString stored;
        QString expected;
    } cases[] = {
        {QStringLiteral("LocalHost"), QStringLiteral("192.168.1.20")},  // the resolver's last address
        {QStringLiteral("localhost"), QStringLiteral("192.168.1.20")},
        {QStringLiteral("localhost:3307"), QStringLiteral("localhost:3307")},
        {QStringLiteral("servidor"), QStringLiteral("servidor")},
    };
    TConnectionInfo& info = TConnectionInfo::Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        info.SetDatabaseIP(c.stored);
        EXPECT_EQ(info.DatabaseIP(), c.expected);
    }
    Fake().resolver.clear();
    info.SetDatabaseIP(QStringLiteral("LOCALHOST"));
    EXPECT_EQ(info.DatabaseIP(), QString());  // a host name that does not resolve
}

TEST_F(ConnectionInfoTest, OneInstanceReadsTheFileOnce)
{
    Write({{QStringLiteral("Databasename"), QStringLiteral("primeiro")}});
    TConnectionInfo& primeira = TConnectionInfo::Create();
    Write({{QStringLiteral("Databasename"), QStringLiteral("segundo")}});
    TConnectionInfo& segunda = TConnectionInfo::getConnectionInfo();
    EXPECT_EQ(&primeira, &segunda);
    EXPECT_EQ(segunda.Databasename(), QStringLiteral("primeiro"));

    segunda.LoadConfig();  // an explicit reload does read the file again
    EXPECT_EQ(segunda.Databasename(), QStringLiteral("segundo"));
}

}  // namespace
