#include "FakeMysqlServer.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Capability bits of the greeting: a 4.1 server with plugin authentication that offers TLS.
constexpr quint32 kLongPassword = 0x1, kFoundRows = 0x2, kLongFlag = 0x4, kConnectWithDb = 0x8, kProtocol41 = 0x200,
                  kSsl = 0x800, kTransactions = 0x2000, kSecureConnection = 0x8000, kMultiStatements = 0x10000,
                  kMultiResults = 0x20000, kPluginAuth = 0x80000;
constexpr int kNonceLength = 20;
constexpr int kWaitMs = 10000;     // on each read from the client
constexpr int kMaxPacket = 1 << 20;

void AppendLe(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

QByteArray Sha1(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha1);
}

QByteArray AccessDenied()
{
    QByteArray error("\xff", 1);
    AppendLe(error, 1045, 2);
    return error + "#28000Access denied for user (using password: YES)";
}

QByteArray Text(const QByteArray& zeroTerminated)
{
    const qsizetype end = zeroTerminated.indexOf('\0');
    return end < 0 ? zeroTerminated : zeroTerminated.left(end);
}

}  // namespace

FakeMysqlServer::FakeMysqlServer(Method method, const QByteArray& address, quint16 port,
                                 const QByteArray& accountPassword)
    : FMethod(method), FAddress(address), FAccountPassword(accountPassword)
{
    // The nonce bytes of real servers: printable, never zero.
    for (int i = 0; i < kNonceLength; ++i)
        FNonce.append(static_cast<char>(QRandomGenerator::global()->bounded(33, 127)));
    if (method == Method::Sha256 || method == Method::CachingSha2) {
        EVP_PKEY* key = EVP_RSA_gen(2048);
        BIO* bio = BIO_new(BIO_s_mem());
        if (key && bio && PEM_write_bio_PUBKEY(bio, key) == 1) {
            char* data = nullptr;
            const long length = BIO_get_mem_data(bio, &data);
            FPublicKeyPem = QByteArray(data, static_cast<qsizetype>(length));
        }
        BIO_free(bio);
        FKey = key;
        if (FPublicKeyPem.isEmpty())
            ADD_FAILURE() << "no RSA key for the fake server";
    }

    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    socklen_t length = sizeof sa;
    if (::inet_pton(AF_INET, address.constData(), &sa.sin_addr) != 1 || (ntohl(sa.sin_addr.s_addr) >> 24) != 127
        || ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(fd, 64) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &length) != 0 || ::pipe(FStopPipe) != 0) {
        ADD_FAILURE() << "the fake server cannot listen on " << address.constData() << ":" << port;
        ::close(fd);
        return;
    }
    FListener = fd;
    FPort = ntohs(sa.sin_port);
    FThread = std::thread([this] { Serve(); });
}

FakeMysqlServer::~FakeMysqlServer()
{
    if (FThread.joinable()) {
        (void)!::write(FStopPipe[1], "x", 1);
        FThread.join();
    }
    for (const int fd : {FListener, FStopPipe[0], FStopPipe[1]})
        if (fd >= 0)
            ::close(fd);
    EVP_PKEY_free(static_cast<EVP_PKEY*>(FKey));
}

const char* FakeMysqlServer::Name(Method method)
{
    switch (method) {
    case Method::ClearText:
        return "mysql_clear_password";
    case Method::Sha256:
        return "sha256_password";
    case Method::CachingSha2:
        return "caching_sha2_password";
    case Method::Mysql8Native:
        return "mysql_native_password";
    }
    return "";
}

QString FakeMysqlServer::Host() const
{
    return QStringLiteral("%1:%2").arg(QString::fromLatin1(FAddress)).arg(FPort);
}

FakeMysqlServer::TRecord FakeMysqlServer::Record()
{
    std::unique_lock lock(FLock);
    // Bounded: a client that never closes its side shows as a failed wait, not a hung test.
    if (!FChanged.wait_for(lock, std::chrono::seconds(30), [this] { return FBusy == 0; }))
        ADD_FAILURE() << "a client of the fake server did not end its connection";
    return FRecord;
}

void FakeMysqlServer::Serve()
{
    for (;;) {
        pollfd waits[2] = {{FListener, POLLIN, 0}, {FStopPipe[0], POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN))
            return;
        const int client = ::accept(FListener, nullptr, nullptr);
        if (client < 0)
            continue;
        {
            std::lock_guard lock(FLock);
            ++FBusy;
        }
        TRecord record;
        Converse(client, record);
        ::close(client);
        std::lock_guard lock(FLock);
        FRecord.Connections += record.Connections;
        FRecord.TlsRequests += record.TlsRequests;
        FRecord.KeyRequests += record.KeyRequests;
        FRecord.Accepted += record.Accepted;
        FRecord.AfterSwitch += record.AfterSwitch;
        FRecord.Learnt += record.Learnt;
        --FBusy;
        FChanged.notify_all();
    }
}

