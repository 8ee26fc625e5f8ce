// The two searches: the probe of every address of the scan list and the examination of
// every host that answered, and the display order of what they found.
#include "Service.Server.h"

#include "Database.Budgets.h"
#include "Helper.Configuracao.h"
#include "Helper.Instalador.h"
#include "Platform.Routes.h"
#include "Service.Logger.h"
#include "Service.Network.h"
#include "Service.Server.Connect.h"
#include "Service.Server.Probe.h"
#include "Threading.HandOver.h"
#include "Threading.Parallel.h"

#include <QMutex>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kProbeTimeOut = 1;  // seconds
constexpr int kSchemaWorkers = 8;
// MySQL handshakes in flight at once: only addresses whose port answered get one, a handful
// on a shop's network; a network where thousands answer still gets through them in waves.
constexpr int kMaxHandshakes = 256;


void LogProbe(const QString& ip, bool connected)
{
    // A /8 reports sixteen million probes: no text is made for a trace that is off.
    if (!TConfiguracao::Logger())
        return;
    LoggerService::Add(QStringLiteral("EstablishConnection: ") + PreencheTxt(ip, QStringLiteral(" "), 15)
                       + QStringLiteral(" = ") + (connected ? QStringLiteral("True") : QStringLiteral("False")));
}

// Text order of the original: a to z count as A to Z, every other character by its code.
int CompareText(const QString& a, const QString& b)
{
    const auto upper = [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c;
    };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = upper(a.at(i)).unicode();
        const char16_t y = upper(b.at(i)).unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The results of the workers of one loop, and the first failure among them.
class TCollector {
public:
    void Append(const TServidores& servidores)
    {
        QMutexLocker lock(&FLock);
        FServidores.append(servidores);
    }
    void Fail(std::exception_ptr failure)
    {
        QMutexLocker lock(&FLock);
        if (!FFailure)
            FFailure = failure;
        FFailed = true;
    }
    bool Failed() const { return FFailed.load(); }
    TServidores Take()
    {
        QMutexLocker lock(&FLock);
        if (FFailure)
            std::rethrow_exception(FFailure);
        return FServidores;
    }

private:
    QMutex FLock;
    TServidores FServidores;
    std::exception_ptr FFailure;
    std::atomic<bool> FFailed{false};
};

}  // namespace

TServidores ServerService::GetAllNetwork(const std::shared_ptr<ICancelToken>& CancelToken, const TAvisoSondagem& Aviso,
                                         const TAvisoEncontrados& Encontrados)
{
    return GetAll(NetworkService::GetIPRange(), TConfiguracao::DatabaseUsuario(), TConfiguracao::DatabaseSenha(),
                  CancelToken, Aviso, {}, Encontrados);
}

TServidores ServerService::GetAll(const TIPRange& Ips, const QString& Usuario, const QString& Senha,
                                  const std::shared_ptr<ICancelToken>& CancelToken, const TAvisoSondagem& Aviso,
                                  const TAvisoNaoExaminados& NaoExaminados, const TAvisoEncontrados& Encontrados)
{
    TCollector collector;
    QMutex avisando;  // the news of found servers comes one host at a time
    QThreadPool hosts;
    hosts.setMaxThreadCount(kHostWorkers);
    const auto stopped = [&] { return (CancelToken && CancelToken->Canceled()) || collector.Failed(); };

    const auto examine = [&](const QString& ip) {
        // An examination waits in the queue while others run; by its turn the search may be
        // over, and then it must not open a connection.
        if (stopped())
            return;
        try {
            const TServidores servidores = Get(ip, Usuario, Senha, CancelToken, NaoExaminados);
            if (CancelToken)
                CancelToken->CheckCanceled();
            if (servidores.isEmpty())
                return;
            collector.Append(servidores);
            if (Encontrados) {
                QMutexLocker lock(&avisando);
                Encontrados(servidores);
            }
        } catch (const EOperationCanceled&) {
        } catch (...) {
            collector.Fail(std::current_exception());
        }
    };

    // The handshakes run on a thread of their own, fed by the connect stage below with each
    // address whose port answered; every host that completes one is examined in the pool.
    TServerProbe::TFeed answered;
    std::thread handshakes([&] {
        try {
            TServerProbe::Run(answered, {Usuario, Senha, kProbeTimeOut, kMaxHandshakes}, stopped,
                              [&](qint64 index, bool connected) {
                                  const QString ip = answered.At(index);
                                  LogProbe(ip, connected);
                                  if (connected && !stopped())
                                      HandOver::Start(&hosts, [&examine, ip] { examine(ip); });
                              });
        } catch (...) {
            collector.Fail(std::current_exception());
        }
    });

    const qint64 total = Ips.size();
    qint64 sondados = 0;
    if (Aviso)
        Aviso(0, total);
    try {
        TConnectSweep::TOptions options;
        options.TimeOutMs = kProbeTimeOut * 1000;
        options.Links = platform::DirectLinks();
        qint64 handedOver = -1;
        options.HandOver = [&](qint64 index, quint16 port, TConnectSweep::TClaim claim) {
            handedOver = index;
            const QString ip = Ips.at(index);
            answered.Add(ip, port == 0 ? ip : QStringLiteral("127.0.0.1:%1").arg(port), std::move(claim));
        };
        TConnectSweep::Run(Ips, options, stopped, [&](qint64 index, TConnectSweep::TOutcome outcome) {
            if (Aviso)
                Aviso(++sondados, total);
            // An answer that came as the search stopped is handed to no handshake.
            if (outcome != TConnectSweep::TOutcome::Answered || handedOver != index)
                LogProbe(Ips.at(index), false);
        });
    } catch (...) {
        collector.Fail(std::current_exception());
    }
    answered.Close();
    handshakes.join();
    // Addresses whose port answered but whose handshake a stop kept from starting.
    qint64 index = 0;
    QString connectTo;
    while (answered.Take(index, connectTo))
        LogProbe(answered.At(index), false);
    hosts.waitForDone();
    return collector.Take();
}

