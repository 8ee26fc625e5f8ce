#pragma once
// The start-up decision of the process and the elevated relaunch. A process started by hand
// (no "<DesktopUsuario>" tag) only relaunches itself elevated, handing the elevated copy the
// desktop folder of the user who started it, and ends; the elevated copy runs the wizard.

#include <QString>

namespace Inicializacao {
// Built for the relaunch: the parameters handed to the elevated copy, and the desktop tag
// among them.
extern QString Parameters;
extern QString DesktopUsuario;
}  // namespace Inicializacao

// Asks the shell to start FileName with Parameters under the "runas" verb; true when the
// shell accepted the request. Does not wait for the new process.
bool RunAsAdmin(const QString& FileName, const QString& Parameters);

// The desktop folder for shortcuts: the "<DesktopUsuario>" tag exactly as given, or else the
// current user's desktop folder with a trailing path delimiter.
QString GetDesktopPath();

// Relaunches the program elevated with its own tags plus the desktop tag; the outcome is not
// looked at (a declined elevation prompt simply ends the launcher).
void IniciarAplicacaoComTratamentoAreaTrabalhoUsuarioNaoAdministrador();

// True when this process is the one that runs the wizard: it carries the desktop tag, it
// already runs elevated, or a debugger is attached (so a developer can run it in place).
bool DeveIniciarAplicacao();
