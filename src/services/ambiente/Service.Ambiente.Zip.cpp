#include "Service.Ambiente.Zip.h"

#include "Platform.SaveFile.h"
#include "Service.Ambiente.Arquivos.h"
#include "Threading.Cancellation.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStorageInfo>
#include <QStringList>

#include <zip.h>

#include <algorithm>
#include <limits>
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

// Unpacks at most Declarado bytes: a header may claim a small entry whose data inflates to
// far more, and libzip compares the sizes only once it has handed all of it over.
void ExtrairEntrada(zip_t* Zip, zip_uint64_t Indice, qint64 Declarado, const QString& Alvo, const ICancelToken& Token)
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
    qint64 gravados = 0;
    for (;;) {
        Token.CheckCanceled();
        // One byte past the declared size is enough to know the entry lies.
        const auto pedidos = static_cast<zip_uint64_t>(std::min<qint64>(KTamanhoBloco, Declarado - gravados + 1));
        // libzip checks the entry's CRC and size when it reaches the end, so a damaged entry
        // fails here.
        const zip_int64_t lidos = zip_fread(entrada.get(), bloco.data(), pedidos);
        if (lidos < 0)
            throw EArquivoPacote(QString::fromUtf8(zip_file_strerror(entrada.get())));
        if (lidos == 0)
            break;
        if (lidos > Declarado - gravados)
            throw EArquivoPacote(QStringLiteral("descompacta mais do que os %1 bytes que declara").arg(Declarado));
        if (saida.write(bloco.constData(), lidos) != lidos)
            throw EArquivoPacote(saida.errorString());
        gravados += lidos;
    }
    if (gravados != Declarado)
        throw EArquivoPacote(QStringLiteral("termina antes dos %1 bytes que declara").arg(Declarado));
    if (!platform::CommitWhole(saida))
        throw EArquivoPacote(saida.errorString());
}

QString Tamanho(qint64 Bytes)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).formattedDataSize(Bytes);
}

// Each entry's declared unpacked size, refused at once when they break the bounds or do not
// fit on the destination's drive.
QVector<qint64> TamanhosDeclarados(zip_t* Zip, const QString& Destino, const TLimitesZip& Limites)
{
    const zip_int64_t entradas = zip_get_num_entries(Zip, 0);
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    if (entradas > Limites.Entradas)
        throw EArquivoPacote(QStringLiteral("O arquivo compactado tem %1 entradas, mais do que as %2 que o instalador aceita.")
                                 .arg(local.toString(entradas), local.toString(Limites.Entradas)));
    QVector<qint64> tamanhos;
    tamanhos.reserve(static_cast<qsizetype>(std::max<zip_int64_t>(entradas, 0)));
    constexpr auto KMaximo = static_cast<zip_uint64_t>(std::numeric_limits<qint64>::max());
    zip_uint64_t total = 0;  // saturates: a header may declare anything
    for (zip_int64_t i = 0; i < entradas; ++i) {
        zip_stat_t estado;
        zip_stat_init(&estado);
        if (zip_stat_index(Zip, static_cast<zip_uint64_t>(i), 0, &estado) != 0 || !(estado.valid & ZIP_STAT_SIZE))
            throw EArquivoPacote(QStringLiteral("O arquivo compactado não informa o tamanho da entrada %1.").arg(i));
        const zip_uint64_t tamanho = std::min(estado.size, KMaximo);
        total = std::min(KMaximo, total + tamanho);  // both at most KMaximo: no wrap
        tamanhos << static_cast<qint64>(tamanho);
    }
    const auto declarado = static_cast<qint64>(total);
    if (declarado > Limites.Bytes)
        throw EArquivoPacote(QStringLiteral("O arquivo compactado ocupa %1 descompactado, mais do que os %2 que o "
                                            "instalador aceita.")
                                 .arg(Tamanho(declarado), Tamanho(Limites.Bytes)));
    const QStorageInfo unidade(Destino);
    if (unidade.isValid() && unidade.isReady() && unidade.bytesAvailable() >= 0 && declarado > unidade.bytesAvailable())
        throw EArquivoPacote(QStringLiteral("O arquivo compactado ocupa %1 descompactado, mais do que os %2 livres na "
                                            "unidade de destino.")
                                 .arg(Tamanho(declarado), Tamanho(unidade.bytesAvailable())));
    return tamanhos;
}

// Why Windows would not take the path as the name of one file of its own, or nothing.
std::optional<QString> RecusaWindows(const QString& Relativo)
{
    for (const QString& parte : Relativo.split(QLatin1Char('/')))
        if (const std::optional<QString> recusa = TNomesWindows::Recusa(parte))
            return recusa;
    return std::nullopt;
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

TExtratorZip::TExtratorZip(const TLimitesZip& Limites) : FLimites(Limites) {}

void TExtratorZip::Extrair(const QString& Arquivo, const QString& Destino, const ICancelToken& Token)
{
    // libzip takes file names in UTF-8, also on Windows.
    int codigo = 0;
    const std::unique_ptr<zip_t, TFechaZip> zip(zip_open(Arquivo.toUtf8().constData(), ZIP_RDONLY, &codigo));
    if (!zip)
        throw EArquivoPacote(QStringLiteral("O arquivo compactado não pôde ser aberto: %1.").arg(TextoErroZip(codigo)));
    const QVector<qint64> tamanhos = TamanhosDeclarados(zip.get(), Destino, FLimites);

    QStringList recusadas;
    QStringList invalidas;
    QStringList falhas;
    for (qsizetype i = 0; i < tamanhos.size(); ++i) {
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
        if (const std::optional<QString> recusa = RecusaWindows(*relativo)) {
            invalidas << QStringLiteral("\"%1\" (%2)").arg(entrada, *recusa);
            continue;
        }
        const bool pasta = entrada.endsWith(QLatin1Char('/')) || entrada.endsWith(QLatin1Char('\\'));
        if (const std::optional<QString> outro = pasta ? FNomes.Pasta(*relativo) : FNomes.Arquivo(*relativo)) {
            invalidas << QStringLiteral("\"%1\" (o mesmo nome, para o Windows, que \"%2\")").arg(entrada, *outro);
            continue;
        }
        const QString alvo = Destino + *relativo;
        if (pasta) {
            if (!QDir().mkpath(alvo))
                falhas << QStringLiteral("\"%1\": não foi possível criar a pasta").arg(entrada);
            continue;
        }
        try {
            ExtrairEntrada(zip.get(), indice, tamanhos.at(i), alvo, Token);
        } catch (const EArquivoPacote& e) {
            falhas << QStringLiteral("\"%1\": %2").arg(entrada, e.Message());
        }
    }

    QStringList motivos;
    if (!recusadas.isEmpty())
        motivos << QStringLiteral("O arquivo compactado contém caminhos fora da pasta de instalação: %1.").arg(Citados(recusadas));
    if (!invalidas.isEmpty())
        motivos << QStringLiteral("O arquivo compactado contém nomes inválidos no Windows: %1.").arg(invalidas.join(QStringLiteral(", ")));
    if (!falhas.isEmpty())
        motivos << QStringLiteral("Não foi possível extrair do arquivo compactado: %1.").arg(falhas.join(QStringLiteral("; ")));
    if (!motivos.isEmpty())
        throw EArquivoPacote(motivos.join(QLatin1Char(' ')));
}
