// The posix back-end: the workstation sandbox, workstation.ini, the journal, services, the
// rebuilt command line and the network facts read from Linux.
#include "SandboxTestSupport.h"

#include "posix/PosixPlatform.h"
#include "posix/PosixRoutes.h"
#include "posix/WindowsCommandLine.h"

#include <QDir>
#include <QFileInfo>
#include <QHostInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using platform::Drive;
using platform::DriveKind;
using platform::PosixPlatform;

namespace {

const QString kProgram = QStringLiteral("/opt/instalador/instalador");

const QByteArray kSampleIni =
    "[os]\nplatform=2\nmajor=10\nminor=0\n"
    "[drives]\nC=fixed\nD=cdrom\nE=fixed\n"
    "[computer]\nname=CAIXA01\n";

class PosixPlatformTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    QString Root() const { return FDir.filePath(QStringLiteral("ws")); }
    std::unique_ptr<PosixPlatform> Make(const QByteArray& ini = {}, const QStringList& args = {kProgram})
    {
        if (!ini.isEmpty()) {
            QDir().mkpath(Root());
            WriteText(Root() + QStringLiteral("/workstation.ini"), ini);
        }
        return std::make_unique<PosixPlatform>(Root(), args);
    }

    QTemporaryDir FDir;
};

bool IsDir(const QString& path)
{
    return QFileInfo(path).isDir();
}

void ExpectDefaultWorkstation(const PosixPlatform& p, const QString& root)
{
    for (const char* folder : {"drives/C", "Windows", "Windows/System32", "Windows/Fonts", "Desktop"})
        EXPECT_TRUE(IsDir(root + QLatin1Char('/') + QLatin1String(folder))) << folder;
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/journal.log")).isFile());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/workstation.ini")).isFile());

    EXPECT_EQ(p.osVersion().platformId, 2);
    EXPECT_EQ(p.osVersion().major, 10);
    EXPECT_EQ(p.osVersion().minor, 0);
    const QList<Drive> drives = p.logicalDrives();
    ASSERT_EQ(drives.size(), 1);
    EXPECT_EQ(drives[0].letter, QLatin1Char('C'));
    EXPECT_EQ(drives[0].kind, DriveKind::Fixed);
    EXPECT_EQ(drives[0].rootPath, root + QStringLiteral("/drives/C/"));

    const QString name = p.computerName();
    EXPECT_EQ(name, platform::WorkstationSandbox::DefaultComputerName());
    EXPECT_FALSE(name.isEmpty());
    EXPECT_LE(name.size(), 15);
    EXPECT_EQ(name, name.toUpper());
}

TEST_F(PosixPlatformTest, MissingOrEmptyFolderBecomesTheDefaultWorkstation)
{
    const auto fresh = Make();
    ExpectDefaultWorkstation(*fresh, Root());

    const QString empty = FDir.filePath(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const PosixPlatform again(empty, {kProgram});
    ExpectDefaultWorkstation(again, empty);
}

TEST_F(PosixPlatformTest, EmptySandboxNameUsesTheFolderUnderTheUsersDataLocation)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", FDir.path().toUtf8());
    const PosixPlatform p(QString(), {kProgram});
    const QString expected = FDir.path() + QStringLiteral("/instalador-terminais/workstation");
    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);

    EXPECT_EQ(p.sandbox().root(), expected);
    ExpectDefaultWorkstation(p, expected);
}

TEST_F(PosixPlatformTest, ReadsTheSampleWorkstation)
{
    const auto p = Make(kSampleIni);
    EXPECT_EQ(p->computerName(), QStringLiteral("CAIXA01"));
    const QList<Drive> drives = p->logicalDrives();
    ASSERT_EQ(drives.size(), 3);
    const QList<QPair<QChar, DriveKind>> expected = {
        {QLatin1Char('C'), DriveKind::Fixed}, {QLatin1Char('D'), DriveKind::CdRom}, {QLatin1Char('E'), DriveKind::Fixed}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(drives[i].letter, expected[i].first);
        EXPECT_EQ(drives[i].kind, expected[i].second);
        EXPECT_EQ(drives[i].rootPath, Root() + QStringLiteral("/drives/") + expected[i].first + QLatin1Char('/'));
        EXPECT_TRUE(IsDir(drives[i].rootPath));
    }
    EXPECT_EQ(p->windowsDirectory(), Root() + QStringLiteral("/Windows"));
    EXPECT_EQ(p->systemDirectory(), Root() + QStringLiteral("/Windows/System32"));
    EXPECT_EQ(p->fontsDirectory(), Root() + QStringLiteral("/Windows/Fonts"));
    EXPECT_EQ(p->desktopDirectory(), Root() + QStringLiteral("/Desktop"));
}

