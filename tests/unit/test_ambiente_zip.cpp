// A zip archive of the package is unpacked on the till from what a server sent: its headers may
// claim anything and its data may inflate to anything. What it claims is bounded before a byte
// is written, what it inflates to is never more than it claimed, and its names are judged as
// Windows reads them across all the archives of one install subfolder.
#include "ArvoreArquivos.h"
#include "QtPrinters.h"
#include "Service.Ambiente.Arquivos.h"
#include "Service.Ambiente.Zip.h"
#include "Threading.Cancellation.h"
#include "ZipTeste.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <atomic>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>
#include <zip.h>

namespace {

using TEntrada = TEntradaZip;

// Rewrites the unpacked size that the entry's local and central headers declare, as a forged
// archive would; the data and its CRC stay as they were.
void Declarar(QByteArray& zip, const QByteArray& nome, quint32 tamanho)
{
    const quint32 le = qToLittleEndian(tamanho);
    const QByteArray declarado(reinterpret_cast<const char*>(&le), sizeof le);
    int cabecalhos = 0;
    for (qsizetype i = 0; i + 46 + nome.size() <= zip.size(); ++i) {
        const char* p = zip.constData() + i;
        if (std::memcmp(p, "PK\x03\x04", 4) == 0 && qFromLittleEndian<quint16>(p + 26) == nome.size()
            && std::memcmp(p + 30, nome.constData(), static_cast<size_t>(nome.size())) == 0) {
            zip.replace(i + 22, declarado.size(), declarado);
            ++cabecalhos;
        } else if (std::memcmp(p, "PK\x01\x02", 4) == 0 && qFromLittleEndian<quint16>(p + 28) == nome.size()
            && std::memcmp(p + 46, nome.constData(), static_cast<size_t>(nome.size())) == 0) {
            zip.replace(i + 24, declarado.size(), declarado);
            ++cabecalhos;
        }
    }
    EXPECT_EQ(cabecalhos, 2) << nome.toStdString();
}

// Counts the extractor's checks: one per entry and one per block it unpacks.
class TContador : public ICancelToken {
public:
    bool GetCanceled() const override { return false; }
    void Cancel() override {}
    void CheckCanceled() const override { ++FChecagens; }
    void RegisterTaskCancel(const TCancelProc&) override {}
    int Checagens() const { return FChecagens; }

private:
    mutable std::atomic<int> FChecagens{0};
};

class AmbienteZip : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        ASSERT_TRUE(QDir().mkpath(Destino()));
    }
    QString Destino() const { return FDir.filePath(QStringLiteral("destino")) + QLatin1Char('/'); }
    QString Gravar(const QString& nome, const QByteArray& bytes)
    {
        const QString caminho = FDir.filePath(nome);
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(bytes);
        return caminho;
    }
    // Extracts, answering the message of the EArquivoPacote raised ("" when none).
    QString Extrair(TExtratorZip& Extrator, const QString& Arquivo, const ICancelToken& Token)
    {
        try {
            Extrator.Extrair(Arquivo, Destino(), Token);
        } catch (const EArquivoPacote& e) {
            return e.Message();
        }
        return {};
    }
    // Everything under the destination, folders and hidden files too.
    QStringList Tudo() const
    {
        return QDir(Destino()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir FDir;
    const TCancelToken FToken;
};

// An archive past a bound is refused whole: not even its small honest entry is written.
TEST_F(AmbienteZip, ArchivePastABoundIsRefusedBeforeAnythingIsWritten)
{
    constexpr quint32 KQuaseQuatroGiB = 0xFFFFFFF0u;  // as much as a header without zip64 says
    const TEntrada ok{QStringLiteral("ok.txt"), "ok"};

    QList<TEntrada> muitas{ok};
    for (qint64 i = 0; i < TLimitesZip::KEntradas; ++i)
        muitas << TEntrada{QStringLiteral("e%1").arg(i), {}};

    QList<TEntrada> grandes{ok};
    for (const char* nome : {"a.bin", "b.bin", "c.bin"})
        grandes << TEntrada{QString::fromLatin1(nome), "x"};
    QByteArray declaraDemais = Zip(grandes);
    for (const char* nome : {"a.bin", "b.bin", "c.bin"})
        Declarar(declaraDemais, nome, KQuaseQuatroGiB);  // 12 GiB in all

    // More than the drive holds, with the bound lifted so that only the free space stops it.
    const qint64 livres = QStorageInfo(Destino()).bytesAvailable();
    ASSERT_GT(livres, 0);
    QList<TEntrada> alemDoDisco{ok};
    const qint64 quantas = livres / KQuaseQuatroGiB + 2;
    for (qint64 i = 0; i < quantas; ++i)
        alemDoDisco << TEntrada{QStringLiteral("d%1.bin").arg(i), "x"};
    QByteArray declaraAlemDoDisco = Zip(alemDoDisco);
    for (qint64 i = 0; i < quantas; ++i)
        Declarar(declaraAlemDoDisco, QStringLiteral("d%1.bin").arg(i).toLatin1(), KQuaseQuatroGiB);
    TLimitesZip semLimite;
    semLimite.Bytes = std::numeric_limits<qint64>::max();

    const struct {
        const char* nome;
        QByteArray zip;
        TLimitesZip limites;
        const char* motivo;
    } casos[] = {
        {"too many entries", Zip(muitas), {},
         "O arquivo compactado tem 100.001 entradas, mais do que as 100.000 que o instalador aceita."},
        {"declares more than the bound", declaraDemais, {},
         "O arquivo compactado ocupa 12,00 GiB descompactado, mais do que os 8,00 GiB que o instalador aceita."},
        {"declares more than the drive's free space", declaraAlemDoDisco, semLimite, "livres na unidade de destino."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TExtratorZip extrator(caso.limites);
        const QString motivo = Extrair(extrator, Gravar(QStringLiteral("bomba.zip"), caso.zip), FToken);
        EXPECT_TRUE(motivo.endsWith(QString::fromUtf8(caso.motivo))) << motivo.toStdString();
        const QStringList tudo = Tudo();
        EXPECT_TRUE(tudo.isEmpty()) << tudo.size() << " written, first " << tudo.mid(0, 3).join(QLatin1Char(' ')).toStdString();
    }
}

// An entry whose data inflates past the size its header declares is stopped at that size and
// not extracted; one whose data ends before it fails too. The other entries are extracted.
TEST_F(AmbienteZip, EntryIsNeverUnpackedPastItsDeclaredSize)
{
    const struct {
        const char* nome;
        qsizetype real;
        quint32 declarado;
        const char* motivo;
    } casos[] = {
        {"inflates to 64 MiB, declares 1000 bytes", 64 * 1024 * 1024, 1000,
         "\"bomba.bin\": descompacta mais do que os 1000 bytes que declara"},
        {"inflates to 1000 bytes, declares 2000", 1000, 2000, "\"bomba.bin\": "},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QDir(Destino()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Destino()));
        QByteArray zip = Zip({{QStringLiteral("bomba.bin"), QByteArray(caso.real, '\0')}, {QStringLiteral("ok.txt"), "ok"}});
        Declarar(zip, "bomba.bin", caso.declarado);
        TContador contador;
        TExtratorZip extrator;
        const QString motivo = Extrair(extrator, Gravar(QStringLiteral("bomba.zip"), zip), contador);
        EXPECT_TRUE(motivo.startsWith(QStringLiteral("Não foi possível extrair do arquivo compactado: ") + QString::fromUtf8(caso.motivo)))
            << motivo.toStdString();
        EXPECT_EQ(Tudo(), QStringList{QStringLiteral("ok.txt")}) << "no part of the entry is left";
        // Two entries and a few blocks: the 64 MiB would take 256 blocks.
        EXPECT_LT(contador.Checagens(), 10);
    }
}

// Names Windows refuses, and second names of one file, in one archive or across the archives
// of one extractor: each is named with its reason, and the rest is extracted.
TEST_F(AmbienteZip, EntriesNamedAsWindowsWouldNotTakeThemAreRefusedAlone)
{
    const QByteArray primeiro = Zip({
        {QStringLiteral("ok.txt"), "ok"},
        {QStringLiteral("NUL.txt"), "nul"},
        {QStringLiteral("Docs/COM1.dll"), "com1"},
        {QStringLiteral("Docs/Leia.txt "), "leia"},
        {QStringLiteral("Docs/a.txt"), "a"},
        {QStringLiteral("docs/A.TXT"), "A"},
        {QStringLiteral("Ajuda./x.txt"), "ajuda"},
        {QStringLiteral("Docs/VERSIO~1.UPD"), "curto"},
        {QStringLiteral("Docs/a.txt:fluxo"), "fluxo"},
    });
    const QByteArray segundo = Zip({{QStringLiteral("OK.TXT"), "outro ok"}, {QStringLiteral("Docs/b.txt"), "b"}});
    TExtratorZip extrator;

    const QString motivo1 = Extrair(extrator, Gravar(QStringLiteral("um.zip"), primeiro), FToken);
    for (const char* esperado : {
             "\"NUL.txt\" (\"NUL\" é o nome de um dispositivo do Windows)",
             "\"Docs/COM1.dll\" (\"COM1\" é o nome de um dispositivo do Windows)",
             "\"Docs/Leia.txt \" (o nome termina com ponto ou espaço, que o Windows remove)",
             "\"docs/A.TXT\" (o mesmo nome, para o Windows, que \"Docs/a.txt\")",
             "\"Ajuda./x.txt\" (o nome termina com ponto ou espaço",
             "\"Docs/VERSIO~1.UPD\" (o nome tem a forma de um nome curto do Windows (8.3)",
         })
        EXPECT_TRUE(motivo1.contains(QString::fromUtf8(esperado))) << esperado << "\n" << motivo1.toStdString();
    EXPECT_TRUE(motivo1.startsWith(QStringLiteral("O arquivo compactado contém caminhos fora da pasta de instalação: "
                                                  "\"Docs/a.txt:fluxo\". O arquivo compactado contém nomes inválidos no "
                                                  "Windows: \"NUL.txt\"")))
        << motivo1.toStdString();
    EXPECT_FALSE(motivo1.contains(QStringLiteral("\"ok.txt\""))) << motivo1.toStdString();

    const QString motivo2 = Extrair(extrator, Gravar(QStringLiteral("dois.zip"), segundo), FToken);
    EXPECT_EQ(motivo2, QStringLiteral("O arquivo compactado contém nomes inválidos no Windows: \"OK.TXT\" (o mesmo nome, "
                                      "para o Windows, que \"ok.txt\")."));

    EXPECT_EQ(Arvore(Destino()), (QStringList{QStringLiteral("Docs/a.txt"), QStringLiteral("Docs/b.txt"), QStringLiteral("ok.txt")}));
    EXPECT_EQ(QFile(Destino() + QStringLiteral("ok.txt")).size(), 2) << "the first name met stays";

    // Another extractor, another folder: the names met before are nothing to it.
    TExtratorZip outro;
    EXPECT_EQ(Extrair(outro, Gravar(QStringLiteral("dois.zip"), segundo), FToken), QString());
}

}  // namespace
