#pragma once
// The newest released package of the server's update schema and what the server says of its
// files: the rows of executavel_cab, each part's MD5 and size, and the parts themselves,
// streamed in order by one statement per file so that memory holds one part at a time.

#include "Service.Database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <exception>
#include <functional>

class ICancelToken;

// One row of executavel_cab, as the server gave it: nothing here is trusted yet.
struct TArquivoPacote {
    QVariant ExecutavelId;
    QVariant NomeArquivo;
    QVariant Partes;
    QVariant Md5;
    // Bytes of the whole file, when the schema has the column "tamanho" (null otherwise). Only
    // for telling progress: the download never trusts it.
    QVariant Tamanho;

    // The name to show in failure records (the code of the file when it has no name).
    QString NomeExibicao() const;
};

// A row that can be installed: a plain file name, a code, a part count and an MD5.
struct TArquivoValido {
    qint64 Id = 0;
    QString Nome;
    qint64 Partes = 0;
    QString Md5;  // lower-case hexadecimal
};

// What the server says of one stored part, without sending it.
struct TParteRemota {
    qint64 Tamanho = 0;
    QString Md5;  // lower-case hexadecimal
};

class TPacoteAtualizacao {
public:
    // The package's version; 0 when it has none (which package: ServerService::UltimoPacote).
    static qint64 Versao(TConnection& Conn, int Pacote);
    static QList<TArquivoPacote> Arquivos(TConnection& Conn, int Pacote);

    // Whether the file is a zip archive to unpack rather than to copy (by its extension).
    static bool EhZip(const QString& NomeArquivo);

    // Raises EArquivoPacote, saying why, for a row that cannot be installed.
    static TArquivoValido Validar(const TArquivoPacote& Arquivo);

    // Each part's size and MD5 as the server computes them, parts 1 to Partes in order.
    // Raises EArquivoPacote when a part is missing, repeated or empty.
    static QVector<TParteRemota> Partes(TConnection& Conn, const TArquivoValido& Arquivo);

    // Streams the parts whose numbers are in Quais (all of them when Quais is empty), in
    // order, to AoReceber with their number and bytes. Raises EArquivoPacote when a part is
    // missing, repeated, out of order or empty; the database error itself when the
    // connection is lost; EOperationCanceled when the token is raised between parts.
    static void ReceberPartes(TConnection& Conn, const TArquivoValido& Arquivo, const QVector<qint64>& Quais,
                              const ICancelToken& Token,
                              const std::function<void(qint64 Parte, const QByteArray& Bytes)>& AoReceber);

    // An error of the connection rather than of one file: the client lost the server, so the
    // remaining files cannot come either.
    static bool ErroDeConexao(const std::exception& Erro);
};
