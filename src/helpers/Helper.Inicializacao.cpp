#include "Helper.Inicializacao.h"

#include "Helper.Configuracao.h"
#include "Platform.h"

#include <QDir>

namespace Inicializacao {
QString Parameters;
QString DesktopUsuario;
}  // namespace Inicializacao

bool RunAsAdmin(const QString& FileName, const QString& Parameters)
{
    return platform::current().runElevated(FileName, Parameters);
}

QString GetDesktopPath()
{
    const QString tagged = TConfiguracao::DesktopUsuario();
    if (!tagged.isEmpty())
        return tagged;
    QString path = platform::current().desktopDirectory();
    if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')))
        path += QDir::separator();
    return path;
}

void IniciarAplicacaoComTratamentoAreaTrabalhoUsuarioNaoAdministrador()
{
    const QString path = GetDesktopPath();
    Inicializacao::DesktopUsuario = QStringLiteral("<DesktopUsuario>") + path + QStringLiteral("</DesktopUsuario>");
    // A tag already on the line (an empty one, say) is replaced: the elevated copy reads the
    // first tag, and a second one appended after it would never be seen.
    Inicializacao::Parameters = TConfiguracao::RemoveParam(TConfiguracao::AllParameters(), QStringLiteral("DesktopUsuario"))
                                + Inicializacao::DesktopUsuario;
    RunAsAdmin(platform::current().programFilePath(), Inicializacao::Parameters);
}

bool DeveIniciarAplicacao()
{
    // An elevated copy never relaunches again, whatever its tags hold: each relaunch is an
    // elevation prompt, and a tag that gives no folder would otherwise repeat it for ever.
    const platform::Platform& system = platform::current();
    return !TConfiguracao::DesktopUsuario().isEmpty() || system.isDebuggerPresent() || system.isElevated();
}
