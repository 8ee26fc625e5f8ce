#pragma once
// Every operating-system service the installer needs. The Windows back-end makes the real
// calls; the posix back-end is real where Linux has the service and keeps the Windows-only
// world (drives, system folders, fonts, shortcuts, services) in a workstation sandbox.
// Paths handed out here are native paths of the running system.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

namespace platform {

struct OsVersion {
    int platformId = 2;  // 0 Win32s, 1 Windows 9x, 2 NT
    int major = 10;
    int minor = 0;
};

// Values of GetDriveType.
enum class DriveKind : int {
    Unknown = 0,
    NoRootDir = 1,
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6,
};

struct Drive {
    QChar letter;      // upper case
    DriveKind kind = DriveKind::Unknown;
    QString rootPath;  // native root folder of the drive, with a trailing separator
};

// One record of the interface list (INTERFACE_INFO on Windows); addresses as dotted text.
struct InterfaceRecord {
    std::uint32_t flags = 0;  // IFF_UP 1, IFF_BROADCAST 2, IFF_LOOPBACK 4, ...
    QString address;
    QString broadcast;
    QString netmask;
};

// One network adapter (IP_ADAPTER_INFO on Windows).
struct AdapterRecord {
    QString description;
    QByteArray hardwareAddress;  // raw bytes, usually six
};

struct ShellLinkRequest {
    QString linkPath;  // the .lnk file to write
    QString target;
    QString arguments;
    QString workingDirectory;
    QString description;
    QString iconLocation;
    bool runAsAdministrator = false;
};

// How a program that was waited for came out.
struct ProcessRun {
    enum class Outcome {
        NotStarted,  // it could not be started
        Exited,      // it ended by itself: exitCode holds its code
        TimedOut,    // still running at the bound: it was ended there
    };
    Outcome outcome = Outcome::NotStarted;
    std::uint32_t exitCode = 0;
};

enum class ServiceState {
    NotInstalled,
    Stopped,
    StartPending,
    StopPending,
    Running,
    ContinuePending,
    PausePending,
    Paused,
};

class Platform {
public:
    virtual ~Platform() = default;

    // Process and start-up.
    virtual QString rawCommandLine() const = 0;  // as Windows hands it over, program path quoted
    virtual QString programFilePath() const = 0;
    virtual QString programDirectory() const = 0;  // with a trailing separator
    virtual bool isDebuggerPresent() const = 0;
    // True in a process that already runs with the administrator's rights: an elevated token
    // on Windows; on posix, the copy that an elevated relaunch started.
    virtual bool isElevated() const = 0;
    // ShellExecuteEx with the "runas" verb; true when the shell accepted the request.
    virtual bool runElevated(const QString& file, const QString& parameters) = 0;

    // Folders.
    virtual QString desktopDirectory() const = 0;  // no trailing separator
    // The folder of the system's own programs and DLLs (System32), whatever the bitness of
    // this build: a 32-bit build on 64-bit Windows is handed the 64-bit one, not the folder
    // Windows would redirect it to. No trailing separator.
    virtual QString systemDirectory() const = 0;
    // The 32-bit system folder of 64-bit Windows (SysWOW64), where 32-bit programs find
    // system-wide DLLs; empty on 32-bit Windows, which has only the one system folder. No
    // trailing separator.
    virtual QString wow64SystemDirectory() const = 0;
    virtual QString windowsDirectory() const = 0;  // no trailing separator
    virtual QString fontsDirectory() const = 0;    // no trailing separator
    virtual QList<Drive> logicalDrives() const = 0;
    // True for a symbolic link, a junction or any other reparse point (a trailing separator
    // is ignored): what removes a folder deletes such an entry itself and never walks into
    // it, since it may lead anywhere.
    virtual bool isLink(const QString& path) const = 0;
    // A path as the workstation names it: what a person reads (drive list, install folder,
    // conclusion, unattended output) and what files meant for Windows hold (shortcut targets,
    // the internet shortcut). On Windows the path itself with native separators; in the posix
    // sandbox its drive-letter form ("C:\SistemaVOQ\"). File operations and the sandbox's
    // journal keep the native path.
    virtual QString toWindowsPath(const QString& nativePath) const = 0;

    // Identity and network.
    virtual OsVersion osVersion() const = 0;
    virtual QString computerName() const = 0;  // NetBIOS name, at most 15 characters
    virtual QString hostName() const = 0;
    virtual QStringList resolveIPv4(const QString& host) const = 0;  // resolver order
    // nullopt when no socket could be opened; an empty list when the query failed.
    virtual std::optional<QList<InterfaceRecord>> interfaceList() const = 0;
    // nullopt when the adapter list cannot be obtained.
    virtual std::optional<QList<AdapterRecord>> adapters() const = 0;

    // Windows-only actions.
    // Runs program (a full path: it is never searched for, so a program of the same name in
    // the current or the installer's folder cannot stand in for it) with the arguments as
    // they go on a Windows command line, and waits for its end at most bound; a program
    // still running then is ended.
    virtual ProcessRun runProcess(const QString& program, const QString& arguments, std::chrono::milliseconds bound) = 0;
    virtual bool addFontResource(const QString& fontFile) = 0;
    virtual bool createShellLink(const ShellLinkRequest& request) = 0;
    virtual bool openUrl(const QString& url) = 0;
    // Service control through the service manager of host: a name or an address, as a
    // connection names its server. A blank host, or one that names this machine
    // (IsLocalHostText, and the names each back-end knows for itself), is this workstation;
    // any other is that machine's manager and never this one's in its place.
    virtual ServiceState queryService(const QString& host, const QString& serviceName) = 0;
    virtual bool startService(const QString& host, const QString& serviceName) = 0;
};

// True for the host texts that mean the machine itself whatever its names: blank, ".",
// "localhost" (without regard to case) and the loopback addresses 127.0.0.1 and ::1.
bool IsLocalHostText(const QString& host);

// The first call of the process, before any library is loaded on demand: on Windows the DLL
// search is kept to the system folder and the program's own folder, so that a DLL planted in
// the current folder (the downloads folder the installer was started from) is never loaded
// into the elevated process. Nothing to do on posix.
void prepareProcess();

// True when Stream writes to a terminal (a person watching), false for a file or a pipe.
bool isTerminal(std::FILE* Stream);

// The process-wide platform, created by the factory on first use.
Platform& current();
// Replaces the process-wide platform (start-up options, tests); returns the previous one.
std::unique_ptr<Platform> install(std::unique_ptr<Platform> platform);
// The back-end of this build, configured from the process arguments and environment.
std::unique_ptr<Platform> createDefault(const QStringList& arguments);

}  // namespace platform
