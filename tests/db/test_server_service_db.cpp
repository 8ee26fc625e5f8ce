// The per-host work of the server search against the fixture server: the schema list, the
// examination of each schema, the host's servers, the probe, the package number and the
// validity check of a chosen server.
#include "Service.Server.h"

#include "ServerTestSupport.h"
#include "Service.Database.h"
#include "Service.Messages.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using servertest::LoggedTest;
using Types::Servidores::TTipoServidor;

QString Root()
{
    return TestDatabase::RootUser();
}
QString Senha()
{
    return TestDatabase::RootPassword();
}

const TServidor* Find(const TServidores& list, const QString& database)
{
    for (const TServidor& s : list)
        if (s.Database == database)
            return &s;
    return nullptr;
}

class RecordingMessages : public IMessagesHook {
public:
    bool Confirm(const QString&, bool) override { return false; }
    void Error(const QString& v) override { Shown << QStringLiteral("Erro: ") + v; }
    void Info(const QString& v) override { Shown << QStringLiteral("Informação: ") + v; }
    void Warning(const QString& v) override { Shown << QStringLiteral("Atenção: ") + v; }
    QStringList Shown;
};

class ServerSearchDb : public LoggedTest {
protected:
    void SetUp() override { REQUIRE_TESTDB(); }
};

// ---- Schema list ----------------------------------------------------------------------------

TEST_F(ServerSearchDb, SchemaListLeavesOutIgnoredNamesInAnyCase)
{
    const QStringList names = ServerService::GetDatabases(TestDatabase::Servidor(), Root(), Senha());
    for (const char* wanted : {"loja_centro", "escritorio_matriz", "loja_sem_filial", "escritorio_filial2"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(wanted))) << wanted;
    for (const char* ignored : {"atualizador", "mysql", "TEST", "test", "information_schema", "performance_schema"})
        EXPECT_FALSE(names.contains(QString::fromLatin1(ignored), Qt::CaseInsensitive)) << ignored;
    EXPECT_TRUE(LogText().isEmpty());
}

TEST_F(ServerSearchDb, SchemaListFailureIsLoggedAndEmpty)
{
    EXPECT_TRUE(ServerService::GetDatabases(TestDatabase::Servidor(), Root(), QStringLiteral("errada")).isEmpty());
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0), QStringLiteral("GetDatabases: ") + TestDatabase::Servidor());
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("ERROR=EMySqlException|MESSAGE=Access denied"))) << lines.at(1).toStdString();
}

// ---- Schema examination ---------------------------------------------------------------------

TEST_F(ServerSearchDb, SchemaExamination)
{
    struct Case {
        const char* schema;
        const char* database;  // empty: not a server (reset result)
        TTipoServidor tipo;
        int filial;
        const char* nome;
        const char* cnpj;
        const char* log;  // the last log line, after "GetDatabaseServidor: <schema>|<host>"
    };
    const Case cases[] = {
        {"loja_centro", "loja_centro", TTipoServidor::tsLoja, 2, "Loja Centro", "00345678000190", "|LOJA"},
        {"escritorio_matriz", "escritorio_matriz", TTipoServidor::tsEscritorio, 1, "Escritório Matriz",
         "11222333000181", "|ESCRITÓRIO"},
        {"escritorio_filial2", "escritorio_filial2", TTipoServidor::tsIndefinido, 2, "Escritório Filial 2",
         "00345678000190", "|INDEFINIDO"},
        {"loja_tipo_minusculo", "loja_tipo_minusculo", TTipoServidor::tsIndefinido, 7, "Loja Minúscula",
         "99000111000155", "|INDEFINIDO"},
        {"loja_sem_linha", "", TTipoServidor::tsIndefinido, 0, "", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        QFile::remove(FTemp.path() + QStringLiteral("/Log.txt"));
        const TServidor s =
            ServerService::GetDatabaseServidor(TestDatabase::Servidor(), QString::fromLatin1(c.schema), Root(), Senha());
        EXPECT_EQ(s.Database, QString::fromLatin1(c.database));
        EXPECT_EQ(s.Tipo, c.tipo);
        EXPECT_EQ(s.Filial.ID, c.filial);
        EXPECT_EQ(s.Filial.Nome, QString::fromUtf8(c.nome));
        EXPECT_EQ(s.Filial.CNPJ, QString::fromLatin1(c.cnpj));
        if (*c.database) {
            EXPECT_EQ(s.IP, TestDatabase::Servidor());
            EXPECT_EQ(s.Usuario, Root());
            EXPECT_EQ(s.Senha, Senha());
        } else {
            EXPECT_EQ(s, TServidor{});
        }
        if (c.log)
            EXPECT_EQ(LogLines(), QStringList{QStringLiteral("GetDatabaseServidor: %1|%2")
                                                  .arg(QString::fromLatin1(c.schema), TestDatabase::Servidor())
                                              + QString::fromUtf8(c.log)});
        else
            EXPECT_TRUE(LogText().isEmpty());
    }
}

TEST_F(ServerSearchDb, SchemaWithoutTheTablesLogsTheStructureMarker)
{
    for (const char* schema : {"loja_sem_filial", "loja_sem_identificacao"}) {
        SCOPED_TRACE(schema);
        QFile::remove(FTemp.path() + QStringLiteral("/Log.txt"));
        const TServidor s =
            ServerService::GetDatabaseServidor(TestDatabase::Servidor(), QString::fromLatin1(schema), Root(), Senha());
        EXPECT_EQ(s, TServidor{});
        const QStringList lines = LogLines();
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines.at(0), QStringLiteral("GetDatabaseServidor: %1|%2|%3")
                                   .arg(QString::fromLatin1(schema), TestDatabase::Servidor(), Root()));
        EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("ERROR=ESTRUTURA|MESSAGE=Table '"))) << lines.at(1).toStdString();
        EXPECT_TRUE(lines.at(1).contains(QStringLiteral("doesn't exist")));
    }
}

