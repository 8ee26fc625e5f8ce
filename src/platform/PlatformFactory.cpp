// The one place that knows which back-end this build has.
#include "Platform.h"
#include "Platform.Sandbox.h"

#if defined(_WIN32)
#include "win32/Win32Process.h"
#include "win32/WindowsPlatform.h"
#else
#include "posix/PosixPlatform.h"
#endif

#include <QProcessEnvironment>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace platform {

void prepareProcess()
{
#if defined(_WIN32)
    win32::RestrictDllSearch();
#endif
}

bool hasWorkstationSandbox()
{
#if defined(_WIN32)
    return false;
#else
    return true;
#endif
}

bool isTerminal(std::FILE* Stream)
{
    if (!Stream)
        return false;
#if defined(_WIN32)
    return _isatty(_fileno(Stream)) != 0;
#else
    return isatty(fileno(Stream)) != 0;
#endif
}

std::unique_ptr<Platform> createDefault(const QStringList& arguments)
{
#if defined(_WIN32)
    Q_UNUSED(arguments);
    return std::make_unique<WindowsPlatform>();
#else
    // The workstation sandbox: "--sandbox DIR" on the command line, else INSTALADOR_SANDBOX.
    QString sandbox;
    const auto at = arguments.indexOf(QStringLiteral("--sandbox"));
    if (at >= 0 && at + 1 < arguments.size())
        sandbox = arguments.at(at + 1);
    if (sandbox.isEmpty())
        sandbox = QProcessEnvironment::systemEnvironment().value(QStringLiteral("INSTALADOR_SANDBOX"));
    return std::make_unique<PosixPlatform>(sandbox, arguments);
#endif
}

}  // namespace platform
