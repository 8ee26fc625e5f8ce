#pragma once
// A relay on a loopback address in front of a MySQL server: what the client sends goes through
// at once, and what the server answers too, until Trickle() is called. From then on the
// server's bytes reach the client one every KIntervaloMs, a pace at which no wait for the next
// bytes ever runs out, and only a bound on the whole operation ends it.
//
// One thread serves every connection; it never blocks on a client.
// Network rule: listens on, and connects to, loopback addresses only.

#include "ServerGate.h"
#include "ServerTestSupport.h"

#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

namespace servertest {

class TrickleRelay {
public:
    static constexpr int KIntervaloMs = 300;

    TrickleRelay(const char* address, const char* serverAddress, quint16 serverPort)
        : FAddress(address), FServerAddress(serverAddress), FServerPort(serverPort)
    {
        FSocket = BoundSocket(address, FPort);
        if (FSocket < 0 || ::listen(FSocket, 64) != 0) {
            ADD_FAILURE() << "cannot listen on " << address;
            return;
        }
        FThread = std::thread([this] { Serve(); });
    }
    ~TrickleRelay()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
        for (const Relay& relay : FRelays) {
            ::close(relay.Client);
            ::close(relay.Server);
        }
        ::close(FSocket);
    }
    TrickleRelay(const TrickleRelay&) = delete;
    TrickleRelay& operator=(const TrickleRelay&) = delete;

    QString Host() const { return QStringLiteral("%1:%2").arg(QString::fromLatin1(FAddress)).arg(FPort); }
    void Trickle() { FTrickle = true; }

private:
    struct Relay {
        int Client;
        int Server;
        QByteArray Pending;  // the server's bytes not yet handed to the client
    };

    void Serve()
    {
        std::vector<pollfd> polled;
        auto lastByte = std::chrono::steady_clock::now();
        while (!FStop) {
            polled.clear();
            polled.push_back({FSocket, POLLIN, 0});
            for (const Relay& relay : FRelays) {
                polled.push_back({relay.Client, POLLIN, 0});
                polled.push_back({relay.Server, POLLIN, 0});
            }
            ::poll(polled.data(), polled.size(), 20);  // the stop flag and the pace between waits
            const bool due = std::chrono::steady_clock::now() - lastByte >= std::chrono::milliseconds(KIntervaloMs);
            if (due)
                lastByte = std::chrono::steady_clock::now();
            for (std::size_t r = FRelays.size(); r-- > 0;) {
                Relay& relay = FRelays[r];
                bool open = (polled[1 + 2 * r].revents == 0 || ServerGate::Pass(relay.Client, relay.Server))
                            && (polled[2 + 2 * r].revents == 0 || Receive(relay.Server, relay.Pending));
                if (open && !relay.Pending.isEmpty() && (!FTrickle || due)) {
                    const qsizetype count = FTrickle ? 1 : relay.Pending.size();
                    const ssize_t sent = ::send(relay.Client, relay.Pending.constData(), static_cast<std::size_t>(count), MSG_DONTWAIT);
                    if (sent > 0)
                        relay.Pending.remove(0, sent);
                    open = sent > 0 || errno == EAGAIN;
                }
                if (!open) {
                    ::close(relay.Client);
                    ::close(relay.Server);
                    FRelays[r] = FRelays.back();
                    FRelays.pop_back();
                }
            }
            if (polled[0].revents != 0)
                Accept();
        }
    }

    void Accept()
    {
        const int client = ::accept(FSocket, nullptr, nullptr);
        if (client < 0)
            return;
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(FServerPort);
        ::inet_pton(AF_INET, FServerAddress, &sa.sin_addr);
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(server, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
            ::close(server);
            ::close(client);
            return;
        }
        FRelays.push_back({client, server, {}});
    }

    // The server's bytes wait in Pending; false when the server has hung up.
    static bool Receive(int from, QByteArray& pending)
    {
        char buffer[16384];
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        pending.append(buffer, got);
        return true;
    }

    const char* FAddress;
    const char* FServerAddress;
    quint16 FServerPort;
    int FSocket = -1;
    quint16 FPort = 0;
    std::thread FThread;
    std::atomic<bool> FStop{false};
    std::atomic<bool> FTrickle{false};
    std::vector<Relay> FRelays;
};

}  // namespace servertest