TEST_F(ServerSearchDb, SchemaRefusedToTheUserIsLoggedAsAnError)
{
    const TServidor s = ServerService::GetDatabaseServidor(TestDatabase::Servidor(), QStringLiteral("loja_desativada"),
                                                           QStringLiteral("instalador"), QStringLiteral("Instala#2024"));
    EXPECT_EQ(s, TServidor{});
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0), QStringLiteral("GetDatabaseServidor: loja_desativada|%1|instalador").arg(TestDatabase::Servidor()));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("ERROR=EMySqlException|MESSAGE=Access denied"))) << lines.at(1).toStdString();
    EXPECT_FALSE(LogText().contains(QStringLiteral("Instala#2024")));
}

TEST_F(ServerSearchDb, CnpjIsPaddedToFourteenButNeverCut)
{
    auto copy = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));
    auto conn = copy->Connect();
    struct Case {
        const char* stored;
        const char* read;
    };
    for (const Case c : {Case{"1", "00000000000001"}, Case{"12345678901234", "12345678901234"},
                         Case{"11.222.333/0001-81", "11.222.333/0001-81"}}) {
        SCOPED_TRACE(c.stored);
        TDatabase::ExecuteSql(*conn, QStringLiteral("UPDATE identificacao_servidor SET cnpj_servidor = :c"),
                              {QString::fromLatin1(c.stored)});
        const TServidor s = ServerService::GetDatabaseServidor(TestDatabase::Servidor(), copy->Name(), Root(), Senha());
        EXPECT_EQ(s.Filial.CNPJ, QString::fromLatin1(c.read));
    }
}

TEST(ServerQuery, ReadsTheFourColumnsOfTheJoinedTables)
{
    const QString query = ServerService::GetQuery();
    for (const char* part : {"identificacao_servidor.filial_id", "identificacao_servidor.cnpj_servidor",
                             "identificacao_servidor.tipo_servidor", "filial.psi_nomest", "INNER JOIN filial",
                             "filial.filial_id = identificacao_servidor.filial_id"})
        EXPECT_TRUE(query.contains(QString::fromLatin1(part))) << part;
    EXPECT_FALSE(query.contains(QStringLiteral("WHERE")));
    EXPECT_FALSE(query.contains(QStringLiteral("ORDER BY")));
}

// ---- One host ---------------------------------------------------------------------------------