TEST_F(PosixPlatformTest, DriveKindsAndLetters)
{
    const auto p = Make("[drives]\nc=fixed\nF=removable\nG=cdrom\nH=remote\nI=ramdisk\nJ=floppy\nCD=fixed\n1=fixed\n"
                        "[os]\nplatform=1\nmajor=4\nminor=10\n[computer]\nname=caixa-do-balcao-numero-um\n");
    const QList<Drive> drives = p->logicalDrives();
    const QList<QPair<QChar, DriveKind>> expected = {
        {QLatin1Char('C'), DriveKind::Fixed},  {QLatin1Char('F'), DriveKind::Removable},
        {QLatin1Char('G'), DriveKind::CdRom},  {QLatin1Char('H'), DriveKind::Remote},
        {QLatin1Char('I'), DriveKind::RamDisk}, {QLatin1Char('J'), DriveKind::Unknown}};
    ASSERT_EQ(drives.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(drives[i].letter, expected[i].first) << i;
        EXPECT_EQ(drives[i].kind, expected[i].second) << i;
    }
    EXPECT_EQ(p->osVersion().platformId, 1);
    EXPECT_EQ(p->osVersion().major, 4);
    EXPECT_EQ(p->osVersion().minor, 10);
    EXPECT_EQ(p->computerName(), QStringLiteral("caixa-do-balcao"));  // the first 15 characters
}

TEST_F(PosixPlatformTest, KeepsWhatAnExistingSandboxHolds)
{
    QDir().mkpath(Root() + QStringLiteral("/drives/C/SistemaVOQ"));
    WriteText(Root() + QStringLiteral("/drives/C/SistemaVOQ/connection.conf"), "x");
    WriteText(Root() + QStringLiteral("/journal.log"), "exec: earlier\n");
    const auto p = Make("[computer]\nname=BALCAO\n");
    EXPECT_EQ(p->computerName(), QStringLiteral("BALCAO"));
    EXPECT_EQ(p->osVersion().major, 10) << "missing values take the default workstation's";
    EXPECT_TRUE(QFileInfo::exists(Root() + QStringLiteral("/drives/C/SistemaVOQ/connection.conf")));
    EXPECT_EQ(p->sandbox().journal().lines(), QStringList{QStringLiteral("exec: earlier")});
    EXPECT_TRUE(IsDir(Root() + QStringLiteral("/Windows/Fonts")));
}

TEST_F(PosixPlatformTest, AdaptersFromTheIniReplaceTheMachinesOwn)
{
    const auto p = Make("[adapters]\n2=Realtek PCIe GbE Family Controller|00-E0-4C-68-00-01\n"
                        "10=Wi-Fi, 802.11ac|A0:B1:C2:D3:E4:F5\n1=Intel(R) Ethernet|00155D0A1B2C\n");
    const auto adapters = p->adapters();
    ASSERT_TRUE(adapters.has_value());
    ASSERT_EQ(adapters->size(), 3);
    EXPECT_EQ((*adapters)[0].description, QStringLiteral("Intel(R) Ethernet"));
    EXPECT_EQ((*adapters)[0].hardwareAddress.toHex().toUpper(), QByteArray("00155D0A1B2C"));
    EXPECT_EQ((*adapters)[1].description, QStringLiteral("Realtek PCIe GbE Family Controller"));
    EXPECT_EQ((*adapters)[1].hardwareAddress.toHex().toUpper(), QByteArray("00E04C680001"));
    EXPECT_EQ((*adapters)[2].description, QStringLiteral("Wi-Fi, 802.11ac"));
    EXPECT_EQ((*adapters)[2].hardwareAddress.toHex().toUpper(), QByteArray("A0B1C2D3E4F5"));
}

TEST_F(PosixPlatformTest, AnAdaptersSectionWithoutValuesListsNone)
{
    const auto p = Make("[adapters]\nnone=\n");
    ASSERT_TRUE(p->adapters().has_value());
    EXPECT_TRUE(p->adapters()->isEmpty());
}

