// The start-up decision and the elevated relaunch.
#include "FakeCommandLineTest.h"
#include "QtPrinters.h"
#include "Helper.Configuracao.h"
#include "Helper.Inicializacao.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using InicializacaoTest = FakeCommandLineTest;

const QString kQuotedProgram = QStringLiteral("\"C:\\Instalador\\instalador.exe\"");
const QString kProgram = QStringLiteral("C:\\Instalador\\instalador.exe");

TEST_F(InicializacaoTest, StartedByHandRelaunchesWithOnlyTheDesktopTag)
{
    FakePlatform& fake = Start(kQuotedProgram);
    ASSERT_FALSE(DeveIniciarAplicacao());
    IniciarAplicacaoComTratamentoAreaTrabalhoUsuarioNaoAdministrador();

    // The desktop folder ends with this system's delimiter (GetDesktopPath).
    const QString tag = QStringLiteral("<DesktopUsuario>/home/caixa/Desktop") + QDir::separator()
                        + QStringLiteral("</DesktopUsuario>");
    EXPECT_EQ(Inicializacao::DesktopUsuario, tag);
    EXPECT_EQ(Inicializacao::Parameters, tag);
    EXPECT_EQ(fake.actions, QStringList{QStringLiteral("runas ") + kProgram + QLatin1Char(' ') + tag});
}

TEST_F(InicializacaoTest, RelaunchKeepsTheOtherTagsAndAddsTheDesktopWithoutSeparator)
{
    FakePlatform& fake = Start(kQuotedProgram + QStringLiteral(" <Log><NoNetworkIPRange>"),
                               QStringLiteral("C:\\Users\\caixa\\Desktop\\"));
    fake.elevationAccepted = false;  // a declined prompt changes nothing here
    IniciarAplicacaoComTratamentoAreaTrabalhoUsuarioNaoAdministrador();
    EXPECT_EQ(Inicializacao::Parameters,
              QStringLiteral("<Log><NoNetworkIPRange><DesktopUsuario>C:\\Users\\caixa\\Desktop\\</DesktopUsuario>"));
    EXPECT_EQ(fake.actions.size(), 1);
}

TEST_F(InicializacaoTest, ADesktopTagAlreadyOnTheLineIsReplacedNotRepeated)
{
    const QString desktop = QStringLiteral("<DesktopUsuario>C:\\Users\\caixa\\Desktop\\</DesktopUsuario>");
    struct Case {
        const char* name;
        QString tags;
    };
    const Case cases[] = {
        {"empty tag", QStringLiteral(" <Log><DesktopUsuario></DesktopUsuario>")},
        {"other letter case", QStringLiteral(" <Log><desktopusuario></DESKTOPUSUARIO>")},
        {"two empty tags", QStringLiteral(" <DesktopUsuario></DesktopUsuario><Log><DesktopUsuario></DesktopUsuario>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform& fake = Start(kQuotedProgram + c.tags, QStringLiteral("C:\\Users\\caixa\\Desktop\\"));
        ASSERT_FALSE(DeveIniciarAplicacao());
        IniciarAplicacaoComTratamentoAreaTrabalhoUsuarioNaoAdministrador();
        EXPECT_EQ(Inicializacao::Parameters, QStringLiteral("<Log>") + desktop);
        EXPECT_EQ(fake.actions.size(), 1);

        // The copy started with those parameters runs the wizard.
        FakePlatform& copy = Start(kQuotedProgram + QLatin1Char(' ') + Inicializacao::Parameters);
        copy.elevated = true;
        EXPECT_TRUE(DeveIniciarAplicacao());
        EXPECT_EQ(GetDesktopPath(), QStringLiteral("C:\\Users\\caixa\\Desktop\\"));
    }
}

TEST_F(InicializacaoTest, AnElevatedCopyNeverRelaunchesWhateverItsTagsHold)
{
    for (const QString& tags : {QString(), QStringLiteral(" <DesktopUsuario></DesktopUsuario>"), QStringLiteral(" <Log>")}) {
        FakePlatform& fake = Start(kQuotedProgram + tags);
        fake.elevated = true;
        EXPECT_TRUE(DeveIniciarAplicacao()) << tags.toStdString();
    }
}

TEST_F(InicializacaoTest, TheDesktopTagOrADebuggerRunsInPlace)
{
    Start(kQuotedProgram + QStringLiteral(" <DesktopUsuario>C:\\Users\\ana\\Desktop\\</DesktopUsuario>"));
    EXPECT_TRUE(DeveIniciarAplicacao());

    FakePlatform& fake = Start(kQuotedProgram);
    fake.debugger = true;
    EXPECT_TRUE(DeveIniciarAplicacao());
    EXPECT_TRUE(fake.actions.isEmpty());
}

TEST_F(InicializacaoTest, GetDesktopPathReturnsTheTagUnchanged)
{
    for (const QString& value : {QStringLiteral("C:\\Users\\ana\\Desktop\\"), QStringLiteral("C:\\Users\\ana\\Desktop"),
                                 QStringLiteral("/home/ana/Área de Trabalho"), QStringLiteral("/home/ana/Desktop/")}) {
        Start(kQuotedProgram + QStringLiteral("<DesktopUsuario>") + value + QStringLiteral("</DesktopUsuario>"),
              QStringLiteral("/elsewhere"));
        EXPECT_EQ(GetDesktopPath(), value);
    }
}

TEST_F(InicializacaoTest, GetDesktopPathEndsTheLookedUpFolderWithOneDelimiter)
{
    struct Case {
        QString desktop;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("/home/caixa/Desktop"), QStringLiteral("/home/caixa/Desktop") + QDir::separator()},
        {QStringLiteral("/home/caixa/Desktop/"), QStringLiteral("/home/caixa/Desktop/")},
        {QStringLiteral("C:\\Users\\caixa\\Desktop\\"), QStringLiteral("C:\\Users\\caixa\\Desktop\\")},
    };
    for (const Case& c : cases) {
        Start(kQuotedProgram, c.desktop);
        EXPECT_EQ(GetDesktopPath(), c.expected);
    }
}

}  // namespace
