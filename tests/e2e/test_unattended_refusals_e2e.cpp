// Unattended runs that must not install: refused logins, servers that cannot be used, bad
// command lines and missing rights. Each ends with its exit code and message, and leaves the
// workstation and the server as they were.
#include "E2eSupport.h"

#include <QRegularExpression>

namespace {

using namespace e2e;

class UnattendedRefusal : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_TESTDB();
        FLoja = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));
    }

    // Nothing installed: no folder on any drive, nothing on the desktop, no journal entry, no
    // terminal or log row on the server.
    void ConferirNadaFeito(const Estacao& estacao) const
    {
        EXPECT_EQ(Arvore(estacao.Caminho(QStringLiteral("drives"))), QStringList{});
        EXPECT_EQ(estacao.Desktop(), QStringList{});
        EXPECT_EQ(estacao.Journal(), QStringList{});
        EXPECT_EQ(Contar(FLoja->Name(), QStringLiteral("SELECT COUNT(*) FROM identificacao_terminais")), 0);
        EXPECT_EQ(Contar(FLoja->Name(), QStringLiteral("SELECT COUNT(*) FROM dados_hardware")), 2);
        EXPECT_FALSE(TemTabelaLog(FLoja->Name()));
    }

    std::unique_ptr<ScratchSchema> FLoja;
};