TEST_F(PosixPlatformTest, WithoutAnAdaptersSectionTheMachinesAdaptersAreListed)
{
    const auto p = Make(kSampleIni);
    const auto adapters = p->adapters();
    ASSERT_TRUE(adapters.has_value());
    for (const auto& adapter : *adapters) {
        EXPECT_FALSE(adapter.hardwareAddress.isEmpty()) << adapter.description.toStdString();
        EXPECT_NE(adapter.description, QStringLiteral("lo"));
    }
}

TEST_F(PosixPlatformTest, WindowsOnlyActionsAreJournalled)
{
    const auto p = Make(kSampleIni);
    const QString font = p->fontsDirectory() + QStringLiteral("/ORATOR10.TTF");
    WriteText(font, "font");

    const QString regsvr32 = p->systemDirectory() + QStringLiteral("/regsvr32.exe");
    const auto bound = std::chrono::seconds(60);
    EXPECT_EQ(p->runProcess(regsvr32, QStringLiteral("/s C:\\SistemaVOQ\\grFingerX.dll"), bound).outcome,
              platform::ProcessRun::Outcome::Exited);
    EXPECT_EQ(p->runProcess(QStringLiteral("regsvr32.exe"), QStringLiteral("/s x.dll"), bound).outcome,
              platform::ProcessRun::Outcome::NotStarted)
        << "never searched for";
    EXPECT_TRUE(p->addFontResource(font));
    EXPECT_FALSE(p->addFontResource(p->fontsDirectory() + QStringLiteral("/ORATOR15.TTF"))) << "missing file";

    const QByteArray display = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("DISPLAY");  // no browser from a test
    qunsetenv("WAYLAND_DISPLAY");
    EXPECT_TRUE(p->openUrl(QStringLiteral("http://ajuda.example/portal/artigos_tela.aspx?art=16621")));
    if (!display.isNull())
        qputenv("DISPLAY", display);
    if (!wayland.isNull())
        qputenv("WAYLAND_DISPLAY", wayland);

    EXPECT_FALSE(p->runElevated(FDir.filePath(QStringLiteral("no-such-program")), QStringLiteral("<Log>")));
    EXPECT_TRUE(p->runElevated(QStringLiteral("/bin/true"), QString()));

    EXPECT_EQ(p->sandbox().journal().lines(),
              (QStringList{QStringLiteral("exec: \"") + regsvr32 + QStringLiteral("\" /s C:\\SistemaVOQ\\grFingerX.dll"),
                           QStringLiteral("font: ") + font,
                           QStringLiteral("open: http://ajuda.example/portal/artigos_tela.aspx?art=16621"),
                           QStringLiteral("runas: \"") + FDir.filePath(QStringLiteral("no-such-program")) + QStringLiteral("\" <Log>"),
                           QStringLiteral("runas: \"/bin/true\"")}));
}

// The sandbox runs nothing: [programs] says how a run ends, by a file its command line names,
// so that a refused or hung registration can be shown on this machine.
TEST_F(PosixPlatformTest, ProgramsEndAsTheWorkstationSays)
{
    const auto p = Make(kSampleIni + "[programs]\ngrFingerX.dll=4\nMIDAS.DLL=hang\noutro.dll=lixo\n");
    const QString regsvr32 = p->systemDirectory() + QStringLiteral("/regsvr32.exe");
    struct Caso {
        const char* argumentos;
        platform::ProcessRun::Outcome fim;
        std::uint32_t codigo;
    };
    using O = platform::ProcessRun::Outcome;
    const Caso casos[] = {
        {"/s \"C:\\SistemaVOQ\\grfingerx.dll\"", O::Exited, 4},
        {"/s \"C:\\Windows\\System32\\midas.dll\"", O::TimedOut, 0},
        {"/s \"C:\\SistemaVOQ\\outro.dll\"", O::Exited, 0},
        {"/s \"C:\\SistemaVOQ\\qualquer.dll\"", O::Exited, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.argumentos);
        const platform::ProcessRun run = p->runProcess(regsvr32, QString::fromLatin1(caso.argumentos), std::chrono::seconds(60));
        EXPECT_EQ(run.outcome, caso.fim);
        EXPECT_EQ(run.exitCode, caso.codigo);
    }
    EXPECT_EQ(p->sandbox().journal().lines().size(), 4) << "every run is journalled, whatever its end";
}

