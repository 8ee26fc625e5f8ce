#pragma once
// Loopback listeners in front of a MySQL server, one per address, that tell a test how far a
// search has got. Connections to an address are passed through to the server until one of
// them has said something: the search's connect stage resets its connection without a word,
// and the probe's handshake that follows is the first to speak. Every later one is held
// without a word, as a server that is slow to greet: an examination that has started and waits (or, after TrickleHeld, is sent a long
// greeting a byte at a time). Release closes the held connections and from then on closes
// every new one at once. Without a server every connection is held.
//
// One thread serves every listener; the test waits on what it counts, never on the clock.
// Network rule: listens on, and connects to, loopback addresses only.

#include "MisbehavingHost.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace servertest {

class ServerGate {
public:
    // What the gate has seen: probes passed through whose connection has ended (a connection
    // that never said a word is no probe), and connections held (also those closed at once
    // after Release).
    struct TCounts {
        int Ended = 0;
        int Held = 0;
    };

    // Port 0 takes a free port for each address. ServerPort 0: no server behind the gate.
    ServerGate(const QStringList& addresses, int port, const QString& serverAddress = {}, int serverPort = 0)
        : FServerAddress(serverAddress.toLatin1()), FServerPort(serverPort)
    {
        for (const QString& address : addresses) {
            const sockaddr_in sa = Address(address.toLatin1().constData(), port);
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            const int yes = 1;
            ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            sockaddr_in bound = sa;
            socklen_t len = sizeof bound;
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0 || ::listen(fd, 4096) != 0
                || ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len) != 0) {
                ::close(fd);
                FUnavailable = QStringLiteral("cannot listen on %1:%2").arg(address).arg(port);
                return;
            }
            FListeners.push_back({fd, 0, false});
            FHosts << QStringLiteral("%1:%2").arg(address).arg(ntohs(bound.sin_port));
        }
        FThread = std::thread([this] { Serve(); });
    }
    ~ServerGate()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
        Release();
        for (const Relay& relay : FRelays) {
            ::close(relay.Client);
            ::close(relay.Server);
        }
        for (const Listener& listener : FListeners)
            ::close(listener.Socket);
    }
    ServerGate(const ServerGate&) = delete;
    ServerGate& operator=(const ServerGate&) = delete;

    // Why the gate does not stand; empty when it does.
    const QString& Unavailable() const { return FUnavailable; }
    // "address:port" of each listener, in the order given.
    const QStringList& Hosts() const { return FHosts; }

    TCounts Counts() const
    {
        std::lock_guard<std::mutex> lock(FLock);
        return FCounts;
    }
    // Waits until Reached holds for the counts, at most Bound; false when it never did.
    bool WaitUntil(const std::function<bool(const TCounts&)>& Reached, std::chrono::seconds Bound) const
    {
        std::unique_lock<std::mutex> lock(FLock);
        return FChanged.wait_for(lock, Bound, [&] { return Reached(FCounts); });
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(FLock);
        FReleased = true;
        for (const int fd : FHeld)
            ::close(fd);
        FHeld.clear();
        FHeldSent.clear();
    }
    // From now on the held connections are sent MisbehavingHost's trickled greeting, one byte
    // per Interval each.
    void TrickleHeld(std::chrono::milliseconds Interval)
    {
        std::lock_guard<std::mutex> lock(FLock);
        FTrickle = Interval;
        FNextByte = std::chrono::steady_clock::now() + Interval;
    }

