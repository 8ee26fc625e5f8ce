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
#include <optional>
#include <system_error>

namespace {

// Discovery workers write from many threads at once; one lock keeps their lines whole and
// guards the open trace.
QMutex gLogLock;
std::unique_ptr<TArquivoLogLimitado> gTrace;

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
        if (!gTrace || gTrace->Path() != path)
            gTrace = std::make_unique<TArquivoLogLimitado>(path, LoggerService::KTamanhoMaximo, LoggerService::KGeracoes);
        gTrace->Append(bytes);
        // A write that fails (full disk, file locked, a link) is dropped: a trace must not stop a scan.
    } catch (...) {
    }
}

}  // namespace

TArquivoLogLimitado::TArquivoLogLimitado(const QString& Path, std::int64_t Bound, int Generations)
    : FPath(Path), FBound(Bound), FGenerations(std::max(1, Generations))
{
}

TArquivoLogLimitado::~TArquivoLogLimitado() = default;

bool TArquivoLogLimitado::CabeNoLimite(qint64 Bytes) const
{
    // An empty file takes any line, so that one longer than the bound is not lost for ever.
    return FArquivo->size() == 0 || FArquivo->size() + Bytes <= FBound;
}

// Each generation moves one place up, the oldest dropped. Renames and removals work on the
// names themselves: a link among them is moved or removed as a link, never followed, and the
// folder is held so that it cannot be swapped for one meanwhile. A failure leaves the file
// where it was; the next write finds it still full and is dropped.
void TArquivoLogLimitado::Rodar()
{
    FArquivo.reset();
    const QFileInfo arquivo(QDir::cleanPath(QFileInfo(FPath).absoluteFilePath()));
    const std::optional<platform::PathHold> hold = platform::HoldPath(arquivo.absolutePath());
    if (!hold)
        return;
    std::error_code erro;
    std::filesystem::remove(Native(Geracao(arquivo, FGenerations)), erro);
    for (int n = FGenerations - 1; n >= 1; --n)
        std::filesystem::rename(Native(Geracao(arquivo, n)), Native(Geracao(arquivo, n + 1)), erro);
    std::filesystem::rename(Native(arquivo.filePath()), Native(Geracao(arquivo, 1)), erro);
}

bool TArquivoLogLimitado::Append(const QByteArray& Bytes)
{
    // Removed by someone since it was opened: the lines go to a file of that name again.
    if (FArquivo && !QFileInfo::exists(FPath))
        FArquivo.reset();
    if (!FArquivo)
        FArquivo = platform::OpenForAppend(FPath);
    if (!FArquivo)
        return false;
    if (!CabeNoLimite(Bytes.size())) {
        Rodar();
        FArquivo = platform::OpenForAppend(FPath);
        if (!FArquivo || !CabeNoLimite(Bytes.size())) {
            FArquivo.reset();
            return false;
        }
    }
    if (FArquivo->write(Bytes) == Bytes.size() && FArquivo->flush())
        return true;
    FArquivo.reset();
    return false;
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
