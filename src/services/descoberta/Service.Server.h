#pragma once
// Finding the system's database servers and judging whether a chosen one may be used. A
// server is one schema of the system on one MySQL host. Stateless: every call opens and
// closes its own connections.

#include "Database.Deadline.h"
#include "Service.Network.Range.h"
#include "Threading.Cancellation.h"
#include "Types.Servidores.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TConnection;

using TServidores = QList<TServidor>;

class ServerService {
public:
    // Told how many addresses of the scan list have been probed so far, and of how many:
    // once before the first probe ends, then after each; on the thread that runs the probes.
    using TAvisoSondagem = std::function<void(qint64 Sondados, qint64 Total)>;
    // Told, on the thread that examined the host, how many of its schemas were left out
    // (kMaxSchemasPerHost).
    using TAvisoNaoExaminados = std::function<void(const QString& Ip, qsizetype Quantidade)>;
    // Told the servers of one host as soon as that host has been examined, while the search
    // goes on (never with an empty list); on the thread that examined it, one host at a time.
    using TAvisoEncontrados = std::function<void(const TServidores& Servidores)>;

    // At most this many schemas of one host are examined, in the order the host lists them;
    // the rest are logged (and told) as not examined. A shop's host holds a schema per branch
    // and a few of its own, well under this; 64 examinations, kSchemaWorkers at a time, each
    // a login and one query, fit the host's budget (budgets::kExamination) with room to spare,
    // and a host that lists 100,000 schemas does not get 100,000 logins.
    static constexpr int kMaxSchemasPerHost = 64;
    // "127.0.0.1: 36 bancos de dados não examinados (limite de 64 por servidor)".
    static QString TextoNaoExaminados(const QString& Ip, qsizetype Quantidade);

    // What bounds the examination of one host: one deadline for all of it (its schema list
    // and every schema), and the search's cancel, which abandons its connections at once.
    struct TExame {
        TDeadline Prazo;
        std::shared_ptr<ICancelToken> Cancelamento;
    };
    // A new examination: budgets::kExamination from now.
    static TExame NovoExame(const std::shared_ptr<ICancelToken>& CancelToken);


    // The automatic search over the scan list of NetworkService::GetIPRange, with the default
    // database credentials. Unsorted; a partial result once the token is cancelled.
    static TServidores GetAllNetwork(const std::shared_ptr<ICancelToken>& CancelToken,
                                     const TAvisoSondagem& Aviso = {}, const TAvisoEncontrados& Encontrados = {});
    // The manual search of one host ("localhost" is the workstation's own address), within
    // the host's budget; nothing once the token is cancelled.
    static TServidores GetAllIp(const QString& Ip, const QString& Usuario, const QString& Senha,
                                const std::shared_ptr<ICancelToken>& CancelToken = TCancelToken::Create(),
                                const TAvisoNaoExaminados& NaoExaminados = {});
    // Display order: address part by part, then schema name.
    static void Sort(TServidores& Servidores);
    // The newest released update package of the host; 0 when there is none. A failure to
    // connect propagates.
    static int GetPacoteId(const QString& IP, const QString& DatabaseUsuario, const QString& DatabaseSenha);
    // The same on an open connection to "atualizador"; every failure gives 0.
    static int GetPacoteId(TConnection& ConnectionAtualizador);
    // The newest package that is neither deleted nor unreleased; 0 when there is none; a
    // failure propagates. The one rule for "the newest released package", wherever it is
    // asked: the validation of a server here, the installation and its check.
    static int UltimoPacote(TConnection& ConnectionAtualizador);
    // Whether the user may go on with the server; says why not in a warning. A failure to
    // reach the server propagates.
    static bool ServidorValido(const TServidor& Servidor);
    // The same judgement in two halves, for a caller that asks the server on a worker and
    // speaks to the user on its own thread: the answer, within the login budget and the
    // token (EOperationCanceled once it is raised), then the warning it calls for (empty when
    // the server may be used).
    enum class TValidacao { Valido, SemPacote, VersaoIncompativel };
    static TValidacao ValidarServidor(const TServidor& Servidor, const std::shared_ptr<ICancelToken>& CancelToken);
    static QString AvisoValidacao(TValidacao Validacao);
    // What the person installing reads when a server typed by hand cannot be reached: the
    // client's error code picks the text; codes without one get the client's own reason.
    static QString MensagemErroConexao(int Codigo, const QString& Mensagem);

    // The pieces of the searches.

    // The automatic search over a given scan list and credentials. Answering hosts are
    // examined kHostWorkers at a time; an examination still waiting for its turn when the
    // token is cancelled never connects, and the running ones abandon their connections.
    static TServidores GetAll(const TIPRange& Ips, const QString& Usuario, const QString& Senha,
                              const std::shared_ptr<ICancelToken>& CancelToken, const TAvisoSondagem& Aviso = {},
                              const TAvisoNaoExaminados& NaoExaminados = {},
                              const TAvisoEncontrados& Encontrados = {});
    // Answering hosts are examined while the probes go on; a shop rarely has more than a few.
    static constexpr int kHostWorkers = 16;
    // IP when a probe connection to its "atualizador" succeeded, else the empty text.
    static QString EstablishConnection(const QString& IP, const QString& DatabaseUsuario,
                                       const QString& DatabaseSenha);
    // The servers of one host, its schemas examined in parallel, all of it within the host's
    // budget; nothing, and no connection, once the token is cancelled, and EOperationCanceled
    // when it is cancelled meanwhile.
    static TServidores Get(const QString& Ip, const QString& Usuario, const QString& Senha,
                           const std::shared_ptr<ICancelToken>& CancelToken,
                           const TAvisoNaoExaminados& NaoExaminados = {});
    // The host's schemas, less the ones never searched, at most kMaxSchemasPerHost of them;
    // NaoExaminados receives how many more there were.
    static QStringList GetDatabases(const QString& IP, const QString& Usuario, const QString& Senha);
    static QStringList GetDatabases(const QString& IP, const QString& Usuario, const QString& Senha,
                                    const TExame& Exame, qsizetype& NaoExaminados);
    // The schema as a server; an empty (reset) one when it is not a server of the system.
    static TServidor GetDatabaseServidor(const QString& DatabaseIP, const QString& DatabaseName,
                                         const QString& DatabaseUsuario, const QString& DatabaseSenha);
    static TServidor GetDatabaseServidor(const QString& DatabaseIP, const QString& DatabaseName,
                                         const QString& DatabaseUsuario, const QString& DatabaseSenha,
                                         const TExame& Exame);

    static QString GetQuery();

    // Schemas never searched, matched without regard to case.
    static const QStringList& BancosDesconsiderados();
};