TEST_F(ServerSearchDb, HostYieldsItsServersOfKnownKind)
{
    const TServidores servers =
        ServerService::Get(TestDatabase::Servidor(), Root(), Senha(), TCancelToken::Create());
    const TServidor* loja = Find(servers, QStringLiteral("loja_centro"));
    const TServidor* escritorio = Find(servers, QStringLiteral("escritorio_matriz"));
    ASSERT_NE(loja, nullptr);
    ASSERT_NE(escritorio, nullptr);
    EXPECT_EQ(loja->Tipo, TTipoServidor::tsLoja);
    EXPECT_EQ(escritorio->Tipo, TTipoServidor::tsEscritorio);
    EXPECT_NE(Find(servers, QStringLiteral("loja_desativada")), nullptr);
    for (const char* left : {"escritorio_filial2", "loja_tipo_minusculo", "loja_sem_linha", "loja_sem_filial",
                             "loja_sem_identificacao", "TEST", "atualizador"})
        EXPECT_EQ(Find(servers, QString::fromLatin1(left)), nullptr) << left;
    for (const TServidor& s : servers) {
        EXPECT_EQ(s.IP, TestDatabase::Servidor());
        EXPECT_EQ(s.Usuario, Root());
        EXPECT_EQ(s.Senha, Senha());
        EXPECT_NE(s.Tipo, TTipoServidor::tsIndefinido);
    }
    // The password is never written, whatever the trace holds.
    EXPECT_FALSE(LogText().isEmpty());
    EXPECT_FALSE(LogText().contains(Senha()));
}

TEST_F(ServerSearchDb, CancelledTokenExaminesNoSchema)
{
    auto token = TCancelToken::Create();
    token->Cancel();
    EXPECT_TRUE(ServerService::Get(TestDatabase::Servidor(), Root(), Senha(), token).isEmpty());
    EXPECT_FALSE(LogText().contains(QStringLiteral("GetDatabaseServidor")));
}

TEST_F(ServerSearchDb, ManualSearchOfLocalhostUsesTheWorkstationsAddress)
{
    // The workstation's address as the resolver gives it; the fixture's port rides along so
    // that the search reaches the fixture server.
    Fake().resolver[Fake().host] = QStringList{TestDatabase::Servidor()};
    const TServidores servers = ServerService::GetAllIp(QStringLiteral("LOCALHOST"), Root(), Senha());
    ASSERT_NE(Find(servers, QStringLiteral("loja_centro")), nullptr);
    for (const TServidor& s : servers)
        EXPECT_EQ(s.IP, TestDatabase::Servidor());
}

TEST_F(ServerSearchDb, ManualSearchWithRefusedCredentialsFindsNothing)
{
    EXPECT_TRUE(ServerService::GetAllIp(TestDatabase::Servidor(), Root(), QStringLiteral("errada")).isEmpty());
    const TServidores servers = ServerService::GetAllIp(TestDatabase::Servidor(), QStringLiteral("instalador"),
                                                        QStringLiteral("Instala#2024"));
    // This user may read the two schemas it was given, and nothing else.
    ASSERT_NE(Find(servers, QStringLiteral("loja_centro")), nullptr);
    ASSERT_NE(Find(servers, QStringLiteral("escritorio_matriz")), nullptr);
    EXPECT_EQ(Find(servers, QStringLiteral("loja_desativada")), nullptr);
    EXPECT_EQ(Find(servers, QStringLiteral("loja_centro"))->Usuario, QStringLiteral("instalador"));
}

// ---- The probe ----------------------------------------------------------------------------------

TEST_F(ServerSearchDb, ProbeAnswersTheAddressOnlyWhenItConnects)
{
    const QString host = TestDatabase::Servidor();
    EXPECT_EQ(ServerService::EstablishConnection(host, Root(), Senha()), host);
    EXPECT_EQ(ServerService::EstablishConnection(host, Root(), QStringLiteral("errada")), QString());
    // Nobody listens on that port.
    const servertest::ReservedPort closed("127.0.0.1");
    EXPECT_EQ(ServerService::EstablishConnection(closed.Host(), Root(), Senha()), QString());
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0), QStringLiteral("EstablishConnection: ") + host + QStringLiteral(" = True"));
    EXPECT_EQ(lines.at(1), QStringLiteral("EstablishConnection: ") + host + QStringLiteral(" = False"));
    EXPECT_TRUE(lines.at(2).endsWith(QStringLiteral(" = False")));
    EXPECT_FALSE(LogText().contains(Senha()));
}

TEST_F(ServerSearchDb, ProbeLinePadsShortAddressesToFifteen)
{
    // Nothing listens on port 3306 of this loopback address: refused at once.
    EXPECT_EQ(ServerService::EstablishConnection(QStringLiteral("127.0.0.9"), Root(), Senha()), QString());
    EXPECT_EQ(LogLines(), QStringList{QStringLiteral("EstablishConnection: 127.0.0.9       = False")});
}

// ---- Released package and validity -----------------------------------------------------------

