#include "bench_pacote.h"

#include "Service.Database.h"

#include <QCryptographicHash>
#include <QProcessEnvironment>

#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr qint64 KMiB = 1024 * 1024;

TConnectionPtr Conectar(const QString& Servidor, const QString& Schema)
{
    return TDatabase::GetConnection(TConnectionParam::Get(Servidor, Schema, QStringLiteral("root"), SenhaBench()));
}

// Bytes that do not repeat within a part, different for every file, part and version; the
// first version's (Geracao 0) are those of every earlier run of this benchmark.
QByteArray Parte(int Arquivo, int Parte, qint64 Tamanho, qint64 Geracao = 0)
{
    QByteArray bytes(Tamanho, Qt::Uninitialized);
    quint64 x = 0x9E3779B97F4A7C15ull ^ (static_cast<quint64>(Arquivo) << 32) ^ static_cast<quint64>(Parte)
                ^ (static_cast<quint64>(Geracao) * 0xD1B54A32D192ED03ull);
    for (qint64 i = 0; i < Tamanho; i += 8) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        for (int b = 0; b < 8 && i + b < Tamanho; ++b)
            bytes[i + b] = static_cast<char>(x >> (8 * b));
    }
    return bytes;
}

struct TArquivoBench {
    int Id;
    int Partes;
    QString Nome;
};

// The files that PrepararPacote made (a package may hold others beside them), in its order.
std::vector<TArquivoBench> ArquivosBench(TConnection& Conn, int Pacote)
{
    const TResultSetPtr lista = TDatabase::Get(
        Conn,
        QStringLiteral("SELECT c.executavel_id, c.partes, c.nome_arquivo FROM executavel_cab c JOIN pacote_det d "
                       "ON d.executavel_id = c.executavel_id WHERE d.pacote_id = :pacote "
                       "AND c.nome_arquivo LIKE 'Programa___.dll' ORDER BY c.executavel_id"),
        {Pacote});
    std::vector<TArquivoBench> arquivos;
    for (; !lista->Eof(); lista->Next())
        arquivos.push_back({lista->Field(0).toInt(), lista->Field(1).toInt(), lista->Field(2).toString()});
    return arquivos;
}

}  // namespace

QString SenhaBench()
{
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("INSTALADOR_BENCH_PASSWORD"));
}

int PrepararPacote(const QString& Servidor, const QString& Schema, int Arquivos, int MibArquivo, int MibParte)
{
    const TConnectionPtr conn = Conectar(Servidor, {});
    const QString nome = QLatin1Char('`') + Schema + QLatin1Char('`');
    TDatabase::ExecuteSql(*conn, QStringLiteral("DROP DATABASE IF EXISTS ") + nome);
    TDatabase::ExecuteSql(*conn, QStringLiteral("CREATE DATABASE ") + nome);
    for (const char* tabela : {"pacote", "pacote_det", "executavel_cab", "executavel_det"})
        TDatabase::ExecuteSql(*conn, QStringLiteral("CREATE TABLE %1.%2 LIKE atualizador.%2").arg(nome, QString::fromLatin1(tabela)));
    TDatabase::ExecuteSql(*conn, QStringLiteral("INSERT INTO %1.pacote (pacote_id, versao, apagado, liberado) VALUES (1, 100, 'N', 'S')").arg(nome));

    const int partes = MibArquivo / MibParte;
    for (int arquivo = 1; arquivo <= Arquivos; ++arquivo) {
        QCryptographicHash md5(QCryptographicHash::Md5);
        for (int parte = 1; parte <= partes; ++parte) {
            const QByteArray bytes = Parte(arquivo, parte, MibParte * KMiB);
            md5.addData(bytes);
            TDatabase::ExecuteSql(*conn, QStringLiteral("INSERT INTO %1.executavel_det (executavel_id, parte_id, binario) "
                                                        "VALUES (:id, :parte, :binario)").arg(nome),
                                  {arquivo, parte, bytes});
        }
        TDatabase::ExecuteSql(*conn, QStringLiteral("INSERT INTO %1.executavel_cab (executavel_id, nome_arquivo, partes, "
                                                    "md5_executavel, tamanho) VALUES (:id, :nome, :partes, :md5, :tamanho)").arg(nome),
                              {arquivo, QStringLiteral("Programa%1.dll").arg(arquivo, 3, 10, QLatin1Char('0')), partes,
                               QString::fromLatin1(md5.result().toHex()), qint64(MibArquivo) * KMiB});
        TDatabase::ExecuteSql(*conn, QStringLiteral("INSERT INTO %1.pacote_det (pacote_id, executavel_id) VALUES (1, :id)").arg(nome),
                              {arquivo});
    }
    std::printf("prepared %s: %d files x %d MiB in %d MiB parts\n", qPrintable(Schema), Arquivos, MibArquivo, MibParte);
    return 0;
}

