// The elevated relaunch on the posix back-end, whose workstation sandbox journals it.
#include "FakeCommandLineTest.h"
#include "QtPrinters.h"
#include "Helper.Configuracao.h"
#include "Helper.Inicializacao.h"

#include "posix/PosixPlatform.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using InicializacaoTest = FakeCommandLineTest;

// The launcher on the posix back-end: the relaunch is journalled and the program started.
TEST_F(InicializacaoTest, PosixLauncherJournalsTheRelaunch)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto posix = std::make_unique<platform::PosixPlatform>(dir.path(), QStringList{QStringLiteral("/bin/true")});
    platform::PosixPlatform& p = *posix;
    ScopedPlatform scope(std::move(posix));
    TConfiguracao::ResetCache();

    ASSERT_FALSE(DeveIniciarAplicacao());
    IniciarAplicacaoComTratamentoAreaTrabalhoUsuarioNaoAdministrador();
    EXPECT_EQ(p.sandbox().journal().lines(),
              QStringList{QStringLiteral("runas: \"/bin/true\" <DesktopUsuario>") + dir.path()
                          + QStringLiteral("/Desktop/</DesktopUsuario>")});
    TConfiguracao::ResetCache();
}

}  // namespace