TEST_F(PosixPlatformTest, JournalLinesStayWholeUnderConcurrentWriters)
{
    const auto p = Make(kSampleIni);
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([&p, t] {
            for (int i = 0; i < kLines; ++i)
                p->runProcess(QStringLiteral("/w/regsvr32.exe"),
                              QStringLiteral("/s worker%1-line%2 %3").arg(t).arg(i).arg(QString(100, QLatin1Char('x'))),
                              std::chrono::seconds(60));
        });
    for (auto& writer : writers)
        writer.join();

    const QStringList lines = p->sandbox().journal().lines();
    ASSERT_EQ(lines.size(), kThreads * kLines);
    QSet<QString> seen;
    for (const QString& line : lines) {
        EXPECT_TRUE(line.startsWith(QStringLiteral("exec: \"/w/regsvr32.exe\" /s worker"))) << line.toStdString();
        EXPECT_TRUE(line.endsWith(QString(100, QLatin1Char('x')))) << line.toStdString();
        seen.insert(line);
    }
    EXPECT_EQ(seen.size(), kThreads * kLines);
}

TEST_F(PosixPlatformTest, JournalKeepsOneActionOnOneLine)
{
    const auto p = Make(kSampleIni);
    p->runProcess(QStringLiteral("/first"), QStringLiteral("\r\nsecond"), std::chrono::seconds(60));
    EXPECT_EQ(p->sandbox().journal().lines(), QStringList{QStringLiteral("exec: \"/first\"   second")});
}

struct PathCase {
    const char* native;  // relative to the sandbox root, or absolute when it starts with "/"
    const char* windows;  // nullptr: unchanged
};

TEST_F(PosixPlatformTest, MapsSandboxPathsToWindowsPaths)
{
    const auto p = Make(kSampleIni);
    const PathCase cases[] = {
        {"drives/C", "C:\\"},
        {"drives/C/", "C:\\"},
        {"drives/C/SistemaVOQ/", "C:\\SistemaVOQ\\"},
        {"drives/C/SistemaVOQ/SistemaVOQ_ret/Caixa.exe", "C:\\SistemaVOQ\\SistemaVOQ_ret\\Caixa.exe"},
        {"drives/E/a/../b/./c.txt", "E:\\b\\c.txt"},
        {"drives/e/x", "E:\\x"},
        {"Windows", "C:\\Windows"},
        {"Windows/System32/midas.dll", "C:\\Windows\\System32\\midas.dll"},
        {"Windows/Fonts/", "C:\\Windows\\Fonts\\"},
        {"drives/CD/x", nullptr},
        {"drives", nullptr},
        {"Desktop/Caixa.lnk", nullptr},
        {"WindowsOld/x", nullptr},
        {"/etc/hosts", nullptr},
    };
    for (const PathCase& c : cases) {
        const QString relative = QString::fromUtf8(c.native);
        const QString native = relative.startsWith(QLatin1Char('/')) ? relative : Root() + QLatin1Char('/') + relative;
        const QString expected = c.windows ? QString::fromUtf8(c.windows) : native;
        EXPECT_EQ(p->toWindowsPath(native), expected) << c.native;
    }
}

struct CommandLineCase {
    QStringList arguments;
    QString expected;  // after the quoted program path
};