private:
    struct Listener {
        int Socket;
        int Accepted;
        bool Spoken;  // a connection passed through has said something: the probe came
    };
    struct Relay {
        int Client;
        int Server;
        std::size_t Listener;
        bool Spoke;
    };

    static sockaddr_in Address(const char* address, int port)
    {
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(static_cast<quint16>(port));
        ::inet_pton(AF_INET, address, &sa.sin_addr);
        return sa;
    }

    void Serve()
    {
        std::vector<pollfd> polled;
        while (!FStop) {
            polled.clear();
            for (const Listener& listener : FListeners)
                polled.push_back({listener.Socket, POLLIN, 0});
            for (const Relay& relay : FRelays) {
                polled.push_back({relay.Client, POLLIN, 0});
                polled.push_back({relay.Server, POLLIN, 0});
            }
            const int ready = ::poll(polled.data(), polled.size(), 20);
            TrickleStep();
            if (ready <= 0)
                continue;  // the stop flag is looked at between waits
            // The relays first, backwards, so that an ended relay can take the last one's
            // place; new connections add relays that this wait did not cover.
            for (std::size_t r = FRelays.size(); r-- > 0;) {
                Relay& relay = FRelays[r];
                const pollfd& client = polled[FListeners.size() + 2 * r];
                const pollfd& server = polled[FListeners.size() + 2 * r + 1];
                const bool clientOpen = client.revents == 0 || Pass(relay.Client, relay.Server, &relay.Spoke);
                if (relay.Spoke)
                    FListeners[relay.Listener].Spoken = true;
                if (clientOpen && (server.revents == 0 || Pass(relay.Server, relay.Client)))
                    continue;
                ::close(relay.Client);
                ::close(relay.Server);
                const bool probe = relay.Spoke;
                FRelays[r] = FRelays.back();
                FRelays.pop_back();
                if (probe)
                    Count([](TCounts& counts) { ++counts.Ended; });
            }
            for (std::size_t i = 0; i < FListeners.size(); ++i) {
                if (polled[i].revents != 0)
                    Accept(i);
            }
        }
    }

    void Accept(std::size_t index)
    {
        Listener& listener = FListeners[index];
        const int client = ::accept(listener.Socket, nullptr, nullptr);
        if (client < 0)
            return;
        ++listener.Accepted;
        if (!listener.Spoken && FServerPort != 0) {
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            const sockaddr_in sa = Address(FServerAddress.constData(), FServerPort);
            if (::connect(server, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0) {
                FRelays.push_back({client, server, index, false});
                return;
            }
            ADD_FAILURE() << "the gate cannot reach the server behind it";
            ::close(server);
            ::close(client);
            return;
        }
        Count([&](TCounts& counts) {
            ++counts.Held;
            if (FReleased) {
                ::close(client);
            } else {
                FHeld.push_back(client);
                FHeldSent.push_back(0);
            }
        });
    }

    void TrickleStep()
    {
        static const std::vector<unsigned char> greeting = MisbehavingHost::Greeting();
        std::lock_guard<std::mutex> lock(FLock);
        if (FTrickle.count() == 0 || std::chrono::steady_clock::now() < FNextByte)
            return;
        FNextByte += FTrickle;
        for (std::size_t i = 0; i < FHeld.size(); ++i) {
            std::size_t& sent = FHeldSent[i];
            if (sent < greeting.size() && ::send(FHeld[i], &greeting[sent], 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1)
                ++sent;
            else
                sent = greeting.size();  // a client that went away gets no more
        }
    }

public:
    // Copies what one side sent to the other; false when the side has hung up. Spoke, when
    // given, is raised once a byte came.
    static bool Pass(int from, int to, bool* spoke = nullptr)
    {
        char buffer[16384];
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        if (spoke)
            *spoke = true;
        for (ssize_t sent = 0; sent < got;) {
            const ssize_t n = ::write(to, buffer + sent, static_cast<std::size_t>(got - sent));
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

private:
    void Count(const std::function<void(TCounts&)>& change)
    {
        {
            std::lock_guard<std::mutex> lock(FLock);
            change(FCounts);
        }
        FChanged.notify_all();
    }

    QByteArray FServerAddress;
    int FServerPort;
    QString FUnavailable;
    QStringList FHosts;
    std::vector<Listener> FListeners;
    std::vector<Relay> FRelays;  // the gate's thread alone
    std::thread FThread;
    std::atomic<bool> FStop{false};

    mutable std::mutex FLock;
    mutable std::condition_variable FChanged;
    TCounts FCounts;
    bool FReleased = false;
    std::vector<int> FHeld;
    std::vector<std::size_t> FHeldSent;  // greeting bytes sent to each held connection
    std::chrono::milliseconds FTrickle{0};
    std::chrono::steady_clock::time_point FNextByte;
};

}  // namespace servertest
