#include "Service.Logger.h"

#include "Exceptions.h"
#include "Helper.Configuracao.h"
#include "Platform.Guard.h"
#include "Platform.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// Discovery workers write from many threads at once; one lock keeps their lines whole.
QMutex gLogLock;

std::filesystem::path Native(const QString& Path)
{
    return std::filesystem::path(Path.toStdU16String());
}

// "Log.txt" → "Log.<n>.txt".
QString Geracao(const QFileInfo& Arquivo, int N)
{
    const QString sufixo = Arquivo.suffix().isEmpty() ? QString() : QLatin1Char('.') + Arquivo.suffix();
    return Arquivo.dir().filePath(Arquivo.completeBaseName() + QStringLiteral(".%1").arg(N) + sufixo);
}

// Each generation moves one place up, the oldest dropped. Renames and removals work on the
// names themselves: a link among them is moved or removed as a link, never followed, and the
// folder is held so that it cannot be swapped for one meanwhile. A failure leaves the file
// where it was; the next write finds it still full and is dropped.
void Rodar(const QString& Path, int Generations)
{
    const QFileInfo arquivo(QDir::cleanPath(QFileInfo(Path).absoluteFilePath()));
    const std::optional<platform::PathHold> hold = platform::HoldPath(arquivo.absolutePath());
    if (!hold)
        return;
    std::error_code erro;
    std::filesystem::remove(Native(Geracao(arquivo, Generations)), erro);
    for (int n = Generations - 1; n >= 1; --n)
        std::filesystem::rename(Native(Geracao(arquivo, n)), Native(Geracao(arquivo, n + 1)), erro);
    std::filesystem::rename(Native(arquivo.filePath()), Native(Geracao(arquivo, 1)), erro);
}

bool CabeNoLimite(const QFileDevice& Arquivo, qint64 Bytes, std::int64_t Bound)
{
    // An empty file takes any line, so that one longer than the bound is not lost for ever.
    return Arquivo.size() == 0 || Arquivo.size() + Bytes <= Bound;
}

void AppendLines(const QStringList& lines)
{
    try {
        if (!TConfiguracao::Logger())
            return;
        const QString path = platform::current().programDirectory() + QStringLiteral("Log.txt");
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += line.toLatin1() + "\r\n";  // the Windows ANSI code page of the original
        QMutexLocker lock(&gLogLock);
        LoggerService::AppendBounded(path, bytes);
        // A write that fails (full disk, file locked, a link) is dropped: a trace must not stop a scan.
    } catch (...) {
    }
}

}  // namespace

bool LoggerService::AppendBounded(const QString& Path, const QByteArray& Bytes, std::int64_t Bound, int Generations)
{
    std::unique_ptr<QFileDevice> arquivo = platform::OpenForAppend(Path);
    if (!arquivo)
        return false;
    if (!CabeNoLimite(*arquivo, Bytes.size(), Bound)) {
        arquivo.reset();
        Rodar(Path, std::max(1, Generations));
        arquivo = platform::OpenForAppend(Path);
        if (!arquivo || !CabeNoLimite(*arquivo, Bytes.size(), Bound))
            return false;
    }
    return arquivo->write(Bytes) == Bytes.size() && arquivo->flush();
}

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
