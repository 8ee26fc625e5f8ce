#include "Service.Ambiente.Arquivos.h"

#include "Platform.h"
#include "Platform.SaveFile.h"
#include "Threading.Cancellation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <filesystem>

QString TArquivosAmbiente::ComDelimitador(const QString& Pasta)
{
    if (Pasta.endsWith(QLatin1Char('/')) || Pasta.endsWith(QLatin1Char('\\')))
        return Pasta;
    return Pasta + QDir::separator();
}

void TArquivosAmbiente::PrepararPasta(const QString& Pasta)
{
    RemoverPasta(Pasta);
    if (!QDir().mkpath(Pasta))
        throw EInstalador(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(platform::current().toWindowsPath(Pasta)));
}

namespace {

// Our own walk: a link (or, on Windows, a junction) planted by whoever may write in the
// install folder is removed itself at any depth, never followed into what it leads to.
void RemoverEntrada(const QString& Entrada)
{
    if (platform::current().isLink(Entrada)) {
        // A link to a file goes as a file, a link or junction to a folder as a folder.
        if (!QFile::remove(Entrada))
            QDir().rmdir(Entrada);
        return;
    }
    const QFileInfo info(Entrada);
    if (!info.isDir()) {
        if (info.exists())
            QFile::remove(Entrada);
        return;
    }
    const QDir pasta(Entrada);
    for (const QString& nome : pasta.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        RemoverEntrada(pasta.filePath(nome));
    QDir().rmdir(Entrada);
}

// The MD5 of Tamanho bytes read from where Dispositivo stands (to its end when negative).
std::optional<QString> Md5Lido(QIODevice& Dispositivo, qint64 Tamanho, const ICancelToken& Token)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    QByteArray bloco(static_cast<qsizetype>(Tamanho < 0 ? TArquivosAmbiente::TamanhoBloco
                                                        : std::min(Tamanho, TArquivosAmbiente::TamanhoBloco)),
                     Qt::Uninitialized);
    for (qint64 restante = Tamanho; restante != 0;) {
        Token.CheckCanceled();
        const qint64 pedir = restante < 0 ? bloco.size() : std::min(restante, static_cast<qint64>(bloco.size()));
        const qint64 lidos = Dispositivo.read(bloco.data(), pedir);
        if (lidos < 0 || (lidos == 0 && restante > 0))
            return std::nullopt;
        if (lidos == 0)
            break;
        hash.addData(QByteArray::fromRawData(bloco.constData(), static_cast<int>(lidos)));
        if (restante > 0)
            restante -= lidos;
    }
    return QString::fromLatin1(hash.result().toHex());
}

}  // namespace

platform::PathHold TArquivosAmbiente::Guardar(const QString& Caminho)
{
    QString motivo;
    std::optional<platform::PathHold> guarda = platform::HoldPath(Caminho, &motivo);
    if (!guarda)
        throw EArquivoPacote(motivo);
    return std::move(*guarda);
}

void TArquivosAmbiente::RemoverPasta(const QString& Pasta)
{
    QString entrada = Pasta;
    while (entrada.size() > 1 && (entrada.endsWith(QLatin1Char('/')) || entrada.endsWith(QLatin1Char('\\'))))
        entrada.chop(1);
    // The way to it is held, so that the folder removed is the one named.
    const std::optional<platform::PathHold> guarda = platform::HoldPath(QFileInfo(entrada).absolutePath());
    if (guarda)
        RemoverEntrada(entrada);
}

void TArquivosAmbiente::CopiarArquivo(QIODevice& Origem, const QString& Destino, const ICancelToken& Token)
{
    if (!Origem.seek(0))
        throw EArquivoPacote(Origem.errorString());
    const platform::PathHold guarda = Guardar(Destino);
    QSaveFile destino(Destino);
    if (!destino.open(QIODevice::WriteOnly))
        throw EArquivoPacote(destino.errorString());

    QByteArray bloco(TamanhoBloco, Qt::Uninitialized);
    for (;;) {
        Token.CheckCanceled();  // an uncommitted QSaveFile takes its temporary file away
        const qint64 lidos = Origem.read(bloco.data(), bloco.size());
        if (lidos < 0)
            throw EArquivoPacote(Origem.errorString());
        if (lidos == 0)
            break;
        if (destino.write(bloco.constData(), lidos) != lidos)
            throw EArquivoPacote(destino.errorString());
    }
    if (!platform::CommitWhole(destino))
        throw EArquivoPacote(destino.errorString());
}

void TArquivosAmbiente::ResetarAtributos(const QString& Arquivo)
{
    const QFileInfo info(Arquivo);
    if (info.exists() && !info.isWritable())
        QFile::setPermissions(Arquivo, QFile::permissions(Arquivo) | QFile::WriteOwner | QFile::WriteUser);
}

void TArquivosAmbiente::Substituir(const QString& Origem, const QString& Destino)
{
    const platform::PathHold guardaOrigem = Guardar(Origem);
    const platform::PathHold guardaDestino = Guardar(Destino);
    ResetarAtributos(Destino);
    std::error_code erro;
    // Replaces the target in one step on both systems (MoveFileExW with MOVEFILE_REPLACE_EXISTING
    // on Windows), unlike QFile::rename.
    std::filesystem::rename(std::filesystem::path(Origem.toStdU16String()), std::filesystem::path(Destino.toStdU16String()),
                            erro);
    if (erro)
        throw EArquivoPacote(QString::fromStdString(erro.message()));
}

std::optional<QString> TArquivosAmbiente::Md5(const QString& Arquivo, const ICancelToken& Token, qint64 Inicio,
                                             qint64 Tamanho)
{
    QFile arquivo(Arquivo);
    if (!QFileInfo(Arquivo).isFile() || !arquivo.open(QIODevice::ReadOnly) || !arquivo.seek(Inicio))
        return std::nullopt;
    qint64 restante = Tamanho < 0 ? arquivo.size() - Inicio : Tamanho;
    if (restante < 0 || Inicio + restante > arquivo.size())
        return std::nullopt;
    return Md5Lido(arquivo, restante, Token);
}

std::optional<QString> TArquivosAmbiente::Md5(QIODevice& Dispositivo, const ICancelToken& Token)
{
    if (!Dispositivo.seek(0))
        return std::nullopt;
    return Md5Lido(Dispositivo, -1, Token);
}

void TArquivosAmbiente::RemoverSobras(const QString& Pasta, const QStringList& Nomes)
{
    // The way to the folder is held: the leftovers removed are the folder's own.
    const std::optional<platform::PathHold> guarda = platform::HoldPath(Pasta);
    if (!guarda)
        return;
    QStringList filtros;
    for (const QString& nome : Nomes)
        filtros << nome + QStringLiteral(".??????");
    const QDir pasta(Pasta);
    for (const QString& sobra : pasta.entryList(filtros, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(pasta.filePath(sobra));
}
