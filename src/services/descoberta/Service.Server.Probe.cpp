#include "Service.Server.Probe.h"

#include "Database.Client.h"
#include "Platform.Sockets.h"
#include "Service.Database.h"

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// Files the rest of the process may still open while a scan has every probe in flight: the
// connections that examine answering hosts, the log files, the libraries' own.
constexpr int kReservedFiles = 256;
constexpr int kMinInFlight = 16;

const QByteArray kSchema = QByteArrayLiteral("atualizador");

struct TProbe {
    MYSQL* Handle = nullptr;
    qint64 Index = -1;
    int Waiting = 0;  // MYSQL_WAIT_* bits the client library waits for
    // The library's time-out of its current wait, and the bound of the whole probe; the
    // earlier of the two ends the wait.
    bool HasDeadline = false;
    TClock::time_point Deadline;
    TClock::time_point End;
    platform::SocketHandle Socket = -1;
    // The relay's, when the probe goes through one, and the port last told to it.
    TServerProbe::TClaim Claim;
    quint16 Claimed = 0;
    // The client library reads these until the connect has ended.
    QByteArray Host, Usuario, Senha;
    unsigned int Port = 3306;
};

// Where the probes' addresses come from: a scan list, or a feed that grows while they run.
class TSource {
public:
    virtual ~TSource() = default;
    // The next address and its number, and its relay's claim (empty when it has none).
    virtual bool Take(qint64& index, QString& host, TServerProbe::TClaim& claim) = 0;
    virtual bool Exhausted() = 0;
    // Whether an address may still come that is not waiting now.
    virtual bool Growing() = 0;
    virtual void WaitForMore(int ms) = 0;
};

class TRangeSource final : public TSource {
public:
    explicit TRangeSource(const TIPRange& hosts) : FHosts(hosts) {}
    bool Take(qint64& index, QString& host, TServerProbe::TClaim& claim) override
    {
        if (FNext >= FHosts.size())
            return false;
        claim = nullptr;
        index = FNext;
        host = FHosts.at(FNext++);
        return true;
    }
    bool Exhausted() override { return FNext >= FHosts.size(); }
    bool Growing() override { return false; }
    void WaitForMore(int) override {}

private:
    const TIPRange& FHosts;
    qint64 FNext = 0;
};

class TFeedSource final : public TSource {
public:
    explicit TFeedSource(TServerProbe::TFeed& feed) : FFeed(feed) {}
    bool Take(qint64& index, QString& host, TServerProbe::TClaim& claim) override
    {
        return FFeed.Take(index, host, &claim);
    }
    bool Exhausted() override { return FFeed.Exhausted(); }
    bool Growing() override { return !FFeed.Exhausted(); }
    void WaitForMore(int ms) override { FFeed.WaitForMore(ms); }

private:
    TServerProbe::TFeed& FFeed;
};

class TProbeLoop {
public:
    TProbeLoop(TSource& source, const TServerProbe::TOptions& options, const TServerProbe::TStopped& stopped,
               const TServerProbe::TOnResult& onResult)
        : FSource(source), FOptions(options), FStopped(stopped), FOnResult(onResult)
    {
    }

    void Run()
    {
        TDatabaseClient::EnsureThread();
        const int limit = FOptions.MaxInFlight > 0 ? std::min(FOptions.MaxInFlight, TServerProbe::InFlightLimit())
                                                   : TServerProbe::InFlightLimit();
        std::vector<platform::SocketWait> waits;
        qint64 index = 0;
        QString host;
        TServerProbe::TClaim claim;
        for (;;) {
            while (static_cast<int>(FActive.size()) < limit && !Canceled() && FSource.Take(index, host, claim))
                Start(index, host, std::move(claim));
            if (FActive.empty()) {
                if (!MoreToStart())
                    return;
                FSource.WaitForMore(TServerProbe::kStopPollMs);
                continue;
            }

            waits.resize(FActive.size());
            for (std::size_t i = 0; i < FActive.size(); ++i) {
                const TProbe& p = FActive[i];
                waits[i] = {};
                waits[i].socket = p.Socket;
                waits[i].read = (p.Waiting & MYSQL_WAIT_READ) != 0;
                waits[i].write = (p.Waiting & MYSQL_WAIT_WRITE) != 0;
                waits[i].except = (p.Waiting & MYSQL_WAIT_EXCEPT) != 0;
            }
            platform::WaitSockets(waits, WaitTimeoutMs());

            const TClock::time_point now = TClock::now();
            const bool stopped = Canceled();
            // Backwards, so that a finished probe can take the last one's place.
            for (std::size_t i = FActive.size(); i-- > 0;) {
                int events = 0;
                if (waits[i].readable)
                    events |= MYSQL_WAIT_READ;
                if (waits[i].writable)
                    events |= MYSQL_WAIT_WRITE;
                if (waits[i].exceptional)
                    events |= MYSQL_WAIT_EXCEPT;
                if (events == 0 && (stopped || Expired(FActive[i], now)))
                    events = MYSQL_WAIT_TIMEOUT;
                if (events == 0)
                    continue;
                MYSQL* connected = nullptr;
                const int status = mysql_real_connect_cont(&connected, FActive[i].Handle, events);
                if (Settle(FActive[i], status, connected)) {
                    FActive[i] = std::move(FActive.back());
                    FActive.pop_back();
                }
            }
        }
    }

