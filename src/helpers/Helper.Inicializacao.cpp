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
    Inicializacao::Parameters = TConfiguracao::AllParameters() + Inicializacao::DesktopUsuario;
    RunAsAdmin(platform::current().programFilePath(), Inicializacao::Parameters);
}

bool DeveIniciarAplicacao()
{
    return !TConfiguracao::DesktopUsuario().isEmpty() || platform::current().isDebuggerPresent();
}