TEST_F(PosixPlatformTest, RebuildsTheCommandLineTheWayWindowsHandsItOver)
{
    const QString program = QStringLiteral("\"") + kProgram + QStringLiteral("\"");
    const CommandLineCase cases[] = {
        {{}, QString()},
        {{QStringLiteral("<Log>")}, QStringLiteral(" <Log>")},
        {{QStringLiteral("<Log>"), QStringLiteral("<NoNetworkIPRange>")}, QStringLiteral(" <Log> <NoNetworkIPRange>")},
        {{QStringLiteral("<DesktopUsuario>/home/ana/Área de Trabalho/</DesktopUsuario>")},
         QStringLiteral(" \"<DesktopUsuario>/home/ana/Área de Trabalho/</DesktopUsuario>\"")},
        {{QString()}, QStringLiteral(" \"\"")},
        {{QStringLiteral("a\tb")}, QStringLiteral(" \"a\tb\"")},
        {{QStringLiteral("say \"hi\"")}, QStringLiteral(" \"say \\\"hi\\\"\"")},
        {{QStringLiteral("C:\\dir\\")}, QStringLiteral(" C:\\dir\\")},
        {{QStringLiteral("C:\\my dir\\")}, QStringLiteral(" \"C:\\my dir\\\\\"")},
        {{QStringLiteral("a\\\"b")}, QStringLiteral(" \"a\\\\\\\"b\"")},
        {{QStringLiteral("--sandbox"), QStringLiteral("/tmp/ws"), QStringLiteral("<Log>")}, QStringLiteral(" <Log>")},
    };
    for (const CommandLineCase& c : cases) {
        const PosixPlatform p(Root(), QStringList{kProgram} + c.arguments);
        EXPECT_EQ(p.rawCommandLine(), program + c.expected) << c.arguments.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(PosixPlatformTest, ProgramPathAndFolder)
{
    const auto p = Make(kSampleIni);
    EXPECT_EQ(p->programFilePath(), kProgram);
    EXPECT_EQ(p->programDirectory(), QStringLiteral("/opt/instalador/"));

    const PosixPlatform relative(Root(), {QStringLiteral("./bin/../instalador")});
    EXPECT_EQ(relative.programFilePath(), QDir::currentPath() + QStringLiteral("/instalador"));
    EXPECT_EQ(relative.rawCommandLine(), QLatin1Char('"') + QDir::currentPath() + QStringLiteral("/instalador\""));

}

TEST_F(PosixPlatformTest, BareProgramNameIsLookedUpOnPath)
{
    const QString bin = FDir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString program = bin + QStringLiteral("/instalador-h1-teste");
    WriteText(program, "#!/bin/sh\n");
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ':' + savedPath);
    const QString resolved = platform::ResolveProgramPath(QStringLiteral("instalador-h1-teste"));
    qputenv("PATH", savedPath);
    EXPECT_EQ(resolved, program);
}

TEST_F(PosixPlatformTest, NoDebuggerUnderTheTestRunner)
{
    EXPECT_FALSE(Make(kSampleIni)->isDebuggerPresent()) << "run without a debugger attached";
}

TEST_F(PosixPlatformTest, NetworkFactsComeFromTheMachine)
{
    const auto p = Make(kSampleIni);
    EXPECT_EQ(p->hostName(), QHostInfo::localHostName());

    const QStringList loopback = p->resolveIPv4(QStringLiteral("localhost"));
    EXPECT_TRUE(loopback.contains(QStringLiteral("127.0.0.1"))) << loopback.join(QLatin1Char(' ')).toStdString();
    for (const QString& address : loopback)
        EXPECT_FALSE(address.contains(QLatin1Char(':'))) << "IPv4 only: " << address.toStdString();
    EXPECT_EQ(p->resolveIPv4(QStringLiteral("127.0.0.1")), QStringList{QStringLiteral("127.0.0.1")});

    const auto interfaces = p->interfaceList();
    ASSERT_TRUE(interfaces.has_value());
    bool sawLoopback = false;
    for (const auto& record : *interfaces) {
        EXPECT_FALSE(record.address.contains(QLatin1Char(':')));
        if (record.address == QLatin1String("127.0.0.1")) {
            sawLoopback = true;
            EXPECT_EQ(record.flags & 1u, 1u) << "IFF_UP";
            EXPECT_EQ(record.flags & 4u, 4u) << "IFF_LOOPBACK";
            EXPECT_EQ(record.netmask, QStringLiteral("255.0.0.0"));
        }
    }
    EXPECT_TRUE(sawLoopback);
}

}  // namespace

namespace {

// The kernel's own table as /proc/net/route prints it, one route of every kind.
TEST(PosixRoutes, OnlyTheNetworksReachedWithoutARouterAreDirectLinks)
{
    const std::string table =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
        "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"     // default via 192.168.0.1
        "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t0000FFFF\t0\t0\t0\n"     // 192.168.0.0/16, on the link
        "veth1\t00000AC6\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"      // 198.10.0.0/24, on the link
        "veth1\t000012C6\tFEFF12C6\t0003\t0\t0\t0\t0000FFFF\t0\t0\t0\n"      // 198.18.0.0/16 via a gateway
        "eth0\t0A0A0A0A\t00000000\t0005\t0\t0\t0\tFFFFFFFF\t0\t0\t0\n"      // a host route
        "tun0\t0000000A\t00000000\t0000\t0\t0\t0\t000000FF\t0\t0\t0\n"      // down
        "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n"        // loopback
        "eth1\tnonsense\n";
    const std::vector<platform::DirectLink> links = platform::posix::ParseRouteTable(table);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].network, 0xC0A80000u);
    EXPECT_EQ(links[0].mask, 0xFFFF0000u);
    EXPECT_EQ(links[1].network, 0xC60A0000u);
    EXPECT_EQ(links[1].mask, 0xFFFFFF00u);
}

}  // namespace
