// The wizard's road of the real executable: a process started by hand relaunches itself once,
// and the copy it started runs the wizard instead of relaunching again.
#include "E2eSupport.h"

#include <QRegularExpression>

#include <csignal>

namespace {

using namespace e2e;

// Ends every process whose command line names the sandbox: the relaunched copies of a run
// that went wrong would otherwise go on after the test.
void EncerrarCopias(const Estacao& estacao)
{
    QProcess::execute(QStringLiteral("pkill"), {QStringLiteral("-KILL"), QStringLiteral("-f"), estacao.Raiz()});
}

TEST(Relaunch, AnEmptyDesktopTagGivesExactlyOneRelaunch)
{
    const Estacao estacao;
    // The copies inherit the pipe of "cat", so the shell ends only when the whole chain of
    // copies has ended. The elevated copy takes the wizard's road and stops at once on a Qt
    // platform that does not exist, which shows where it went without opening a window.
    const QString comando = QStringLiteral("ulimit -c 0; \"$0\" --sandbox \"$1\" '<Log><DesktopUsuario></DesktopUsuario>' 2>&1 | cat");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* nome : {"DISPLAY", "WAYLAND_DISPLAY", "INSTALADOR_SANDBOX", "INSTALADOR_ELEVADO"})
        env.remove(QString::fromLatin1(nome));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("plataforma-inexistente"));
    QProcess shell;
    shell.setProcessEnvironment(env);
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), comando, QStringLiteral(INSTALADOR_EXE), estacao.Raiz()});
    // A guard against an endless chain only, not a measure of speed.
    const bool terminou = shell.waitForFinished(120000);
    if (!terminou) {
        EncerrarCopias(estacao);
        shell.kill();
        shell.waitForFinished();
    }
    const QString saida = QString::fromUtf8(shell.readAll());
    ASSERT_TRUE(terminou) << "the relaunches never stopped; journal:\n"
                          << estacao.Journal().join(QLatin1Char('\n')).toStdString();

    const QStringList relaunches = estacao.Journal().filter(QRegularExpression(QStringLiteral("^runas")));
    ASSERT_EQ(relaunches.size(), 1) << estacao.Journal().join(QLatin1Char('\n')).toStdString();
    // The empty tag was replaced by the desktop folder, not followed by a second tag.
    const QString desktop = QStringLiteral("<DesktopUsuario>") + estacao.Raiz() + QStringLiteral("/Desktop/</DesktopUsuario>");
    EXPECT_TRUE(relaunches.first().endsWith(QStringLiteral(" <Log>") + desktop)) << relaunches.first().toStdString();
    EXPECT_EQ(relaunches.first().count(QStringLiteral("DesktopUsuario>")), 2);
    EXPECT_TRUE(saida.contains(QStringLiteral("plataforma-inexistente"))) << "the relaunched copy did not open the wizard:\n"
                                                                          << saida.toStdString();
}

}  // namespace
