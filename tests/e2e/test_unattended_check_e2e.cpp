// "--check" end to end: the built installer compares the terminal's "version.upd" with the
// newest released package of the fixture server (version 250) and answers with its exit code,
// changing nothing on the workstation or on the server.
#include "E2eSupport.h"

#include "UIniFile.h"

namespace {

using namespace e2e;

const QString KVersaoServidor = QStringLiteral("250");

class UnattendedCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_TESTDB();
        FLoja = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));
    }

    QStringList Args(const QStringList& extra = {}) const
    {
        return QStringList{QStringLiteral("--check"), QStringLiteral("--server"), TestDatabase::Servidor(),
                           QStringLiteral("--database"), FLoja->Name()} +
               extra;
    }

    static QString ArquivoVersao(const Estacao& estacao, const QString& drive = QStringLiteral("C"))
    {
        return estacao.Caminho(QStringLiteral("drives/%1/SistemaVOQ/SistemaVOQ_ret/version.upd").arg(drive));
    }

    static void GravarVersao(const QString& arquivo, const QString& conteudo)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(arquivo).path()));
        QFile file(arquivo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(conteudo.toUtf8());
    }

    std::unique_ptr<ScratchSchema> FLoja;
};

// Each terminal state against the server's 250. The versions are compared as numbers: 99 is
// older and 1000 newer, though text would order them the other way round.
TEST_F(UnattendedCheck, ComparesTheTerminalWithTheServerAndChangesNothing)
{
    struct Caso {
        const char* nome;
        const char* versionUpd;  // nullptr: no terminal
        int codigo;
        QString terminal;   // the terminal's line, after "Versão do terminal: "
        QString conclusao;
    };
    const Caso casos[] = {
        {"no terminal", nullptr, 6, QStringLiteral("nenhuma ("), QStringLiteral("O terminal não está instalado: instalação pendente.")},
        {"same version", "[Pacote]\r\nVersao=250\r\nData Atualizacao=01/02/2026 10:00:00\r\n", 0, QStringLiteral("250 ("),
         QStringLiteral("O terminal está atualizado.")},
        {"same version written with a leading zero", "[Pacote]\r\nVersao=0250\r\n", 0, QStringLiteral("0250 ("),
         QStringLiteral("O terminal está atualizado.")},
        {"older (text order would say newer)", "[Pacote]\r\nVersao=99\r\n", 6, QStringLiteral("99 ("),
         QStringLiteral("O terminal é mais antigo que o servidor: instalação pendente.")},
        {"newer (text order would say older)", "[Pacote]\r\nVersao=1000\r\n", 0, QStringLiteral("1000 ("),
         QStringLiteral("O terminal é mais novo que o servidor: nada a instalar.")},
        {"unreadable version", "[Pacote]\r\nVersao=2.5 beta\r\n", 6, QStringLiteral("ilegível (\"2.5 beta\" em "),
         QStringLiteral("A versão do terminal não pode ser lida: instalação pendente.")},
        {"no version key", "[Pacote]\r\nData Atualizacao=01/02/2026\r\n", 6, QStringLiteral("ilegível (\"\" em "),
         QStringLiteral("A versão do terminal não pode ser lida: instalação pendente.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Estacao estacao;
        if (caso.versionUpd)
            GravarVersao(ArquivoVersao(estacao), QString::fromUtf8(caso.versionUpd));
        const QStringList antes = Arvore(estacao.Raiz());
        const QByteArray conteudo = Arquivo(ArquivoVersao(estacao)).toUtf8();

        const TResultado r = Executar(estacao, Args());
        EXPECT_EQ(r.Codigo, caso.codigo) << Relato(r);
        EXPECT_EQ(r.Erros, QString()) << Relato(r);
        // The search's progress, then the chosen server and the three lines of the check.
        QStringList linhas = r.Saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GE(linhas.size(), 4) << Relato(r);
        linhas = linhas.mid(linhas.size() - 4);
        EXPECT_TRUE(linhas.at(0).startsWith(QStringLiteral("Servidor selecionado: 127.0.0.1:"))) << Relato(r);
        EXPECT_TRUE(linhas.at(1).startsWith(QStringLiteral("Versão do terminal: ") + caso.terminal)) << Relato(r);
        EXPECT_TRUE(linhas.at(1).contains(QStringLiteral("C:\\SistemaVOQ\\SistemaVOQ_ret\\version.upd"))) << Relato(r);
        EXPECT_EQ(linhas.at(2), QStringLiteral("Versão do servidor: ") + KVersaoServidor);
        EXPECT_EQ(linhas.at(3), caso.conclusao);

        // The sandbox itself makes its empty journal when the program starts.
        QStringList depois = Arvore(estacao.Raiz());
        depois.removeOne(QStringLiteral("journal.log"));
        EXPECT_EQ(depois, antes) << "the check writes nothing on the workstation";
        EXPECT_EQ(estacao.Journal(), QStringList{});
        EXPECT_EQ(Arquivo(ArquivoVersao(estacao)).toUtf8(), conteudo);
        EXPECT_FALSE(TemTabelaLog(FLoja->Name()));
        EXPECT_EQ(Contar(FLoja->Name(), QStringLiteral("SELECT COUNT(*) FROM identificacao_terminais")), 0);
    }
}

// What an installation writes is what the check reads: installed, the terminal is current; the
// check looks on the drive it is given, as the installation does.
TEST_F(UnattendedCheck, AnInstalledTerminalIsCurrentOnItsDrive)
{
    Estacao estacao;
    const QMap<QString, QString> senha{{QStringLiteral("INSTALADOR_PASSWORD"), QStringLiteral("caixa123")}};
    const TResultado instalacao = Executar(
        estacao, ArgsServidor(FLoja->Name()) + QStringList{QStringLiteral("--user"), QStringLiteral("2"), QStringLiteral("--drive"),
                                                           QStringLiteral("E")},
        senha);
    ASSERT_EQ(instalacao.Codigo, 0) << Relato(instalacao);
    EXPECT_EQ(TIniFile(ArquivoVersao(estacao, QStringLiteral("E"))).ReadString(QStringLiteral("Pacote"), QStringLiteral("Versao"), {}),
              KVersaoServidor);

    // The user's password in the environment is not the check's business, and does no harm.
    const TResultado naE = Executar(estacao, Args({QStringLiteral("--drive"), QStringLiteral("e:")}), senha);
    EXPECT_EQ(naE.Codigo, 0) << Relato(naE);
    EXPECT_TRUE(naE.Saida.contains(QStringLiteral("Versão do terminal: 250 ("))) << Relato(naE);
    EXPECT_TRUE(naE.Saida.contains(QStringLiteral("O terminal está atualizado.\n"))) << Relato(naE);

    const TResultado naC = Executar(estacao, Args());
    EXPECT_EQ(naC.Codigo, 6) << Relato(naC);
    EXPECT_TRUE(naC.Saida.contains(QStringLiteral("Versão do terminal: nenhuma ("))) << Relato(naC);
}

// The server's account from the command line's --db-user and the environment's password, as a
// fleet tool passes it: the password never shows in the output or the log.
TEST_F(UnattendedCheck, ServerPasswordFromTheEnvironment)
{
    const auto conta = ScratchUser::ForInstallation(FLoja->Name());
    Estacao estacao;
    const QString log = estacao.Caminho(QStringLiteral("check.log"));
    const TResultado r =
        Executar(estacao, Args({QStringLiteral("--db-user"), conta->Name(), QStringLiteral("--log"), log}),
                 {{QStringLiteral("INSTALADOR_DB_PASSWORD"), conta->Password()}});
    EXPECT_EQ(r.Codigo, 6) << Relato(r);
    EXPECT_TRUE(r.Saida.contains(QStringLiteral("Versão do servidor: 250\n"))) << Relato(r);
    EXPECT_TRUE(Arquivo(log).contains(QStringLiteral("Versão do servidor: 250\n")));
    EXPECT_FALSE(r.Saida.contains(conta->Password()) || r.Erros.contains(conta->Password()) ||
                 Arquivo(log).contains(conta->Password()));
}

// A server that cannot be reached or used is code 3; a command line the check cannot use is
// code 2, refused before anything is contacted.
TEST_F(UnattendedCheck, ServerErrorsAndBadCommandLines)
{
    struct Caso {
        const char* nome;
        QStringList argumentos;
        int codigo;
        QString mensagem;  // in standard error
    };
    const QStringList check{QStringLiteral("--check")};
    const Caso casos[] = {
        {"nobody listening", check + QStringList{QStringLiteral("--server"), QStringLiteral("127.0.0.1:1")}, 3,
         QStringLiteral("2003: Não foi possível conectar ao servidor com o host informado.")},
        {"server credentials refused",
         Args({QStringLiteral("--db-user"), QStringLiteral("root"), QStringLiteral("--db-password"), QStringLiteral("errada")}), 3,
         QStringLiteral("Ocorreu um erro durante a conexão ao servidor com as credenciais informadas.")},
        {"server refused by the version check",
         check + QStringList{QStringLiteral("--server"), TestDatabase::Servidor(), QStringLiteral("--database"),
                             QStringLiteral("loja_desativada")},
         3, QStringLiteral("O servidor selecionado não pode ser usado.")},
        {"check and install at once", Args({QStringLiteral("--unattended"), QStringLiteral("--support-password"), QStringLiteral("1")}), 2,
         QStringLiteral("Use --unattended, --check ou --list-servers (um deles).")},
        {"check and list at once", Args({QStringLiteral("--list-servers")}), 2,
         QStringLiteral("Use --unattended, --check ou --list-servers (um deles).")},
        {"no server named", check, 2, QStringLiteral("Informe --server HOST[:PORT] ou --scan (um dos dois).")},
        {"a user to log in", Args({QStringLiteral("--user"), QStringLiteral("1")}), 2,
         QStringLiteral("--user não se aplica a --check.")},
        {"a support password", Args({QStringLiteral("--support-password"), QStringLiteral("1")}), 2,
         QStringLiteral("--support-password não se aplica a --check.")},
        {"json", Args({QStringLiteral("--json")}), 2, QStringLiteral("--json não se aplica a --check.")},
        {"a drive that is no letter", Args({QStringLiteral("--drive"), QStringLiteral("CD")}), 2,
         QStringLiteral("--drive: informe a letra de uma unidade")},
        {"a drive that is a CD", Args({QStringLiteral("--drive"), QStringLiteral("D")}), 2,
         QStringLiteral("--drive: D: não é uma unidade fixa desta estação (unidades fixas: C:, E:).")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Estacao estacao;
        const TResultado r = Executar(estacao, caso.argumentos);
        EXPECT_EQ(r.Codigo, caso.codigo) << Relato(r);
        EXPECT_TRUE(r.Erros.contains(caso.mensagem)) << Relato(r);
        // The usage text follows a command line refused as such, not an error found on the way.
        EXPECT_EQ(r.Erros.contains(QStringLiteral("Uso:\n")), caso.codigo == 2 && !caso.mensagem.startsWith(QStringLiteral("--drive: D:")))
            << Relato(r);
        EXPECT_EQ(Arvore(estacao.Caminho(QStringLiteral("drives"))), QStringList{});
    }
}

}  // namespace
