// The built installer against hosts that ask for the password in clear or wrapped in an RSA
// key of their own: the automatic search of --list-servers with the built-in credentials, and
// a named host with the built-in credentials (--list-servers) and with typed ones (the
// unattended install). No host learns a password, and each run ends as for any server the
// installer cannot log in to.
#include "E2eSupport.h"

#include "Database.Client.h"
#include "FakeMysqlServer.h"

#include <vector>

namespace {

using namespace e2e;
using Method = FakeMysqlServer::Method;

void ConferirNadaEntregue(FakeMysqlServer& host, int conexoes)
{
    const FakeMysqlServer::TRecord registro = host.Record();
    EXPECT_EQ(registro.Connections, conexoes);
    EXPECT_EQ(registro.Learnt, QStringList{});
    const std::vector<QByteArray> nada(static_cast<size_t>(conexoes));
    EXPECT_EQ(registro.AfterSwitch, QList<QByteArray>(nada.begin(), nada.end())) << "nothing at all after the host's request";
    EXPECT_EQ(registro.TlsRequests, 0);
}

TEST(RogueHost, NoPasswordReachesAHostThatAsksForIt)
{
    REQUIRE_TESTDB();
    // The workstation is 127.78.N.1/30, so the scan list is 127.78.N.1 and 127.78.N.2, and a
    // host answers on the second at the MySQL port. N comes from the build folder's fixture
    // port, so that builds testing at once do not meet on one address.
    const QString rede = QStringLiteral("127.78.%1.").arg(TestDatabase::Port() % 250 + 1);
    // As the window shows it, less the carriage returns a console does without.
    const QString erroDeConexao =
        QStringLiteral("Ocorreu um erro durante a conexão ao servidor com as credenciais informadas.\n\nMotivo: ")
        + TDatabaseClient::RefusedMethodMessage();
    for (const Method metodo : {Method::ClearText, Method::Sha256, Method::CachingSha2}) {
        SCOPED_TRACE(FakeMysqlServer::Name(metodo));
        FakeMysqlServer pesquisado(metodo, (rede + QLatin1Char('2')).toLatin1(), 3306);
        FakeMysqlServer informado(metodo, "127.0.0.24");
        ASSERT_TRUE(pesquisado.Listening() && informado.Listening());
        Estacao estacao((rede + QLatin1Char('1')).toLatin1(), "255.255.255.252");

        const struct {
            const char* nome;
            QStringList argumentos;
            QMap<QString, QString> ambiente;
            QString mensagem;  // in standard error
        } casos[] = {
            {"automatic search", {QStringLiteral("--list-servers")}, {}, QStringLiteral("Nenhum servidor encontrado.")},
            {"named host, built-in credentials",
             {QStringLiteral("--list-servers"), QStringLiteral("--server"), informado.Host()},
             {},
             erroDeConexao},
            {"unattended install, typed credentials",
             {QStringLiteral("--unattended"), QStringLiteral("--server"), informado.Host(), QStringLiteral("--database"),
              QStringLiteral("loja_centro"), QStringLiteral("--user"), QStringLiteral("2"), QStringLiteral("--db-user"),
              QStringLiteral("root"), QStringLiteral("--db-password"), QStringLiteral("Digitada#2024")},
             {{QStringLiteral("INSTALADOR_PASSWORD"), QStringLiteral("caixa123")}},
             erroDeConexao},
        };
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.nome);
            const TResultado r = Executar(estacao, caso.argumentos, caso.ambiente);
            EXPECT_EQ(r.Codigo, 3) << Relato(r);
            EXPECT_TRUE(r.Erros.contains(caso.mensagem)) << Relato(r);
        }
        ConferirNadaEntregue(pesquisado, 1);
        ConferirNadaEntregue(informado, 2);
        EXPECT_EQ(Arvore(estacao.Caminho(QStringLiteral("drives"))), QStringList{});
    }
}

}  // namespace
