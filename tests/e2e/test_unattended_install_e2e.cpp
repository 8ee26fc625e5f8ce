// Unattended installations that succeed, end to end: the built installer in its own process
// without a display, a fresh workstation sandbox, a scratch copy of the shop schema on the
// fixture server. Checked afterwards: the output, the --log file, the files of the terminal,
// the desktop, the journal of Windows-only actions and the server's rows.
#include "E2eSupport.h"
#include "InstalacaoE2eSupport.h"

#include "ULoginConfigSistemaHelper.h"

#include <QRegularExpression>

namespace {

using namespace e2e;

// Output to a pipe: the package's download is told at each tenth, never twice in one tenth,
// and ends once on the whole package (the fixture's 2,039 bytes).
void ConferirProgressoEmDecimos(const QStringList& linhas, const std::string& relato)
{
    static const QRegularExpression forma(
        QStringLiteral("^Baixando o pacote: (\\d+)% · [0-9,]+ (bytes|KB) de 2,0 KB · arquivo [1-7] de 7$"));
    int decimoAnterior = 0;
    int impressas = 0;
    int ultimo = -1;
    for (const QString& linha : linhas) {
        if (!linha.startsWith(QStringLiteral("Baixando o pacote: ")))
            continue;
        const QRegularExpressionMatch m = forma.match(linha);
        ASSERT_TRUE(m.hasMatch()) << linha.toStdString() << "\n" << relato;
        ultimo = m.captured(1).toInt();
        EXPECT_GT(ultimo / 10, decimoAnterior) << linha.toStdString() << "\n" << relato;
        decimoAnterior = ultimo / 10;
        ++impressas;
    }
    EXPECT_EQ(ultimo, 100) << relato;
    EXPECT_GE(impressas, 2) << relato;
    EXPECT_LE(impressas, 10) << relato;
}

class UnattendedInstall : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_TESTDB();
        FLoja = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));
    }
    std::unique_ptr<ScratchSchema> FLoja;
};

// A shop user by code and password, bcrypt-hashed and clear text on the server; the password
// from the command line, the environment and standard input.
TEST_F(UnattendedInstall, ShopUserInstallsTheWholeTerminal)
{
    struct Caso {
        const char* nome;
        QString codigo;
        QString nomeUsuario;
        QStringList senha;
        QMap<QString, QString> ambiente;
        QByteArray entrada;
    };
    const Caso casos[] = {
        {"bcrypt password on the command line", QStringLiteral("1"), QStringLiteral("Maria Gerente"),
         {QStringLiteral("--password"), QStringLiteral("Gerente#2024")}, {}, {}},
        {"clear-text password from the environment", QStringLiteral("2"), QStringLiteral("João Caixa"),
         {}, {{QStringLiteral("INSTALADOR_PASSWORD"), QStringLiteral("caixa123")}}, {}},
        {"password from standard input", QStringLiteral("1"), QStringLiteral("Maria Gerente"),
         {QStringLiteral("--password"), QStringLiteral("-")}, {}, QByteArray("Gerente#2024\n")},
        // The server's password is read first; the built-in user name goes with it.
        {"server and user passwords from standard input", QStringLiteral("2"), QStringLiteral("João Caixa"),
         {QStringLiteral("--db-password"), QStringLiteral("-"), QStringLiteral("--password"), QStringLiteral("-")}, {},
         TestDatabase::RootPassword().toUtf8() + "\ncaixa123\n"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        FLoja = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));
        Estacao estacao;
        const QString log = estacao.Caminho(QStringLiteral("instalacao.log"));
        const TResultado r = Executar(estacao,
                                      ArgsServidor(FLoja->Name()) + QStringList{QStringLiteral("--user"), caso.codigo,
                                                                                 QStringLiteral("--log"), log} +
                                          caso.senha,
                                      caso.ambiente, caso.entrada);
        ASSERT_EQ(r.Codigo, 0) << Relato(r);
        EXPECT_EQ(r.Erros, QString()) << Relato(r);
        const QStringList linhas = r.Saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& esperada :
             {QStringLiteral("Usuário responsável pela instalação: %1 - %2").arg(caso.codigo, caso.nomeUsuario),
              // The workstation's own name for the folder, not the sandbox's.
              QStringLiteral("Local da instalação: C:\\SistemaVOQ\\"),
              QStringLiteral("Criando diretórios..."), QStringLiteral("Copiando arquivos do sistema..."),
              QStringLiteral("Registrando DLLs..."), QStringLiteral("Criando atalhos..."),
              QStringLiteral("Terminal do tipo: Caixa, Balcão, Retaguarda")})
            EXPECT_TRUE(linhas.contains(esperada)) << esperada.toStdString() << "\n" << Relato(r);
        ConferirProgressoEmDecimos(linhas, Relato(r));
        for (const QString& segredo : {QStringLiteral("Gerente#2024"), QStringLiteral("caixa123"), TestDatabase::RootPassword()})
            EXPECT_FALSE(r.Saida.contains(segredo) || Arquivo(log).contains(segredo)) << "no password is printed";

        // The log holds the same lines, each after a time stamp.
        const QStringList registradas = Arquivo(log).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(registradas.size(), linhas.size());
        static const QRegularExpression carimbo(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3} (.*)$"));
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            const QRegularExpressionMatch m = carimbo.match(registradas.at(i));
            ASSERT_TRUE(m.hasMatch()) << registradas.at(i).toStdString();
            EXPECT_EQ(m.captured(1), linhas.at(i));
        }
        ConferirInstalacao(estacao, QStringLiteral("C"), FLoja->Param(), caso.codigo.toInt(), caso.nomeUsuario);
    }
}

