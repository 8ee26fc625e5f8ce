#pragma once
// A host on a loopback address that answers on the MySQL port as a rogue host on the shop's
// network would: it greets (offering TLS), and when the client has answered asks it to change
// to an authentication method of the host's choosing. It keeps every byte that arrives after
// that request. For the RSA methods it hands out a key of its own and decrypts what comes
// back, so that Learnt() holds every password such a host obtained, in clear or unwrapped.
// After learning a password it refuses the login with "Access denied", as a host that wants
// to be given other credentials would.
//
// Its other method plays an honest MySQL 8 server: the greeting names caching_sha2_password,
// the account uses mysql_native_password with the password given, and a right answer is
// accepted.
//
// Connections are served one after the other on a thread of the fake's own; every wait on
// the client is bounded.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <thread>

class FakeMysqlServer {
public:
    enum class Method {
        ClearText,    // mysql_clear_password
        Sha256,       // sha256_password: the key is sent when the client asks for it
        CachingSha2,  // caching_sha2_password: after the challenge, "perform full authentication"
        Mysql8Native, // the honest server described above
    };

    // Listens on address:port (port 0: one the system picks).
    FakeMysqlServer(Method method, const QByteArray& address, quint16 port = 0,
                    const QByteArray& accountPassword = {});
    ~FakeMysqlServer();
    FakeMysqlServer(const FakeMysqlServer&) = delete;
    FakeMysqlServer& operator=(const FakeMysqlServer&) = delete;

    static const char* Name(Method method);

    bool Listening() const { return FListener >= 0; }
    QString Host() const;

    // The record once every connection accepted so far has ended (the client's side closed),
    // which a test may wait for after the client has given up on the connection.
    struct TRecord {
        int Connections = 0;         // handshake responses received
        int TlsRequests = 0;         // clients that asked to start TLS
        int KeyRequests = 0;         // clients that asked for the RSA key
        int Accepted = 0;            // logins accepted (Mysql8Native only)
        QList<QByteArray> AfterSwitch;  // per connection, the bytes received after the request
        QStringList Learnt;          // passwords obtained
    };
    TRecord Record();

private:
    void Serve();
    void Converse(int client, TRecord& record);
    bool ReadPacket(int client, QByteArray& payload, quint8& sequence, QByteArray* raw);
    bool WritePacket(int client, const QByteArray& payload, quint8 sequence);
    QByteArray Greeting() const;
    QByteArray Decrypt(const QByteArray& wrapped) const;

    Method FMethod;
    QByteArray FAddress;
    QByteArray FAccountPassword;
    QByteArray FNonce;
    QByteArray FPublicKeyPem;
    void* FKey = nullptr;  // EVP_PKEY of the RSA methods
    int FListener = -1;
    int FStopPipe[2] = {-1, -1};
    quint16 FPort = 0;
    std::thread FThread;

    std::mutex FLock;
    std::condition_variable FChanged;
    int FBusy = 0;  // connections being served
    TRecord FRecord;
};
