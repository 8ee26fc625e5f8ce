#pragma once
// Step 1 without a window: the servers of one named host, searched as the manual step does,
// or of the local network, searched as the automatic step does; the choice among them; and
// the printed list.

#include "Desassistido.Codigos.h"
#include "Desassistido.Opcoes.h"
#include "Service.Server.h"

#include <QByteArray>

class TSaidaDesassistida;

class ServidoresDesassistidos {
public:
    // In display order; Progresso prints what the search is doing. A host that cannot be reached, or refuses the credentials, raises
    // EFimDesassistido with csSemServidor and the manual step's message. A host with schemas left
    // out (ServerService::kMaxSchemasPerHost) gets a line "Atenção: ..." on standard error.
    // A scan for an installation or a check that names --database ends once a server of that
    // schema has been found: the result then holds the servers found until then.
    static TServidores Buscar(const TOpcoesDesassistido& Opcoes, TSaidaDesassistida& Saida, bool Progresso);
    // The server named by Database (any letter case), or the only one found. Nothing found, or
    // no server of that name, is csSemServidor; several without a name is csErroUso.
    static TServidor Escolher(const TServidores& Servidores, const QString& Database);

    static QString Tipo(const TServidor& Servidor);  // "escritorio", "loja" or ""
    // ip, database, tipo, filial_id, filial_nome, cnpj separated by tabs.
    static QString Linha(const TServidor& Servidor);
    static QByteArray Json(const TServidores& Servidores);

    // The manual step's message for a failed connection to "atualizador".
    static QString MensagemConexao(int Codigo, const QString& Mensagem, bool CredenciaisPadrao);
};
