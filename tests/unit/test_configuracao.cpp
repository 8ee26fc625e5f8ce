// The command-line tags, read from the raw command line that the platform hands over.
#include "FakeCommandLineTest.h"
#include "QtPrinters.h"
#include "Helper.Configuracao.h"

#include "BuildSettings.h"
#include "UCrypt.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

const QString kProgram = QStringLiteral("\"C:\\Instalador\\instalador.exe\"");

using ConfiguracaoTest = FakeCommandLineTest;

struct TagCase {
    const char* arguments;  // after the quoted program path
    bool logger;
    bool noNetworkIPRange;
    const char* usuario;
    const char* desktop;
};

TEST_F(ConfiguracaoTest, TagsOnTheCommandLine)
{
    const TagCase cases[] = {
        {"", false, false, "root", ""},
        {" <Log>", true, false, "root", ""},
        {" <LOG>", true, false, "root", ""},
        {" <log></log>", true, false, "root", ""},
        {"<Log>", true, false, "root", ""},
        {" <Log/>", false, false, "root", ""},
        {" Log", false, false, "root", ""},
        {" </Log>", false, false, "root", ""},
        {" < Log >", false, false, "root", ""},
        {" <nonetworkiprange>", false, true, "root", ""},
        {" <NoNetworkIPRange><Log>", true, true, "root", ""},
        {" <NoNetworkIPRange/>", false, false, "root", ""},
        {" <DatabaseUsuario>caixa</DatabaseUsuario>", false, false, "caixa", ""},
        {" <databaseusuario>caixa</DATABASEUSUARIO>", false, false, "caixa", ""},
        {" <DATABASEusuario>caixa</DatabaseUSUARIO>", false, false, "caixa", ""},
        {" <DatabaseUsuario></DatabaseUsuario>", false, false, "", ""},
        {" <DatabaseUsuario> gerente </DatabaseUsuario>", false, false, " gerente ", ""},
        {" <DatabaseUsuario>linha1\r\nlinha2</DatabaseUsuario>", false, false, "linha1\r\nlinha2", ""},
        {" <DatabaseUsuario>primeiro</DatabaseUsuario><DatabaseUsuario>segundo</DatabaseUsuario>", false, false,
         "primeiro", ""},
        {" <DatabaseUsuario>sem fim", false, false, "root", ""},
        {" <DatabaseUsuario/>", false, false, "root", ""},
        {" <DesktopUsuario>C:\\Users\\caixa\\Desktop\\</DesktopUsuario><Log>", true, false, "root",
         "C:\\Users\\caixa\\Desktop\\"},
        {" <Log><DesktopUsuario>D:\\Área de Trabalho</desktopusuario><DatabaseUsuario>voq</DatabaseUsuario>", true,
         false, "voq", "D:\\Área de Trabalho"},
    };
    for (const TagCase& c : cases) {
        const QString arguments = QString::fromUtf8(c.arguments);
        SCOPED_TRACE(arguments.toStdString());
        Start(kProgram + arguments);
        EXPECT_EQ(TConfiguracao::Logger(), c.logger);
        EXPECT_EQ(TConfiguracao::NoNetworkIPRange(), c.noNetworkIPRange);
        EXPECT_EQ(TConfiguracao::DatabaseUsuario(), QString::fromUtf8(c.usuario));
        EXPECT_EQ(TConfiguracao::DesktopUsuario(), QString::fromUtf8(c.desktop));
    }
}

TEST_F(ConfiguracaoTest, GetResultStringParamGivesTheDefaultOnlyWithoutATag)
{
    Start(kProgram + QStringLiteral(" <Filial>12</Filial><Vazio></Vazio>"));
    EXPECT_EQ(TConfiguracao::GetResultStringParam(QStringLiteral("filial"), QStringLiteral("x")), QStringLiteral("12"));
    EXPECT_EQ(TConfiguracao::GetResultStringParam(QStringLiteral("Vazio"), QStringLiteral("x")), QString());
    EXPECT_EQ(TConfiguracao::GetResultStringParam(QStringLiteral("Outro"), QStringLiteral("x")), QStringLiteral("x"));
}

