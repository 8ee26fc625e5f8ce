#include "Service.Ambiente.Zip.h"

#include "Platform.SaveFile.h"
#include "Service.Ambiente.Arquivos.h"
#include "Threading.Cancellation.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <zip.h>

#include <memory>

namespace {

constexpr zip_uint64_t KTamanhoBloco = 256 * 1024;

struct TFechaZip {
    void operator()(zip_t* Zip) const { zip_discard(Zip); }
};
struct TFechaEntrada {
    void operator()(zip_file_t* Entrada) const { zip_fclose(Entrada); }
};

QString TextoErroZip(int Codigo)
{
    zip_error_t erro;
    zip_error_init_with_code(&erro, Codigo);
    const QString texto = QString::fromUtf8(zip_error_strerror(&erro));
    zip_error_fini(&erro);
    return texto;
}

void ExtrairEntrada(zip_t* Zip, zip_uint64_t Indice, const QString& Alvo, const ICancelToken& Token)
{
    if (!QDir().mkpath(QFileInfo(Alvo).absolutePath()))
        throw EArquivoPacote(QStringLiteral("não foi possível criar a pasta"));
    const std::unique_ptr<zip_file_t, TFechaEntrada> entrada(zip_fopen_index(Zip, Indice, 0));
    if (!entrada)
        throw EArquivoPacote(QString::fromUtf8(zip_strerror(Zip)));
    const platform::PathHold guarda = TArquivosAmbiente::Guardar(Alvo);
    QSaveFile saida(Alvo);
    if (!saida.open(QIODevice::WriteOnly))
        throw EArquivoPacote(saida.errorString());

    QByteArray bloco(static_cast<qsizetype>(KTamanhoBloco), Qt::Uninitialized);
    for (;;) {
        Token.CheckCanceled();
        // libzip checks the entry's CRC when it reaches the end, so a damaged entry fails here.
        const zip_int64_t lidos = zip_fread(entrada.get(), bloco.data(), KTamanhoBloco);
        if (lidos < 0)
            throw EArquivoPacote(QString::fromUtf8(zip_file_strerror(entrada.get())));
        if (lidos == 0)
            break;
        if (saida.write(bloco.constData(), lidos) != lidos)
            throw EArquivoPacote(saida.errorString());
    }
    if (!platform::CommitWhole(saida))
        throw EArquivoPacote(saida.errorString());
}

QString Citados(const QStringList& Nomes)
{
    QStringList citados;
    for (const QString& nome : Nomes)
        citados << QLatin1Char('"') + nome + QLatin1Char('"');
    return citados.join(QStringLiteral(", "));
}

}  // namespace

std::optional<QString> TExtratorZip::CaminhoRelativo(const QString& Entrada)
{
    // Archives made on Windows may separate folders with backslashes.
    QString nome = Entrada;
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (nome.startsWith(QLatin1Char('/')))
        return std::nullopt;
    for (const QChar c : nome) {
        if (c == QLatin1Char(':') || c.unicode() < 0x20)  // a drive, a stream, or no name at all
            return std::nullopt;
    }
    QStringList partes;
    for (const QString& parte : nome.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (parte == QLatin1String("."))
            continue;
        if (parte == QLatin1String("..")) {
            if (partes.isEmpty())
                return std::nullopt;
            partes.removeLast();
            continue;
        }
        partes << parte;
    }
    return partes.join(QLatin1Char('/'));
}

void TExtratorZip::Extrair(const QString& Arquivo, const QString& Destino, const ICancelToken& Token)
{
    // libzip takes file names in UTF-8, also on Windows.
    int codigo = 0;
    const std::unique_ptr<zip_t, TFechaZip> zip(zip_open(Arquivo.toUtf8().constData(), ZIP_RDONLY, &codigo));
    if (!zip)
        throw EArquivoPacote(QStringLiteral("O arquivo compactado não pôde ser aberto: %1.").arg(TextoErroZip(codigo)));

    QStringList recusadas;
    QStringList falhas;
    const zip_int64_t total = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < total; ++i) {
        Token.CheckCanceled();
        const auto indice = static_cast<zip_uint64_t>(i);
        const char* nome = zip_get_name(zip.get(), indice, ZIP_FL_ENC_GUESS);
        if (!nome) {
            falhas << QStringLiteral("entrada %1: %2").arg(i).arg(QString::fromUtf8(zip_strerror(zip.get())));
            continue;
        }
        const QString entrada = QString::fromUtf8(nome);
        const std::optional<QString> relativo = CaminhoRelativo(entrada);
        if (!relativo) {
            recusadas << entrada;
            continue;
        }
        if (relativo->isEmpty())
            continue;
        const QString alvo = Destino + *relativo;
        if (entrada.endsWith(QLatin1Char('/')) || entrada.endsWith(QLatin1Char('\\'))) {
            if (!QDir().mkpath(alvo))
                falhas << QStringLiteral("\"%1\": não foi possível criar a pasta").arg(entrada);
            continue;
        }
        try {
            ExtrairEntrada(zip.get(), indice, alvo, Token);
        } catch (const EArquivoPacote& e) {
            falhas << QStringLiteral("\"%1\": %2").arg(entrada, e.Message());
        }
    }

    QStringList motivos;
    if (!recusadas.isEmpty())
        motivos << QStringLiteral("O arquivo compactado contém caminhos fora da pasta de instalação: %1.").arg(Citados(recusadas));
    if (!falhas.isEmpty())
        motivos << QStringLiteral("Não foi possível extrair do arquivo compactado: %1.").arg(falhas.join(QStringLiteral("; ")));
    if (!motivos.isEmpty())
        throw EArquivoPacote(motivos.join(QLatin1Char(' ')));
}