TEST_F(UnattendedRefusal, RefusedOrUnusableRunsInstallNothing)
{
    const QString loja = FLoja->Name();
    const QString servidor = TestDatabase::Servidor();
    const QStringList usuario{QStringLiteral("--user"), QStringLiteral("1"), QStringLiteral("--password"), QStringLiteral("Gerente#2024")};
    struct Caso {
        const char* nome;
        QStringList argumentos;
        int codigo;
        QString mensagem;  // in standard error
    };
    const Caso casos[] = {
        {"wrong password", ArgsServidor(loja) + QStringList{QStringLiteral("--user"), QStringLiteral("1"), QStringLiteral("--password"), QStringLiteral("errada")},
         4, QStringLiteral("Usuário ou senha inválido(s).")},
        {"deleted user", ArgsServidor(loja) + QStringList{QStringLiteral("--user"), QStringLiteral("3"), QStringLiteral("--password"), QStringLiteral("pedro123")},
         4, QStringLiteral("Usuário ou senha inválido(s).")},
        {"wrong daily password", ArgsServidor(loja) + QStringList{QStringLiteral("--support-password"), QStringLiteral("0000000000")},
         4, QStringLiteral("Senha do dia inválida.")},
        {"server refused by the version check", ArgsServidor(QStringLiteral("loja_desativada")) + usuario, 3,
         QStringLiteral("O servidor selecionado não pode ser usado.")},
        {"schema not among the servers", ArgsServidor(QStringLiteral("nao_existe")) + usuario, 3,
         QStringLiteral("O banco de dados nao_existe não está entre os encontrados:")},
        {"nobody listening", QStringList{QStringLiteral("--unattended"), QStringLiteral("--server"), QStringLiteral("127.0.0.1:1")} + usuario, 3,
         // MariaDB Connector/C reports a refused TCP connection as 2002; it reads as the 2003 of
         // other clients.
         QStringLiteral("2003: Não foi possível conectar ao servidor com o host informado.")},
        {"server credentials refused",
         ArgsServidor(loja) + usuario + QStringList{QStringLiteral("--db-user"), QStringLiteral("root"), QStringLiteral("--db-password"), QStringLiteral("errada")},
         3, QStringLiteral("Ocorreu um erro durante a conexão ao servidor com as credenciais informadas.")},
        {"several servers and no --database", QStringList{QStringLiteral("--unattended"), QStringLiteral("--server"), servidor} + usuario, 2,
         QStringLiteral("Vários servidores encontrados; escolha um com --database:")},
        {"user code that is no number", ArgsServidor(loja) + QStringList{QStringLiteral("--user"), QStringLiteral("abc"), QStringLiteral("--password"), QStringLiteral("x")},
         2, QStringLiteral("Informe seu código de usuário e senha para continuar.")},
        {"drive that is a CD", ArgsServidor(loja) + usuario + QStringList{QStringLiteral("--drive"), QStringLiteral("D")}, 2,
         QStringLiteral("--drive: D: não é uma unidade fixa desta estação (unidades fixas: C:, E:).")},
        {"drive that is not there", ArgsServidor(loja) + usuario + QStringList{QStringLiteral("--drive"), QStringLiteral("Z:\\")}, 2,
         QStringLiteral("--drive: Z: não é uma unidade fixa desta estação")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Estacao estacao;
        const TResultado r = Executar(estacao, caso.argumentos);
        EXPECT_EQ(r.Codigo, caso.codigo) << Relato(r);
        EXPECT_TRUE(r.Erros.contains(caso.mensagem)) << Relato(r);
        ConferirNadaFeito(estacao);
    }
}

// The version check's warning is printed before the refusal.
TEST_F(UnattendedRefusal, InvalidServerPrintsTheCheckWarning)
{
    Estacao estacao;
    const TResultado r = Executar(estacao, ArgsServidor(QStringLiteral("loja_desativada")) +
                                               QStringList{QStringLiteral("--support-password"), QStringLiteral("1")});
    EXPECT_EQ(r.Codigo, 3) << Relato(r);
    EXPECT_TRUE(r.Saida.contains(QStringLiteral("Atenção: Versão do Sistema Vesk VOQ incompatível"))) << Relato(r);
    EXPECT_EQ(Contar(QStringLiteral("loja_desativada"), QStringLiteral("SELECT COUNT(*) FROM identificacao_terminais")), 0);
}

// Bad command lines are refused before anything is contacted: usage on standard error, code 2.
TEST_F(UnattendedRefusal, BadCommandLinesPrintUsage)
{
    const QStringList casos[] = {
        {QStringLiteral("--unattended"), QStringLiteral("--bogus")},
        {QStringLiteral("--unattended"), QStringLiteral("--user"), QStringLiteral("1"), QStringLiteral("--password"), QStringLiteral("x")},
        {QStringLiteral("--unattended"), QStringLiteral("--scan"), QStringLiteral("--server"), QStringLiteral("h"),
         QStringLiteral("--support-password"), QStringLiteral("1")},
        {QStringLiteral("--unattended"), QStringLiteral("--scan")},
        {QStringLiteral("--unattended"), QStringLiteral("--scan"), QStringLiteral("--user"), QStringLiteral("1")},
        {QStringLiteral("--unattended"), QStringLiteral("--scan"), QStringLiteral("--support-password"), QStringLiteral("1"),
         QStringLiteral("--drive"), QStringLiteral("CD")},
        {QStringLiteral("--unattended"), QStringLiteral("--list-servers")},
        {QStringLiteral("--list-servers"), QStringLiteral("--user"), QStringLiteral("1")},
        {QStringLiteral("--unattended"), QStringLiteral("--scan"), QStringLiteral("--support-password"), QStringLiteral("1"),
         QStringLiteral("solto")},
    };
    for (const QStringList& argumentos : casos) {
        SCOPED_TRACE(argumentos.join(QLatin1Char(' ')).toStdString());
        Estacao estacao;
        const TResultado r = Executar(estacao, argumentos);
        EXPECT_EQ(r.Codigo, 2) << Relato(r);
        EXPECT_TRUE(r.Erros.contains(QStringLiteral("Uso:\n"))) << Relato(r);
        EXPECT_EQ(r.Saida, QString());
    }
    Estacao estacao;
    const TResultado ajuda = Executar(estacao, {QStringLiteral("--help")});
    EXPECT_EQ(ajuda.Codigo, 0) << Relato(ajuda);
    for (const char* trecho : {"--unattended", "--list-servers", "INSTALADOR_PASSWORD", "INSTALADOR_DB_PASSWORD",
                               "INSTALADOR_SUPPORT_PASSWORD", "4 autenticação recusada"})
        EXPECT_TRUE(ajuda.Saida.contains(QString::fromUtf8(trecho))) << trecho;
}

// Windows folders the run cannot write to (here the system folder is one no user may write
// in) stop the run before anything is installed, with a message that says what to do.
TEST_F(UnattendedRefusal, MissingRightsFailBeforeInstalling)
{
    Estacao estacao;
    ASSERT_TRUE(QDir().mkpath(estacao.Caminho(QStringLiteral("Windows"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc"), estacao.Caminho(QStringLiteral("Windows/System32"))));
    const TResultado r = Executar(estacao, ArgsServidor(FLoja->Name()) +
                                               QStringList{QStringLiteral("--user"), QStringLiteral("2"),
                                                           QStringLiteral("--password"), QStringLiteral("caixa123")});
    EXPECT_EQ(r.Codigo, 5) << Relato(r);
    EXPECT_TRUE(r.Erros.contains(QStringLiteral("Execute o instalador como administrador"))) << Relato(r);
    EXPECT_FALSE(QFileInfo::exists(estacao.Caminho(QStringLiteral("drives/C/SistemaVOQ"))));
    EXPECT_EQ(estacao.Journal().filter(QStringLiteral("runas")), QStringList{});
    EXPECT_EQ(Contar(FLoja->Name(), QStringLiteral("SELECT COUNT(*) FROM identificacao_terminais")), 0);
}

}  // namespace