QString ServerService::EstablishConnection(const QString& IP, const QString& DatabaseUsuario,
                                           const QString& DatabaseSenha)
{
    bool connected = false;
    try {
        TServerProbe::Run({IP}, {DatabaseUsuario, DatabaseSenha, kProbeTimeOut, 1}, {},
                          [&connected](qint64, bool ok) { connected = ok; });
    } catch (...) {
        connected = false;
    }
    LogProbe(IP, connected);
    return connected ? IP : QString();
}

TServidores ServerService::GetAllIp(const QString& Ip, const QString& Usuario, const QString& Senha,
                                    const std::shared_ptr<ICancelToken>& CancelToken,
                                    const TAvisoNaoExaminados& NaoExaminados)
{
    QString host = Ip;
    if (Ip.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        host = NetworkService::GetIPAddress();
    return Get(host, Usuario, Senha, CancelToken, NaoExaminados);
}

ServerService::TExame ServerService::NovoExame(const std::shared_ptr<ICancelToken>& CancelToken)
{
    return {TDeadline::In(budgets::kExamination), CancelToken};
}

TServidores ServerService::Get(const QString& Ip, const QString& Usuario, const QString& Senha,
                               const std::shared_ptr<ICancelToken>& CancelToken,
                               const TAvisoNaoExaminados& NaoExaminados)
{
    if (CancelToken && CancelToken->Canceled())
        return {};
    const TExame exame = NovoExame(CancelToken);
    qsizetype naoExaminados = 0;
    const QStringList databases = GetDatabases(Ip, Usuario, Senha, exame, naoExaminados);
    if (naoExaminados > 0 && NaoExaminados)
        NaoExaminados(Ip, naoExaminados);
    TCollector collector;
    QThreadPool pool;
    const int workers = std::clamp(static_cast<int>(databases.size()), 1, kSchemaWorkers);
    pool.setMaxThreadCount(workers);
    TParallel::For(
        static_cast<int>(databases.size()),
        [&](int index) {
            if (CancelToken)
                CancelToken->CheckCanceled();
            const TServidor servidor = GetDatabaseServidor(Ip, databases.at(index), Usuario, Senha, exame);
            if (CancelToken)
                CancelToken->CheckCanceled();
            if (!servidor.Database.isEmpty() && servidor.Tipo != Types::Servidores::TTipoServidor::tsIndefinido)
                collector.Append({servidor});
        },
        workers, &pool);
    return collector.Take();
}

void ServerService::Sort(TServidores& Servidores)
{
    std::sort(Servidores.begin(), Servidores.end(), [](const TServidor& a, const TServidor& b) {
        return CompareText(a.ComparerString(), b.ComparerString()) < 0;
    });
}

QString ServerService::MensagemErroConexao(int Codigo, const QString& Mensagem)
{
    switch (Codigo) {
    case 1049:
        return QStringLiteral("1049: Ocorreu um erro durante a conexão ao servidor. Não foi possível encontrar o banco "
                              "de dados \"atualizador\".");
    // The connector names a refused TCP port 2002 where others say 2003: the same situation.
    case 2002:
    case 2003:
        return QStringLiteral("2003: Não foi possível conectar ao servidor com o host informado.");
    case 2005:
        return QStringLiteral("2005: Servidor desconhecido.");
    case 2007:
        return QStringLiteral("2007: Servidor de banco de dados não diposnível.");
    case 2009:
        return QStringLiteral("2009: Informação de Host incorreta.");
    default:
        return QStringLiteral("Ocorreu um erro durante a conexão ao servidor com as credenciais informadas.\r\n\r\n"
                              "Motivo: ") +
               Mensagem;
    }
}
