#pragma once
// Peers on loopback addresses that take a connection and then misbehave as field hosts do:
// silent, hanging up, talking another protocol, or trickling a MySQL greeting one byte at a
// time so that every read of the client gets its bytes and no per-read time-out ever trips.
//
// Network rule: only loopback addresses (or addresses inside a namespace of the test's own).

#include <QString>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace servertest {

// A TCP socket bound to a port the system chose on Address, with SO_REUSEADDR (as MariaDB
// binds); -1 when that fails. Port receives the number.
inline int BoundSocket(const char* Address, quint16& Port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    ::inet_pton(AF_INET, Address, &sa.sin_addr);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    socklen_t len = sizeof sa;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    Port = ntohs(sa.sin_port);
    return fd;
}

// A TCP listener on a loopback address that is no MySQL server. One thread serves every
// connection, however many there are at once.
class MisbehavingHost {
public:
    enum Mode {
        Silent,   // accepts and never says a word
        HangUp,   // accepts and closes at once
        Garbage,  // accepts, answers with something that is not the MySQL protocol, stays open
        Trickle,  // accepts, then sends a greeting that declares a long payload, one byte per interval
    };

    // Port 0: one the system chooses.
    MisbehavingHost(Mode mode, const char* address, std::chrono::milliseconds interval = std::chrono::milliseconds(200),
                    quint16 port = 0)
        : FMode(mode), FAddress(address), FInterval(interval)
    {
        FSocket = port == 0 ? BoundSocket(address, FPort) : BoundOn(address, port);
        if (port != 0)
            FPort = port;
        if (FSocket < 0 || ::listen(FSocket, 4096) != 0) {
            ADD_FAILURE() << "cannot listen on " << address;
            return;
        }
        FThread = std::thread([this] { Serve(); });
    }
    ~MisbehavingHost()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
        for (const TClient& client : FClients)
            ::close(client.Socket);
        if (FSocket >= 0)
            ::close(FSocket);
    }
    MisbehavingHost(const MisbehavingHost&) = delete;
    MisbehavingHost& operator=(const MisbehavingHost&) = delete;

    QString Host() const { return QStringLiteral("%1:%2").arg(QString::fromLatin1(FAddress)).arg(FPort); }
    quint16 Port() const { return FPort; }
    int Accepted() const { return FAccepted.load(); }
    // Bytes of the greeting sent so far, over every connection (Trickle).
    long long Trickled() const { return FTrickled.load(); }
    // Closes every connection and from then on closes new ones at once: what ends a client
    // stuck on this host when a test gives up on it (see HangGuard).
    void HangUpAll() { FHangUpAll = true; }

    // The greeting a trickling host sends: a header declaring 16,000 bytes of payload, then a
    // payload that begins as a server's would. At 200 ms a byte it lasts nearly an hour.
    static std::vector<unsigned char> Greeting()
    {
        constexpr unsigned payload = 16000;
        std::vector<unsigned char> bytes{static_cast<unsigned char>(payload & 0xFF),
                                         static_cast<unsigned char>((payload >> 8) & 0xFF),
                                         static_cast<unsigned char>((payload >> 16) & 0xFF), 0, 10};
        for (const char c : std::string("5.5.5-10.11.6-MariaDB"))
            bytes.push_back(static_cast<unsigned char>(c));
        bytes.push_back(0);
        bytes.resize(4 + payload, 'x');
        return bytes;
    }

private:
    struct TClient {
        int Socket = -1;
        std::size_t Sent = 0;
    };

    static int BoundOn(const char* address, quint16 port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(port);
        ::inet_pton(AF_INET, address, &sa.sin_addr);
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0)
            return fd;
        if (fd >= 0)
            ::close(fd);
        return -1;
    }

    void Serve()
    {
        const std::vector<unsigned char> greeting = Greeting();
        auto nextByte = std::chrono::steady_clock::now() + FInterval;
        while (!FStop) {
            pollfd p{FSocket, POLLIN, 0};
            // The stop flag is looked at between waits; a trickling host also wakes for its bytes.
            if (::poll(&p, 1, 20) > 0)
                Accept();
            if (FHangUpAll.exchange(false)) {
                FMode = HangUp;
                for (const TClient& client : FClients)
                    ::close(client.Socket);
                FClients.clear();
            }
            if (FMode == Trickle && std::chrono::steady_clock::now() >= nextByte) {
                nextByte += FInterval;
                for (TClient& client : FClients)
                    SendNext(client, greeting);
            }
        }
    }

    void Accept()
    {
        const int socket = ::accept(FSocket, nullptr, nullptr);
        if (socket < 0)
            return;
        ++FAccepted;
        if (FMode == HangUp) {
            ::close(socket);
            return;
        }
        if (FMode == Garbage) {
            static const char answer[] = "HTTP/1.1 400 Bad Request\r\nContent-Length: 100000\r\n\r\n<html>";
            (void)!::send(socket, answer, sizeof answer - 1, MSG_NOSIGNAL);
        }
        FClients.push_back({socket, 0});
    }

    // One byte more of the greeting; a client that went away gets no more (its socket stays
    // open until the host ends, as a server that never noticed).
    void SendNext(TClient& client, const std::vector<unsigned char>& greeting)
    {
        if (client.Sent >= greeting.size())
            return;
        if (::send(client.Socket, &greeting[client.Sent], 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) {
            ++client.Sent;
            ++FTrickled;
        } else {
            client.Sent = greeting.size();
        }
    }

    Mode FMode;  // the serving thread's once it runs
    const char* FAddress;
    std::chrono::milliseconds FInterval;
    int FSocket = -1;
    quint16 FPort = 0;
    std::thread FThread;
    std::atomic<bool> FStop{false};
    std::atomic<bool> FHangUpAll{false};
    std::atomic<int> FAccepted{0};
    std::atomic<long long> FTrickled{0};
    std::vector<TClient> FClients;
};

}  // namespace servertest
