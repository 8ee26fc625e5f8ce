#pragma once
// The newest released package of the server's update schema and the download of its files.
// A file's content is stored in numbered parts; each part is appended to disk as it arrives
// while the file's MD5 is updated, so memory holds one part at a time whatever the file size.

#include "Service.Database.h"

#include <QList>
#include <QString>
#include <QVariant>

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

class TPacoteAtualizacao {
public:
    // The newest package that is neither deleted nor unreleased; 0 when there is none.
    static int UltimoPacote(TConnection& Conn);
    // The package's version; 0 when it has none.
    static qint64 Versao(TConnection& Conn, int Pacote);
    static QList<TArquivoPacote> Arquivos(TConnection& Conn, int Pacote);

    // Whether the file is a zip archive to unpack rather than to copy (by its extension).
    static bool EhZip(const QString& NomeArquivo);

    // Downloads the file into Destino (replacing it) and checks its MD5. Raises
    // EArquivoPacote when this file cannot be received intact (bad name, bad part count,
    // a missing or empty part, no MD5 or another MD5), and then leaves no Destino behind.
    // Raises the database error itself when the connection is lost, and EOperationCanceled
    // when the token is raised between parts.
    // AoReceber, when given, is told the size of each part once it is on disk.
    static void Baixar(TConnection& Conn, const TArquivoPacote& Arquivo, const QString& Destino,
                       const ICancelToken& Token, const std::function<void(qint64 Bytes)>& AoReceber = {});

    // An error of the connection rather than of one file: the client lost the server, so the
    // remaining files cannot come either.
    static bool ErroDeConexao(const std::exception& Erro);
};
