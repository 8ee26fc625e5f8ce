#pragma once
// One file of the package made ready in the staging folder, moving over the network only what
// the terminal does not have yet:
//   - when the terminal's copy (the installed file, or the cached archive) already has the
//     row's MD5, nothing is fetched and nothing is written;
//   - otherwise the server tells each part's MD5, the copy is hashed at the same offsets, and
//     only the parts that differ are fetched; the others are read from the copy;
//   - the file put together is checked against the row's MD5; on any difference the whole file
//     is fetched once more.
// Every byte lands once in the staged file, written whole or not at all.

#include "Service.Ambiente.Pacote.h"

#include <QString>

#include <functional>

class ICancelToken;

struct TResultadoPreparo {
    bool Igual = false;    // the copy is the file: nothing staged
    qint64 Tamanho = 0;    // bytes of the file
    qint64 Recebidos = 0;  // bytes of parts fetched from the server
};

class TPreparoArquivo {
public:
    // Copia may be absent. Raises EArquivoPacote when the file cannot be staged intact (then
    // no Alvo is left); the database error itself when the connection is lost;
    // EOperationCanceled between parts and blocks. AoReceber is told each fetched part's size.
    static TResultadoPreparo Preparar(TConnection& Conn, const TArquivoValido& Arquivo, const QString& Copia,
                                      const QString& Alvo, const ICancelToken& Token,
                                      const std::function<void(qint64 Bytes)>& AoReceber = {});
};