    ~TProbeLoop()
    {
        // Only reached with probes in flight when a result handler raised.
        for (TProbe& p : FActive)
            mysql_close(p.Handle);
        for (MYSQL* handle : FSpare)
            mysql_close(handle);
    }

private:
    bool Canceled() const { return FStopped && FStopped(); }
    int TimeOut() const { return std::max(FOptions.TimeOut, 1); }
    static bool Expired(const TProbe& p, TClock::time_point now)
    {
        return now >= p.End || (p.HasDeadline && now >= p.Deadline);
    }
    // A handle is only kept while probes are still to start; the others are closed as their
    // probes end, while the loop waits for the rest, rather than all at once at the end.
    bool MoreToStart() const { return !Canceled() && !FSource.Exhausted(); }

    void Start(qint64 index, const QString& address, TServerProbe::TClaim claim)
    {
        TProbe p;
        p.Index = index;
        p.Claim = std::move(claim);
        p.End = TClock::now() + std::chrono::seconds(static_cast<long long>(TimeOut()) * TServerProbe::kDeadlineFactor);
        QString host;
        int port = 3306;
        TConnectionParam::SplitServidorEPorta(address, host, port);
        p.Host = host.toUtf8();
        p.Usuario = FOptions.Usuario.toUtf8();
        p.Senha = FOptions.Senha.toUtf8();
        p.Port = static_cast<unsigned int>(port);

        if (!FSpare.empty()) {
            p.Handle = FSpare.back();
            FSpare.pop_back();
            Connect(p);
            return;
        }
        p.Handle = mysql_init(nullptr);
        if (!p.Handle) {
            Report(index, false);
            return;
        }
        TDatabaseClient::RestrictAuthentication(p.Handle);
        // The settings of every other connection of the installer; the probe's own time-out
        // bounds the connect and every wait of the handshake, the only talk a probe has.
        TDatabaseClient::ApplyOptions(p.Handle, TimeOut());
        if (mysql_options(p.Handle, MYSQL_OPT_NONBLOCK, nullptr) != 0) {
            mysql_close(p.Handle);
            Report(index, false);
            return;
        }
        Connect(p);
    }

    void Connect(TProbe& p)
    {
        MYSQL* connected = nullptr;
        const int status = mysql_real_connect_start(&connected, p.Handle, p.Host.constData(), p.Usuario.constData(),
                                                    p.Senha.constData(), kSchema.constData(), p.Port, nullptr, 0);
        if (!Settle(p, status, connected))
            FActive.push_back(std::move(p));
    }

    // After a step of the connect: true when the probe has ended (and has been reported).
    bool Settle(TProbe& p, int status, MYSQL* connected)
    {
        if (status == 0) {
            // Connected means the handshake is complete; closing sends the server a quit. A
            // handle whose connect failed has already closed its socket and keeps its settings,
            // and is kept for the next probe (see FSpare).
            if (connected || !MoreToStart())
                mysql_close(p.Handle);
            else
                FSpare.push_back(p.Handle);
            p.Handle = nullptr;
            Report(p.Index, connected != nullptr);
            return true;
        }
        p.Waiting = status;
        const auto socket = static_cast<platform::SocketHandle>(mysql_get_socket(p.Handle));
        if (socket != p.Socket) {
            p.Socket = socket;
            platform::TuneProbeSocket(socket);
        }
        if (p.Claim) {
            // The library has started its connect before it first waits, so the system has
            // given the socket its port by now; asked at every step all the same, in case the
            // library has moved to another socket.
            const quint16 port = platform::LocalPort(socket);
            if (port != 0 && port != p.Claimed) {
                p.Claimed = port;
                p.Claim(port);
            }
        }
        p.HasDeadline = (status & MYSQL_WAIT_TIMEOUT) != 0;
        if (p.HasDeadline)
            p.Deadline = TClock::now() + std::chrono::milliseconds(mysql_get_timeout_value_ms(p.Handle));
        return false;
    }