void FakeMysqlServer::Converse(int client, TRecord& record)
{
    QByteArray payload;
    quint8 sequence = 0;
    if (!WritePacket(client, Greeting(), 0) || !ReadPacket(client, payload, sequence, nullptr))
        return;
    ++record.Connections;
    quint32 capabilities = 0;
    for (int i = 0; i < 4 && i < payload.size(); ++i)
        capabilities |= static_cast<quint32>(static_cast<quint8>(payload.at(i))) << (8 * i);
    if (capabilities & kSsl) {
        ++record.TlsRequests;
        return;
    }

    QByteArray after;
    QByteArray request("\xfe", 1);
    request += QByteArray(Name(FMethod)) + '\0' + FNonce + '\0';
    if (!WritePacket(client, request, ++sequence))
        return;
    const auto read = [&] { return ReadPacket(client, payload, sequence, &after); };
    const auto write = [&](const QByteArray& data) { return WritePacket(client, data, ++sequence); };
    const auto sendKey = [&] {
        ++record.KeyRequests;
        return write('\x01' + FPublicKeyPem) && read();
    };

    bool answered = read();
    switch (FMethod) {
    case Method::ClearText:
        if (answered) {
            record.Learnt << QString::fromUtf8(Text(payload));
            write(AccessDenied());
        }
        break;
    case Method::Sha256:
    case Method::CachingSha2:
        if (answered && FMethod == Method::CachingSha2)
            answered = write(QByteArray("\x01\x04", 2)) && read();  // perform full authentication
        if (answered && payload == QByteArray(FMethod == Method::Sha256 ? "\x01" : "\x02") && sendKey()) {
            record.Learnt << QString::fromUtf8(Decrypt(payload));
            write(AccessDenied());
        }
        break;
    case Method::Mysql8Native: {
        const QByteArray stage1 = Sha1(FAccountPassword);
        QByteArray expected = Sha1(FNonce + Sha1(stage1));
        for (int i = 0; i < expected.size(); ++i)
            expected[i] = static_cast<char>(expected.at(i) ^ stage1.at(i));
        if (answered && payload == expected) {
            ++record.Accepted;
            write(QByteArray("\x00\x00\x00\x02\x00\x00\x00", 7));
        } else if (answered) {
            write(AccessDenied());
        }
        break;
    }
    }
    // Whatever else the client sends until it closes (a quit after an accepted login).
    char buffer[4096];
    for (;;) {
        pollfd waits[2] = {{client, POLLIN, 0}, {FStopPipe[0], POLLIN, 0}};
        if (::poll(waits, 2, kWaitMs) <= 0 || (waits[1].revents & POLLIN))
            break;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        after.append(buffer, n);
    }
    record.AfterSwitch << after;
}

bool FakeMysqlServer::ReadPacket(int client, QByteArray& payload, quint8& sequence, QByteArray* raw)
{
    const auto readExactly = [&](char* data, qsizetype size) {
        while (size > 0) {
            pollfd waits[2] = {{client, POLLIN, 0}, {FStopPipe[0], POLLIN, 0}};
            if (::poll(waits, 2, kWaitMs) <= 0 || (waits[1].revents & POLLIN))
                return false;
            const ssize_t n = ::recv(client, data, static_cast<size_t>(size), 0);
            if (n <= 0)
                return false;
            if (raw)
                raw->append(data, n);
            data += n;
            size -= n;
        }
        return true;
    };
    unsigned char header[4];
    if (!readExactly(reinterpret_cast<char*>(header), 4))
        return false;
    const int length = header[0] | (header[1] << 8) | (header[2] << 16);
    if (length > kMaxPacket)
        return false;
    payload.resize(length);
    sequence = header[3];
    return readExactly(payload.data(), length);
}

bool FakeMysqlServer::WritePacket(int client, const QByteArray& payload, quint8 sequence)
{
    QByteArray packet;
    AppendLe(packet, static_cast<quint32>(payload.size()), 3);
    packet.append(static_cast<char>(sequence));
    packet += payload;
    return ::send(client, packet.constData(), static_cast<size_t>(packet.size()), MSG_NOSIGNAL) == packet.size();
}

QByteArray FakeMysqlServer::Greeting() const
{
    const quint32 capabilities = kLongPassword | kFoundRows | kLongFlag | kConnectWithDb | kProtocol41 | kSsl
                                 | kTransactions | kSecureConnection | kMultiStatements | kMultiResults | kPluginAuth;
    // A MySQL 8 server names its default method; a rogue host names the usual one.
    const char* plugin = FMethod == Method::Mysql8Native ? "caching_sha2_password" : "mysql_native_password";
    QByteArray greeting("\x0a" "8.0.36", 7);
    greeting += '\0';
    AppendLe(greeting, 42, 4);  // connection id
    greeting += FNonce.left(8) + '\0';
    AppendLe(greeting, capabilities & 0xffff, 2);
    greeting += '\x2d';  // utf8mb4
    AppendLe(greeting, 0x0002, 2);  // autocommit
    AppendLe(greeting, capabilities >> 16, 2);
    greeting += static_cast<char>(kNonceLength + 1);
    greeting += QByteArray(10, '\0');
    greeting += FNonce.mid(8) + '\0';
    greeting += QByteArray(plugin) + '\0';
    return greeting;
}

QByteArray FakeMysqlServer::Decrypt(const QByteArray& wrapped) const
{
    auto* key = static_cast<EVP_PKEY*>(FKey);
    EVP_PKEY_CTX* context = key ? EVP_PKEY_CTX_new(key, nullptr) : nullptr;
    size_t length = 0;
    QByteArray plain;
    const auto* in = reinterpret_cast<const unsigned char*>(wrapped.constData());
    if (context && EVP_PKEY_decrypt_init(context) > 0 && EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_OAEP_PADDING) > 0
        && EVP_PKEY_decrypt(context, nullptr, &length, in, static_cast<size_t>(wrapped.size())) > 0) {
        plain.resize(static_cast<qsizetype>(length));
        if (EVP_PKEY_decrypt(context, reinterpret_cast<unsigned char*>(plain.data()), &length, in,
                             static_cast<size_t>(wrapped.size())) > 0)
            plain.resize(static_cast<qsizetype>(length));
        else
            plain.clear();
    }
    EVP_PKEY_CTX_free(context);
    // The client masks the password (with its final zero) with the nonce before wrapping it.
    for (int i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<char>(plain.at(i) ^ FNonce.at(i % kNonceLength));
    return Text(plain);
}