TEST_F(ConfiguracaoTest, DatabaseSenhaDeciphersTheTagOrFallsBackToTheBuiltInPassword)
{
    const QString key = QString::fromUtf8(build_settings::kPasswordKey);
    const QString plain = QString::fromUtf8(build_settings::kDbPasswordPlain);
    const QString cipher = Crypt(QStringLiteral("E"), QStringLiteral("Senha#2024"), key, 77);

    struct Case {
        QString arguments;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral(" <DatabaseSenha>") + cipher + QStringLiteral("</DatabaseSenha>"), QStringLiteral("Senha#2024")},
        {QStringLiteral(" <databasesenha>") + cipher.toLower() + QStringLiteral("</DATABASESENHA>"),
         QStringLiteral("Senha#2024")},
        {QStringLiteral(" <DatabaseSenha>nao-e-hexadecimal</DatabaseSenha>"), plain},
        {QStringLiteral(" <DatabaseSenha>Z</DatabaseSenha>"), plain},
        {QStringLiteral(" <DatabaseSenha></DatabaseSenha>"), plain},
        // No tag: the built-in enciphered password, which must decipher to the plain one.
        {QString(), plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.toStdString());
        Start(kProgram + c.arguments);
        EXPECT_EQ(TConfiguracao::DatabaseSenha(), c.expected);
    }
}

TEST_F(ConfiguracaoTest, AllParametersLeavesOutTheQuotedProgramPath)
{
    struct Case {
        QString commandLine;
        QString expected;
    };
    const Case cases[] = {
        {kProgram, QString()},
        {kProgram + QStringLiteral(" "), QString()},
        {kProgram + QStringLiteral(" <Log><DatabaseUsuario>a</DatabaseUsuario>"),
         QStringLiteral("<Log><DatabaseUsuario>a</DatabaseUsuario>")},
        {QStringLiteral("\"c:\\INSTALADOR\\Instalador.EXE\" <Log>"), QStringLiteral("<Log>")},
        {kProgram + QStringLiteral(" <Log>\t\r\n"), QStringLiteral("<Log>")},
        {QStringLiteral("C:\\Instalador\\instalador.exe <Log>"), QStringLiteral("C:\\Instalador\\instalador.exe <Log>")},
        {kProgram + QStringLiteral(" <Log> ") + kProgram, QStringLiteral("<Log>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine.toStdString());
        Start(c.commandLine);
        EXPECT_EQ(TConfiguracao::AllParameters(), c.expected);
    }
}

TEST_F(ConfiguracaoTest, TheCommandLineIsReadOnceUntilTheCacheIsReset)
{
    FakePlatform& fake = Start(kProgram + QStringLiteral(" <Log>"));
    EXPECT_TRUE(TConfiguracao::Logger());
    fake.commandLine = kProgram;
    EXPECT_TRUE(TConfiguracao::Logger()) << "cached";
    EXPECT_EQ(TConfiguracao::GetParamStringLine(), kProgram + QStringLiteral(" <Log>"));
    TConfiguracao::ResetCache();
    EXPECT_FALSE(TConfiguracao::Logger());
}

TEST_F(ConfiguracaoTest, ConcurrentFirstReadsSeeTheSameText)
{
    Start(kProgram + QStringLiteral(" <DatabaseUsuario>caixa</DatabaseUsuario>"));
    std::vector<std::thread> readers;
    std::vector<QString> results(8);
    for (std::size_t i = 0; i < results.size(); ++i)
        readers.emplace_back([&results, i] { results[i] = TConfiguracao::DatabaseUsuario(); });
    for (auto& reader : readers)
        reader.join();
    for (const QString& result : results)
        EXPECT_EQ(result, QStringLiteral("caixa"));
}

}  // namespace
