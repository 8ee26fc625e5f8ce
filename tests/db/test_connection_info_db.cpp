// "connection.conf" beside the program leads to the server: the connection info, the server
// identification read through it, and the branch code of the system configuration.
#include "DaoDbTestSupport.h"
#include "UConfigSistemaVOQ.h"
#include "UDateTimeUtils.h"
#include "UIniFile.h"

#include <gtest/gtest.h>

namespace {

using daodbtest::Senha;
using daodbtest::Servidor;

class ConnectionInfoDbTest : public daodbtest::ProgramFolderDbTest {
protected:
    // Writes "connection.conf" as the configuration writer does: every value in hexadecimal.
    void Conf(const QString& database, const QString& databaseIP = Servidor())
    {
        TIniFile ini(ProgramDir() + QStringLiteral("connection.conf"));
        const auto escrever = [&ini](const char* chave, const QString& valor) {
            ini.WriteString(QStringLiteral("connection"), QString::fromLatin1(chave), TConnectionInfo::EncodeValue(valor));
        };
        escrever("DatabaseIP", databaseIP);
        escrever("MacAdress", QStringLiteral("00155D0A1B2C"));
        escrever("CodFisica", QStringLiteral("2"));
        escrever("Databasename", database);
        escrever("Usuario", QStringLiteral("root"));
        escrever("Senha", Senha());
        escrever("Name", QStringLiteral("CAIXA01"));
        escrever("Cnpj", QStringLiteral("00345678000190"));
        escrever("HostnameLocal", Servidor());
    }

    static QString Banco(TConnection& conexao)
    {
        return TDatabase::GetValue(conexao, QStringLiteral("select database()")).toString();
    }

};

TEST_F(ConnectionInfoDbTest, ConnectsToTheServerOfTheFile)
{
    Conf(QStringLiteral("loja_centro"));
    TConnectionInfo& info = TConnectionInfo::Create();
    TConnection& conexao = info.Conexao();
    ASSERT_TRUE(conexao.Connected());
    EXPECT_EQ(Banco(conexao), QStringLiteral("loja_centro"));
    EXPECT_EQ(&info.Conexao(), &conexao);  // kept

    for (const bool porHostname : {false, true}) {
        SCOPED_TRACE(porHostname);
        const TConnectionPtr nova = info.GetConnection(porHostname);
        ASSERT_TRUE(nova->Connected());
        EXPECT_NE(nova.get(), &conexao);
        EXPECT_EQ(Banco(*nova), QStringLiteral("loja_centro"));
    }
}

TEST_F(ConnectionInfoDbTest, FailedConnectionIsNotKept)
{
    Conf(QStringLiteral("loja_centro"), QStringLiteral("127.0.0.1:1"));
    TIniFile(TDao::GetIniFile(QString()))
        .WriteString(QStringLiteral("ip"), QStringLiteral("hostname_local"), QStringLiteral("127.0.0.1:1"));
    TConnectionInfo& info = TConnectionInfo::Create();
    EXPECT_THROW(info.Conexao(), EDatabaseError);
    info.SetDatabaseIP(Servidor());
    EXPECT_EQ(Banco(info.Conexao()), QStringLiteral("loja_centro"));
}

TEST_F(ConnectionInfoDbTest, IdentificationOfTheServer)
{
    Conf(QStringLiteral("loja_centro"));
    const TIdentificacaoServidor& id = TIdentificacaoServidor::getIdentificacaoServidor();
    EXPECT_EQ(id.FilialFisicaID(), 2);
    EXPECT_EQ(id.CnpjServidor(), QStringLiteral("345678000190"));
    EXPECT_EQ(id.TipoServidor(), QStringLiteral("L"));
    EXPECT_EQ(id.HashServidor(), QStringLiteral("6f1ed002ab5595859014ebf0951522d9"));
    EXPECT_DOUBLE_EQ(id.DataIdentificacaoServidor(),
                     DateTimeToDouble(QDateTime(QDate(2024, 2, 1), QTime(9, 0))));
    EXPECT_EQ(&TIdentificacaoServidor::Create(), &id);
}

TEST_F(ConnectionInfoDbTest, OfTwoRowsTheFirstReturnedIsKept)
{
    Conf(QStringLiteral("dao_identificacao_duas"));
    const TConnectionPtr direta = TestDatabase::Connect(QStringLiteral("dao_identificacao_duas"));
    const int primeira = TDatabase::GetValue(*direta, QStringLiteral("select filial_id from identificacao_servidor")).toInt();
    EXPECT_EQ(TIdentificacaoServidor::getIdentificacaoServidor().FilialFisicaID(), primeira);
}

TEST_F(ConnectionInfoDbTest, EmptyIdentificationTableFailsWithItsReason)
{
    Conf(QStringLiteral("loja_sem_linha"));
    try {
        TIdentificacaoServidor::getIdentificacaoServidor();
        FAIL() << "an empty table was accepted";
    } catch (const EInstalador& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Falha ao carregar dados de identificação do servidor.\r\nMotivo: "
                                              "Não foi possível encontrar a identificação do servidor."));
    }
}

TEST_F(ConnectionInfoDbTest, FailedLoadIsTriedAgainAndASuccessIsKept)
{
    ScratchSchema schema(QStringLiteral("dao_identificacao"));
    const TConnectionPtr direta = schema.Connect();
    TDatabase::ExecuteSql(*direta, QStringLiteral("create table identificacao_servidor like loja_centro.identificacao_servidor"));
    Conf(schema.Name());

    EXPECT_THROW(TIdentificacaoServidor::getIdentificacaoServidor(), EInstalador);

    TDatabase::ExecuteSql(*direta, QStringLiteral("insert into identificacao_servidor (filial_id, cnpj_servidor, "
                                                  "tipo_servidor, apagado) values (12, '12000000000112', 'L', 'N')"));
    EXPECT_EQ(TIdentificacaoServidor::getIdentificacaoServidor().FilialFisicaID(), 12);

    TDatabase::ExecuteSql(*direta, QStringLiteral("delete from identificacao_servidor"));
    const TIdentificacaoServidor& terceira = TIdentificacaoServidor::getIdentificacaoServidor();  // not read again
    EXPECT_EQ(terceira.FilialFisicaID(), 12);
    EXPECT_EQ(terceira.CnpjServidor(), QStringLiteral("12000000000112"));
    EXPECT_EQ(terceira.DataIdentificacaoServidor(), 0.0);  // a NULL date
    TConnectionInfo::Free();  // its connection goes before the schema is dropped
}

TEST_F(ConnectionInfoDbTest, BranchCodeComesFromTheIdentificationUnlessLogicalIsOn)
{
    Conf(QStringLiteral("loja_centro"));
    EXPECT_EQ(TConfigSistemaVOQ::GetCodFisica().toString(), QStringLiteral("2"));  // no sistema_voq.ini

    TIniFile ini(TConfigSistemaVOQ::GetLocalArquivoConfig());
    ini.WriteString(QStringLiteral("FilialMatriz"), QStringLiteral("CodLogica"), QStringLiteral("7"));
    ini.WriteString(QStringLiteral("FilialMatriz"), QStringLiteral("usa_fislogica"), QStringLiteral("S"));
    EXPECT_EQ(TConfigSistemaVOQ::GetCodFisica().toString(), QStringLiteral("2"));
    ini.WriteString(QStringLiteral("FilialMatriz"), QStringLiteral("usa_fislogica"), QStringLiteral("1"));
    EXPECT_EQ(TConfigSistemaVOQ::GetCodFisica().toString(), QStringLiteral("7"));
}

}  // namespace