// A member of the vendor's team with the daily password of the shop's CNPJ on the server's
// date, on the second fixed drive.
TEST_F(UnattendedInstall, SupportPasswordInstallsOnTheNamedDrive)
{
    const auto diaDoServidor = [] {
        return TDatabase::GetValue(*TestDatabase::Connect(), QStringLiteral("SELECT CURRENT_DATE")).toDate();
    };
    Estacao estacao;
    TResultado r;
    // The installer reads the server's date itself. Should midnight fall between this test's
    // look and the installer's, the code is refused (nothing installed), and the run is made
    // once more with the new day's code.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        const QDate dia = diaDoServidor();
        const QString senha =
            TLoginConfigSistemaHelper::GetSenhaDoDia(QStringLiteral("00345678000190"), QDateTime(dia, QTime(0, 0)), true);
        r = Executar(estacao, ArgsServidor(FLoja->Name()) + QStringList{QStringLiteral("--drive"), QStringLiteral("e:")},
                     {{QStringLiteral("INSTALADOR_SUPPORT_PASSWORD"), senha}});
        if (r.Codigo != 4 || diaDoServidor() == dia)
            break;
    }
    ASSERT_EQ(r.Codigo, 0) << Relato(r);
    EXPECT_TRUE(r.Saida.contains(QStringLiteral("Senha do dia aceita.\n"))) << Relato(r);
    EXPECT_TRUE(r.Saida.contains(QStringLiteral("Usuário responsável pela instalação: 0 - \n"))) << Relato(r);
    EXPECT_TRUE(r.Saida.contains(QStringLiteral("\nLocal da instalação: E:\\SistemaVOQ\\\n"))) << Relato(r);
    EXPECT_FALSE(QFileInfo::exists(estacao.Caminho(QStringLiteral("drives/C/SistemaVOQ"))));
    ConferirInstalacao(estacao, QStringLiteral("E"), FLoja->Param(), 0, QString());
}

// A failure during the set-up is printed as it happens and ends with exit code 1; the rest of
// the terminal is still built, but the hardware table keeps its rows.
TEST_F(UnattendedInstall, FailureDuringSetUpEndsWithCodeOne)
{
    Estacao estacao;
    // A folder where the video shortcut must go: the shortcut cannot be written.
    ASSERT_TRUE(QDir().mkpath(estacao.Caminho(QStringLiteral("Desktop/Vesk Farma Voq - YouTube.URL"))));
    const TResultado r = Executar(estacao, ArgsServidor(FLoja->Name()) + QStringList{QStringLiteral("--user"), QStringLiteral("2")},
                                  {{QStringLiteral("INSTALADOR_PASSWORD"), QStringLiteral("caixa123")}});
    ASSERT_EQ(r.Codigo, 1) << Relato(r);
    EXPECT_TRUE(r.Saida.contains(QStringLiteral("\nFalha: "))) << Relato(r);
    EXPECT_TRUE(r.Saida.contains(QStringLiteral("\n  Artigo: http"))) << Relato(r);
    EXPECT_TRUE(r.Saida.contains(QStringLiteral("Problemas ao instalar o terminal, veja os detalhes.\n"))) << Relato(r);
    EXPECT_FALSE(r.Saida.contains(QStringLiteral("Caixa pré-instalado com sucesso"))) << Relato(r);
    EXPECT_TRUE(QFile::exists(estacao.Caminho(QStringLiteral("drives/C/SistemaVOQ/SistemaVOQ_ret/Vendas.exe"))));
    EXPECT_EQ(Contar(FLoja->Name(), QStringLiteral("SELECT COUNT(*) FROM dados_hardware")), 2);
    EXPECT_EQ(Contar(FLoja->Name(), QStringLiteral("SELECT COUNT(*) FROM instalador_terminal_log")), 1);
}

}  // namespace
