#include "Service.Logger.h"

#include "Exceptions.h"
#include "Helper.Configuracao.h"
#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>

namespace {

// Discovery workers write from many threads at once; one lock keeps their lines whole.
QMutex gLogLock;

void AppendLines(const QStringList& lines)
{
    try {
        if (!TConfiguracao::Logger())
            return;
        const QString path = platform::current().programDirectory() + QStringLiteral("Log.txt");
        QMutexLocker lock(&gLogLock);
        if (!QFileInfo(path).absoluteDir().exists())
            return;
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += line.toLatin1() + "\r\n";  // the Windows ANSI code page of the original
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(bytes);
        // A write that fails (full disk, file locked) is dropped: a trace must not stop a scan.
    } catch (...) {
    }
}

}  // namespace

void LoggerService::Add(const QString& Line)
{
    AppendLines({Line});
}

void LoggerService::AddError(const QString& Method, const std::exception& E)
{
    try {
        QString message = ExceptionMessage(E);
        message.replace(QStringLiteral("\r\n"), QStringLiteral(" - "));
        AppendLines({Method, QStringLiteral("ERROR=") + ExceptionClassName(E) + QStringLiteral("|")
                                 + QStringLiteral("MESSAGE=") + message});
    } catch (...) {
    }
}