    int WaitTimeoutMs() const
    {
        // Every probe has its end, so the loop always wakes by the first of them.
        TClock::time_point first = TClock::time_point::max();
        for (const TProbe& p : FActive) {
            first = std::min(first, p.End);
            if (p.HasDeadline)
                first = std::min(first, p.Deadline);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(first - TClock::now()).count();
        // Rounded up, so a wake-up never comes a moment before the deadline it is for; a
        // search that can be stopped looks for the stop between waits.
        long long longest = FStopped ? TServerProbe::kStopPollMs : 60LL * 60 * 1000;
        if (FSource.Growing())
            longest = std::min<long long>(longest, TServerProbe::kFeedPollMs);
        return static_cast<int>(std::clamp<long long>(left + 1, 0, longest));
    }

    void Report(qint64 index, bool connected)
    {
        if (FOnResult)
            FOnResult(index, connected);
    }

    TSource& FSource;
    const TServerProbe::TOptions& FOptions;
    const TServerProbe::TStopped& FStopped;
    const TServerProbe::TOnResult& FOnResult;
    std::vector<TProbe> FActive;
    // Handles of failed probes, reused by the next ones. Each holds the client library's
    // coroutine stack (256 KiB); a new handle per probe would spread the stack's used pages
    // over the whole heap, and a long scan would end up resident with every stack in full.
    // Reused, a handle only ever uses the top pages of its own stack.
    std::vector<MYSQL*> FSpare;
};

}  // namespace

void TServerProbe::Run(const TIPRange& Hosts, const TOptions& Options, const TStopped& Stopped,
                       const TOnResult& OnResult)
{
    TRangeSource source(Hosts);
    TProbeLoop loop(source, Options, Stopped, OnResult);
    loop.Run();
}

void TServerProbe::Run(TFeed& Hosts, const TOptions& Options, const TStopped& Stopped, const TOnResult& OnResult)
{
    TFeedSource source(Hosts);
    TProbeLoop loop(source, Options, Stopped, OnResult);
    loop.Run();
}

void TServerProbe::TFeed::Add(const QString& Host, const QString& ConnectTo, TClaim Claim)
{
    {
        std::lock_guard<std::mutex> lock(FLock);
        FHosts.push_back({Host, ConnectTo.isEmpty() ? Host : ConnectTo, std::move(Claim)});
    }
    FCame.notify_one();
}

void TServerProbe::TFeed::Close()
{
    {
        std::lock_guard<std::mutex> lock(FLock);
        FClosed = true;
    }
    FCame.notify_one();
}

bool TServerProbe::TFeed::Take(qint64& Index, QString& ConnectTo, TClaim* Claim)
{
    std::lock_guard<std::mutex> lock(FLock);
    if (FTaken >= static_cast<qint64>(FHosts.size()))
        return false;
    Index = FTaken;
    TEntry& entry = FHosts[static_cast<std::size_t>(FTaken++)];
    ConnectTo = entry.ConnectTo;
    // Moved out: the entry stays for At, the relay's share goes with the probe.
    TClaim claim = std::move(entry.Claim);
    if (Claim)
        *Claim = std::move(claim);
    return true;
}

QString TServerProbe::TFeed::At(qint64 Index)
{
    std::lock_guard<std::mutex> lock(FLock);
    return FHosts.at(static_cast<std::size_t>(Index)).Host;
}

bool TServerProbe::TFeed::Exhausted()
{
    std::lock_guard<std::mutex> lock(FLock);
    return FClosed && FTaken >= static_cast<qint64>(FHosts.size());
}

void TServerProbe::TFeed::WaitForMore(int Ms)
{
    std::unique_lock<std::mutex> lock(FLock);
    FCame.wait_for(lock, std::chrono::milliseconds(Ms),
                   [this] { return FClosed || FTaken < static_cast<qint64>(FHosts.size()); });
}

int TServerProbe::InFlightLimit()
{
    const int files = platform::RaiseOpenFileLimit(kMaxInFlight + kReservedFiles);
    return std::clamp(files - kReservedFiles, kMinInFlight, kMaxInFlight);
}