TEST_F(ServerSearchDb, NewestReleasedPackage)
{
    EXPECT_EQ(ServerService::GetPacoteId(TestDatabase::Servidor(), Root(), Senha()), 2);
    auto conn = TestDatabase::Connect(QStringLiteral("atualizador"));
    EXPECT_EQ(ServerService::GetPacoteId(*conn), 2);
    EXPECT_THROW(ServerService::GetPacoteId(TestDatabase::Servidor(), Root(), QStringLiteral("errada")), EDatabaseError);
}

TEST_F(ServerSearchDb, PackageNumberIsZeroWithoutReleasedPackageOrTable)
{
    ScratchSchema schema;
    auto conn = schema.Connect();
    EXPECT_EQ(ServerService::GetPacoteId(*conn), 0);  // no table: the failure is swallowed
    TDatabase::ExecuteSql(*conn, QStringLiteral("CREATE TABLE pacote (pacote_id INT, apagado CHAR(1), liberado CHAR(1))"));
    TDatabase::ExecuteSql(*conn, QStringLiteral("INSERT INTO pacote VALUES (7, 'N', 'N'), (8, 'N', NULL)"));
    EXPECT_EQ(ServerService::GetPacoteId(*conn), 0);
    // A deleted package is not the newest released one: the installation would not install it.
    TDatabase::ExecuteSql(*conn, QStringLiteral("INSERT INTO pacote VALUES (5, 'N', 'S'), (3, 'N', 'S'), (9, 'S', 'S')"));
    EXPECT_EQ(ServerService::GetPacoteId(*conn), 5);
}

class ServerValidityDb : public ServerSearchDb {
protected:
    void SetUp() override
    {
        ServerSearchDb::SetUp();
        Messages::SetHook(FMessages);
    }
    void TearDown() override { Messages::SetHook(nullptr); }

    TServidor Server(const char* database) const
    {
        TServidor s;
        s.IP = TestDatabase::Servidor();
        s.Usuario = Root();
        s.Senha = Senha();
        s.Database = QString::fromLatin1(database);
        return s;
    }

    std::shared_ptr<RecordingMessages> FMessages = std::make_shared<RecordingMessages>();
};

TEST_F(ServerValidityDb, ServerWithPackageAndStructureIsValid)
{
    EXPECT_TRUE(ServerService::ServidorValido(Server("loja_centro")));
    EXPECT_TRUE(ServerService::ServidorValido(Server("escritorio_matriz")));
    EXPECT_TRUE(FMessages->Shown.isEmpty());
}

TEST_F(ServerValidityDb, IncompatibleVersionIsRefusedWithTheSecondWarning)
{
    EXPECT_FALSE(ServerService::ServidorValido(Server("loja_desativada")));
    EXPECT_EQ(FMessages->Shown,
              QStringList{QStringLiteral("Atenção: Versão do Sistema Vesk VOQ incompatível para execução do instalador de "
                                         "terminais. Para execução do instalador de terminais será necessária a "
                                         "atualização da versão.")});
}

TEST_F(ServerValidityDb, UnreachableServerRaises)
{
    TServidor s = Server("loja_centro");
    const servertest::ReservedPort closed("127.0.0.1");
    s.IP = closed.Host();
    EXPECT_THROW(ServerService::ServidorValido(s), EDatabaseError);
    s = Server("loja_sem_filial");  // reaches the version check, which lacks its table
    EXPECT_THROW(ServerService::ServidorValido(s), EDatabaseError);
    EXPECT_TRUE(FMessages->Shown.isEmpty());
}

TEST_F(ServerValidityDb, HostWithoutReleasedPackageIsRefusedWithTheFirstWarning)
{
    // A server of this test's own, whose update schema has no released package.
    const servertest::ReservedPort port("127.0.0.1");
    servertest::ThrowawayServer server(QStringLiteral("127.0.0.1"), port.Number());
    ASSERT_TRUE(server.Start()) << server.Error().toStdString();
    ASSERT_TRUE(server.Sql(QStringLiteral("UPDATE atualizador.pacote SET liberado = 'N'"))) << server.Error().toStdString();
    TServidor s = Server("loja_centro");
    s.IP = server.Host();
    EXPECT_EQ(ServerService::GetPacoteId(s.IP, s.Usuario, s.Senha), 0);
    EXPECT_FALSE(ServerService::ServidorValido(s));
    EXPECT_EQ(FMessages->Shown,
              QStringList{QStringLiteral("Atenção: Não foi possível recuperar o pacote de atualização ativo.\r\n"
                                         "Verifique as versões liberadas no servidor antes de prosseguir.")});
}

}  // namespace
