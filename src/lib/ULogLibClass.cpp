#include "ULogLibClass.h"

#include "Platform.Guard.h"
#include "Platform.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QThread>

namespace {

bool IsPathDelimiter(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// Index just past the last path delimiter: where the file name starts.
qsizetype FileNameStart(const QString& path)
{
    return qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
}

// Index of the extension's full stop within path, or -1.
qsizetype ExtensionStart(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot >= FileNameStart(path) ? dot : -1;
}

// Appends text and a line break; the file is opened and closed again for every entry so that
// nothing is lost when the program is killed. One retry, for a file briefly held by someone
// else (an antivirus, a reader); after that the entry is given up. The log lies in the
// program folder, which any user may write, and is written elevated: it is opened without
// following links, and a link is refused.
void Anexar(const QString& path, const QString& text)
{
    if (path.isEmpty() || !QFileInfo(path).absoluteDir().exists())
        return;
    // A link is given up at once: waiting does not make it a file.
    if (platform::current().isLink(path))
        return;
    // The Windows ANSI code page of the original: accented Portuguese stays one byte.
    const QByteArray bytes = text.toLatin1() + "\r\n";
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0)
            QThread::msleep(500);
        const std::unique_ptr<QFileDevice> file = platform::OpenForAppend(path);
        if (file && file->write(bytes) == bytes.size() && file->flush())
            return;
    }
}

qint64 TamanhoArquivo(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : -1;
}

}  // namespace

TLogLib::TLogLib(TCreateKey) {}

void TLogLib::AplicarPadroes()
{
    SetDiretorioPadrao();
    SetNomeArquivoPadrao();
    SetExtensaoArquivoPadrao();
    SetTamMaxArquivoBytesPadrao();
    FIndiceArquivo = 0;
    FOldLogAdicionado.clear();
    MontarArquivo();
}

void TLogLib::SetDiretorioPadrao()
{
    SetDiretorio(platform::current().programDirectory() + QStringLiteral("LogLib") + QDir::separator());
}

void TLogLib::SetNomeArquivoPadrao()
{
    SetNomeArquivo(QStringLiteral("LogLib"));
}

void TLogLib::SetExtensaoArquivoPadrao()
{
    SetExtensaoArquivo(QStringLiteral(".LogLib"));
}

void TLogLib::SetTamMaxArquivoBytesPadrao()
{
    SetTamMaxArquivoBytes(104857600);
}

void TLogLib::MontarArquivo()
{
    if (FNomeArquivo.isEmpty()) {
        FArquivo.clear();
        return;
    }
    const QString sufixo = FIndiceArquivo == 0
        ? QString()
        : QStringLiteral("_%1").arg(FIndiceArquivo, 3, 10, QLatin1Char('0'));
    FArquivo = FDiretorio + FNomeArquivo + sufixo + FExtensaoArquivo;
}

void TLogLib::SetArquivo(const QString& Value)
{
    const QString path = Value.trimmed();
    const qsizetype nameStart = FileNameStart(path);
    const qsizetype dot = ExtensionStart(path);
    FDiretorio = path.left(nameStart);
    FNomeArquivo = dot < 0 ? path.mid(nameStart) : path.mid(nameStart, dot - nameStart);
    FExtensaoArquivo = dot < 0 ? QString() : path.mid(dot);
    MontarArquivo();
}

void TLogLib::SetNomeArquivo(const QString& Value)
{
    const qsizetype dot = ExtensionStart(Value);
    FNomeArquivo = (dot < 0 ? Value : Value.left(dot)).trimmed();
    FIndiceArquivo = 0;
    MontarArquivo();
}

void TLogLib::SetExtensaoArquivo(const QString& Value)
{
    FExtensaoArquivo = Value.trimmed();
    MontarArquivo();
}

void TLogLib::SetDiretorio(const QString& Value)
{
    FDiretorio = Value.trimmed();
    if (!FDiretorio.isEmpty() && !IsPathDelimiter(FDiretorio.back()))
        FDiretorio += QDir::separator();
    MontarArquivo();
}

QString TLogLib::TextoDataHora(const QDateTime& ADataHora)
{
    const QString data = ADataHora.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (ADataHora.time().msecsSinceStartOfDay() == 0)
        return data;
    return data + QLatin1Char(' ') + ADataHora.time().toString(QStringLiteral("HH:mm:ss"));
}

void TLogLib::AvancarArquivoCheio()
{
    // Checked before writing, so a file may pass the limit by its last entry.
    while (TamanhoArquivo(FArquivo) > FTamMaxArquivoBytes) {
        ++FIndiceArquivo;
        MontarArquivo();
    }
}

void TLogLib::AddLog(const QString& ALogString, int AEspacoInicio)
{
    if (FArquivo.isEmpty())
        return;
    // Made only along a path without links: a folder of the path swapped for one would have
    // the elevated process make folders wherever it leads.
    if (!FDiretorio.isEmpty() && !QDir(FDiretorio).exists() && platform::HoldPath(FDiretorio))
        QDir().mkpath(FDiretorio);  // when it fails, Anexar finds no folder and writes nothing

    if (!ALogString.isEmpty() && FTamMaxArquivoBytes > 0)
        AvancarArquivoCheio();

    if (!FOldLogAdicionado.isEmpty() && FOldLogAdicionado.compare(FArquivo, Qt::CaseInsensitive) != 0) {
        Anexar(FOldLogAdicionado, QStringLiteral("\r\n") + TextoDataHora(QDateTime::currentDateTime())
                                      + QStringLiteral(": O log foi alterado para o arquivo ") + FArquivo);
    }

    const QString linha = ALogString.isEmpty()
        ? QString()
        : TextoDataHora(QDateTime::currentDateTime()) + QStringLiteral(": ")
            + QString(qMax(0, AEspacoInicio), QLatin1Char(' ')) + ALogString;
    FOldLogAdicionado = FArquivo;
    Anexar(FArquivo, linha);
}

void TLogLib::AddLogParametro(int AIndiceParametro, const QString& AValorParametro, int AEspacoInicio)
{
    AddLog(QStringLiteral("Parâmetro %1 : ").arg(AIndiceParametro, 2, 10, QLatin1Char('0')) + AValorParametro,
           AEspacoInicio);
}
