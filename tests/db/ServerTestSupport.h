#pragma once
// Support of the server-search tests: a program folder with the trace switched on, peers that
// misbehave on loopback addresses, throwaway MariaDB servers of a test's own, and a private
// network of two namespaces in which the real scan path runs.
//
// Network rule: nothing here sends a packet anywhere but to loopback addresses or into the
// namespaces the test itself creates (198.18.0.0/16, see scripts/netns-up).

#include "BuildSettings.h"
#include "FakePlatform.h"
#include "Helper.Configuracao.h"
#include "MisbehavingHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

namespace servertest {

inline QString Script(const char* name)
{
    return QStringLiteral(INSTALADOR_SOURCE_DIR "/scripts/") + QString::fromLatin1(name);
}

inline QString RootPassword()
{
    return QString::fromUtf8(build_settings::kDbPasswordPlain);
}

// Runs a program to its end; the exit code, or -1 when it could not run. Output in Output.
inline int Run(const QString& program, const QStringList& arguments, QString* Output = nullptr,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return -1;
    process.waitForFinished(-1);
    if (Output)
        *Output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// A program folder of its own with "<Log>" on the command line, on a fake platform.
class LoggedTest : public ::testing::Test {
protected:
    LoggedTest() : FScoped(std::make_unique<FakePlatform>())
    {
        Fake().programDir = FTemp.path() + QLatin1Char('/');
        Fake().commandLine = QStringLiteral("\"C:\\Instalador\\instalador.exe\" <Log>");
        TConfiguracao::ResetCache();
    }
    ~LoggedTest() override { TConfiguracao::ResetCache(); }

    FakePlatform& Fake() { return FScoped.get<FakePlatform>(); }
    QString LogText() const
    {
        QFile file(FTemp.path() + QStringLiteral("/Log.txt"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    QStringList LogLines() const
    {
        QString text = LogText();
        if (text.endsWith(QStringLiteral("\r\n")))
            text.chop(2);
        return text.isEmpty() ? QStringList{} : text.split(QStringLiteral("\r\n"));
    }

    QTemporaryDir FTemp;
    ScopedPlatform FScoped;
};

// A port of a loopback address held for the life of the object: bound, never listened on.
// A connection to it is refused, and no other program can take it in the meantime (a port
// looked up and let go at once could be anybody's by the time it is used). A server of the
// test's own (ThrowawayServer) still can: MariaDB binds with SO_REUSEADDR, as this socket
// does, and Linux lets one of two such sockets listen while the other never does.
class ReservedPort {
public:
    explicit ReservedPort(const char* address) : FAddress(QString::fromLatin1(address))
    {
        FSocket = BoundSocket(address, FPort);
        if (FSocket < 0)
            ADD_FAILURE() << "no port could be reserved on " << address;
    }
    ~ReservedPort()
    {
        if (FSocket >= 0)
            ::close(FSocket);
    }
    ReservedPort(const ReservedPort&) = delete;
    ReservedPort& operator=(const ReservedPort&) = delete;

    quint16 Number() const { return FPort; }
    QString Host() const { return FAddress + QLatin1Char(':') + QString::number(FPort); }

private:
    QString FAddress;
    int FSocket = -1;
    quint16 FPort = 0;
};

inline QProcessEnvironment ServerEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("INSTALADOR_TESTDB_ROOT_PASSWORD"), RootPassword());
    return environment;
}

// A MariaDB server of the test's own with the fixture schemas (scripts/testdb), optionally
// inside a network namespace. Several can be started at once with Begin, then Finish.
// Port 0 (outside a namespace): the system picks a free port on the address, and this object
// keeps it bound until the server listens on it, so nobody else can take it in between.
// With a port of its own choosing on a loopback address, hold it with a ReservedPort until
// Start() has returned.
class ThrowawayServer {
public:
    ThrowawayServer(const QString& address, int port, const QStringList& options = {},
                    const QString& netns = {})
        : FAddress(address), FPort(port), FNetns(netns), FOptions(options)
    {
    }
    ~ThrowawayServer()
    {
        if (FProcess) {
            FProcess->waitForFinished(-1);
        }
        Run(Script("testdb"), {QStringLiteral("stop"), Dir()});
        ReleasePort();
    }
    ThrowawayServer(const ThrowawayServer&) = delete;
    ThrowawayServer& operator=(const ThrowawayServer&) = delete;

    // Loads only these files of tests/fixtures (every one when none is named).
    void SetFixtures(const QStringList& files) { FFixtures = files; }

    void Begin()
    {
        if (FPort == 0 && FNetns.isEmpty())
            ReservePort();
        QStringList arguments{Script("testdb"), QStringLiteral("start"), Dir(), FAddress, QString::number(FPort)};
        arguments += FOptions;
        QProcessEnvironment environment = ServerEnvironment();
        if (!FFixtures.isEmpty())
            environment.insert(QStringLiteral("INSTALADOR_TESTDB_FIXTURES"), FFixtures.join(QLatin1Char(' ')));
        FProcess = std::make_unique<QProcess>();
        FProcess->setProcessEnvironment(environment);
        FProcess->setProcessChannelMode(QProcess::MergedChannels);
        if (FNetns.isEmpty())
            FProcess->start(arguments.takeFirst(), arguments);
        else
            FProcess->start(QStringLiteral("ip"), QStringList{QStringLiteral("netns"), QStringLiteral("exec"), FNetns} + arguments);
    }
    // True when the server runs; otherwise Error() says why.
    bool Finish()
    {
        FProcess->waitForFinished(-1);
        FOutput = QString::fromLocal8Bit(FProcess->readAll());
        const bool ok = FProcess->exitStatus() == QProcess::NormalExit && FProcess->exitCode() == 0;
        FProcess.reset();
        // The server listens now (or never will): the port is its own.
        ReleasePort();
        return ok;
    }
    bool Start()
    {
        Begin();
        return Finish();
    }
    // Runs statements as root through the server's socket.
    bool Sql(const QString& statements)
    {
        return Run(Script("testdb"), {QStringLiteral("sql"), Dir(), QStringLiteral("-e"), statements}, &FOutput,
                   ServerEnvironment()) == 0;
    }

    // Sends the server process a signal: SIGSTOP freezes it, which its clients cannot tell from
    // a pulled cable or a hung server; SIGCONT thaws it; SIGKILL ends it at once. False when
    // there is no server process.
    bool Signal(int signal) const
    {
        const pid_t pid = Pid();
        return pid > 0 && ::kill(pid, signal) == 0;
    }
    // SIGSTOP, then the wait until every thread of the server has stopped: from then on no
    // client hears from it. False when it did not stop.
    bool Freeze() const
    {
        return Signal(SIGSTOP) && QTest::qWaitFor([this] { return Frozen(); }, 60000);
    }
    // Every thread of the server process is stopped.
    bool Frozen() const
    {
        const QString tasks = QStringLiteral("/proc/%1/task/").arg(Pid());
        const QStringList threads = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& thread : threads) {
            QFile stat(tasks + thread + QStringLiteral("/stat"));
            if (!stat.open(QIODevice::ReadOnly))
                return false;
            // "pid (name) S ...": the state follows the name, which may hold blanks itself.
            const QByteArray line = stat.readAll();
            const char state = line.mid(line.lastIndexOf(')') + 2, 1).at(0);
            if (state != 'T' && state != 't')
                return false;
        }
        return !threads.isEmpty();
    }

    QString Host() const { return FAddress + QLatin1Char(':') + QString::number(FPort); }
    int Port() const { return FPort; }
    const QString& Error() const { return FOutput; }

private:
    QString Dir() const { return FData.path() + QStringLiteral("/server"); }

    pid_t Pid() const
    {
        QFile file(Dir() + QStringLiteral("/mariadbd.pid"));
        return file.open(QIODevice::ReadOnly) ? static_cast<pid_t>(file.readAll().trimmed().toLong()) : 0;
    }

    // The port the system chose, held until the server has bound it (see ReservedPort).
    void ReservePort()
    {
        FReserved = std::make_unique<ReservedPort>(FAddress.toLatin1().constData());
        FPort = FReserved->Number();
    }
    void ReleasePort() { FReserved.reset(); }

    QString FAddress;
    int FPort;
    QString FNetns;
    QStringList FOptions;
    QStringList FFixtures;
    QTemporaryDir FData;
    std::unique_ptr<QProcess> FProcess;
    QString FOutput;
    std::unique_ptr<ReservedPort> FReserved;
};

// Two network namespaces joined by a veth link (scripts/netns-up): the workstation
// "inst-ID-c" at 198.18.0.1 and the servers' "inst-ID-s". Taken down with the object.
class PrivateNetwork {
public:
    // Why this process may not even try to make namespaces; empty for root, which must be
    // able to (a failed Up() is then a broken harness, see Harness.h).
    static QString Unavailable()
    {
        if (::geteuid() != 0)
            return QStringLiteral("creating network namespaces needs root (CAP_SYS_ADMIN); run the db tests as root");
        return {};
    }

    PrivateNetwork(int prefixLength, const QStringList& serverAddresses)
    {
        static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        FId = QStringLiteral("t");
        for (int i = 0; i < 9; ++i)
            FId += QLatin1Char(letters[QRandomGenerator::global()->bounded(36)]);
        FUp = Run(Script("netns-up"), QStringList{FId, QString::number(prefixLength)} + serverAddresses, &FOutput) == 0;
    }
    ~PrivateNetwork() { Run(Script("netns-down"), {FId}); }

    bool Up() const { return FUp; }
    const QString& Output() const { return FOutput; }
    QString Workstation() const { return QStringLiteral("inst-%1-c").arg(FId); }
    QString Servers() const { return QStringLiteral("inst-%1-s").arg(FId); }

    // Runs one disabled test case of this executable inside the workstation's namespace.
    int RunInside(const QString& test, const QMap<QString, QString>& variables, QString* output) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (auto it = variables.begin(); it != variables.end(); ++it)
            environment.insert(it.key(), it.value());
        return Run(QStringLiteral("ip"),
                   {QStringLiteral("netns"), QStringLiteral("exec"), Workstation(), QCoreApplication::applicationFilePath(),
                    QStringLiteral("--gtest_filter=") + test, QStringLiteral("--gtest_also_run_disabled_tests")},
                   output, environment);
    }

private:
    QString FId;
    bool FUp = false;
    QString FOutput;
};

}  // namespace servertest