int MudarPacote(const QString& Servidor, const QString& Schema, TMudanca Mudanca)
{
    const TConnectionPtr conn = Conectar(Servidor, Schema);
    const int anterior =
        TDatabase::GetValue(*conn, QStringLiteral("SELECT MAX(pacote_id) FROM pacote WHERE apagado = 'N' AND liberado = 'S'")).toInt();
    const int pacote = TDatabase::GetValue(*conn, QStringLiteral("SELECT MAX(pacote_id) FROM pacote")).toInt() + 1;
    const qint64 versao = TDatabase::GetValue(*conn, QStringLiteral("SELECT MAX(versao) FROM pacote")).toLongLong() + 1;
    std::vector<TArquivoBench> arquivos = ArquivosBench(*conn, anterior);
    if (arquivos.empty())
        throw std::runtime_error("the newest released package holds no file that preparar made");

    // A part inside the package and inside its file, of the same size as before: neither the
    // package's first or last bytes nor a file's size give the change away.
    int parteMudada = 0;
    if (Mudanca == TMudanca::UmaParte) {
        TArquivoBench escolhido = arquivos[arquivos.size() / 2];
        parteMudada = escolhido.Partes >= 2 ? 2 : 1;
        arquivos = {std::move(escolhido)};
    }

    int partesMudadas = 0;
    for (const TArquivoBench& arquivo : arquivos) {
        QCryptographicHash md5(QCryptographicHash::Md5);
        for (int parte = 1; parte <= arquivo.Partes; ++parte) {
            const QVariantList chave{arquivo.Id, parte};
            QByteArray bytes;
            if (parteMudada == 0 || parte == parteMudada) {
                const qint64 tamanho = TDatabase::GetValue(*conn, QStringLiteral("SELECT LENGTH(binario) FROM executavel_det "
                                                                                 "WHERE executavel_id = :id AND parte_id = :parte"),
                                                           chave).toLongLong();
                bytes = Parte(arquivo.Id, parte, tamanho, versao);
                TDatabase::ExecuteSql(*conn, QStringLiteral("UPDATE executavel_det SET binario = :binario "
                                                            "WHERE executavel_id = :id AND parte_id = :parte"),
                                      {bytes, arquivo.Id, parte});
                ++partesMudadas;
            } else {
                bytes = TDatabase::GetValue(*conn, QStringLiteral("SELECT binario FROM executavel_det "
                                                                  "WHERE executavel_id = :id AND parte_id = :parte"),
                                            chave).toByteArray();
            }
            md5.addData(bytes);
        }
        TDatabase::ExecuteSql(*conn, QStringLiteral("UPDATE executavel_cab SET md5_executavel = :md5 WHERE executavel_id = :id"),
                              {QString::fromLatin1(md5.result().toHex()), arquivo.Id});
    }

    TDatabase::ExecuteSql(*conn, QStringLiteral("INSERT INTO pacote (pacote_id, versao, apagado, liberado) VALUES (:pacote, :versao, 'N', 'S')"),
                          {pacote, versao});
    TDatabase::ExecuteSql(*conn, QStringLiteral("INSERT INTO pacote_det (pacote_id, executavel_id) "
                                                "SELECT :pacote, executavel_id FROM pacote_det WHERE pacote_id = :anterior"),
                          {pacote, anterior});
    const QString mudanca = parteMudada != 0
                                ? QStringLiteral("part %1 of %2").arg(parteMudada).arg(arquivos.front().Nome)
                                : QStringLiteral("all %1 parts of %2 files").arg(partesMudadas).arg(arquivos.size());
    std::printf("released package %d, version %lld, changed: %s\n", pacote, static_cast<long long>(versao), qPrintable(mudanca));
    return 0;
}
