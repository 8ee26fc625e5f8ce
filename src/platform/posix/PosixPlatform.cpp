#include "PosixPlatform.h"

#include "PosixNetwork.h"
#include "PosixProcess.h"
#include "ShellLinkWriter.h"
#include "WindowsCommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {
namespace {

constexpr QLatin1String kSandboxOption("--sandbox");
// Marks the copy an elevated relaunch started: there is no elevated token to look at here.
constexpr char kElevatedVariable[] = "INSTALADOR_ELEVADO";

QStringList ProgramArguments(const QStringList& arguments)
{
    QStringList result;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == kSandboxOption) {
            ++i;  // and its folder
            continue;
        }
        result.append(arguments.at(i));
    }
    return result;
}

QString ProgramPath(const QStringList& arguments)
{
    QString path = ResolveProgramPath(arguments.value(0));
    if (path.isEmpty() && QCoreApplication::instance())
        path = QCoreApplication::applicationFilePath();
    return path;
}

// The target's details as Windows stores them in the link; all zero when it is missing.
void DescribeTarget(const QString& target, ShellLink& link)
{
    const QFileInfo info(target);
    if (!info.exists())
        return;
    link.fileAttributes = info.isDir() ? 0x10 /* DIRECTORY */ : 0x20 /* ARCHIVE */;
    link.fileSize = info.isDir() ? 0 : static_cast<std::uint32_t>(info.size() & 0xFFFFFFFF);
    link.creationTime = ShellLinkWriter::ToFileTime(info.birthTime().isValid() ? info.birthTime() : info.lastModified());
    link.accessTime = ShellLinkWriter::ToFileTime(info.lastRead());
    link.writeTime = ShellLinkWriter::ToFileTime(info.lastModified());
}

}  // namespace

PosixPlatform::PosixPlatform(const QString& sandboxDir, const QStringList& arguments)
    : FSandbox(sandboxDir),
      FProgramPath(ProgramPath(arguments)),
      FCommandLine(BuildWindowsCommandLine(FProgramPath, ProgramArguments(arguments)))
{
}

QString PosixPlatform::programDirectory() const
{
    const QString folder = QFileInfo(FProgramPath).absolutePath();
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

bool PosixPlatform::isDebuggerPresent() const
{
    return TracerAttached();
}

bool PosixPlatform::isLink(const QString& path) const
{
    // With its trailing "/" the path would name the folder a link leads to.
    QString entry = path;
    while (entry.size() > 1 && entry.endsWith(QLatin1Char('/')))
        entry.chop(1);
    return QFileInfo(entry).isSymLink();
}

bool PosixPlatform::isElevated() const
{
    return qEnvironmentVariable(kElevatedVariable) == QLatin1String("1");
}

bool PosixPlatform::runElevated(const QString& file, const QString& parameters)
{
    QString entry = QLatin1Char('"') + file + QLatin1Char('"');
    if (!parameters.isEmpty())
        entry += QLatin1Char(' ') + parameters;
    FSandbox.journal().append(QStringLiteral("runas"), entry);

    // There is no elevation prompt here: the new process simply starts, on the same sandbox.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("INSTALADOR_SANDBOX"), FSandbox.root());
    environment.insert(QString::fromLatin1(kElevatedVariable), QStringLiteral("1"));
    return StartDetached(file, QProcess::splitCommand(parameters), environment);
}

QString PosixPlatform::hostName() const
{
    return LocalHostName();
}

QStringList PosixPlatform::resolveIPv4(const QString& host) const
{
    // A sandbox that names the workstation's address keeps the search off the real network.
    if (const auto nic = FSandbox.networkInterface(); nic && host == hostName())
        return {nic->address};
    return ResolveIPv4(host);
}

std::optional<QList<InterfaceRecord>> PosixPlatform::interfaceList() const
{
    if (const auto nic = FSandbox.networkInterface())
        return QList<InterfaceRecord>{*nic};
    return IPv4Interfaces();
}

std::optional<QList<AdapterRecord>> PosixPlatform::adapters() const
{
    if (FSandbox.adapters())
        return FSandbox.adapters();
    return HardwareAdapters();
}

ProcessRun PosixPlatform::runProcess(const QString& program, const QString& arguments, std::chrono::milliseconds)
{
    if (!QFileInfo(program).isAbsolute()
        || !FSandbox.journal().append(QStringLiteral("exec"), QLatin1Char('"') + program + QStringLiteral("\" ") + arguments))
        return {};
    return FSandbox.programEnd(arguments);
}

bool PosixPlatform::addFontResource(const QString& fontFile)
{
    if (!QFileInfo(fontFile).isFile())
        return false;
    return FSandbox.journal().append(QStringLiteral("font"), fontFile);
}

bool PosixPlatform::createShellLink(const ShellLinkRequest& request)
{
    ShellLink link;
    link.localBasePath = toWindowsPath(request.target);
    link.description = request.description;
    link.workingDirectory = toWindowsPath(request.workingDirectory);
    link.arguments = request.arguments;
    link.iconLocation = toWindowsPath(request.iconLocation);
    link.runAsUser = request.runAsAdministrator;
    const QString& base = link.localBasePath;
    if (base.size() >= 3 && base.at(1) == QLatin1Char(':') && base.at(2) == QLatin1Char('\\')) {
        const QChar letter = base.at(0);
        const DriveKind kind = FSandbox.driveKind(letter);
        link.driveKind = kind == DriveKind::Unknown ? DriveKind::Fixed : kind;
        link.driveSerialNumber = 0x5A0D0000u | letter.unicode();
    }
    DescribeTarget(request.target, link);

    if (!ShellLinkWriter::Write(request.linkPath, link))
        return false;
    FSandbox.journal().append(QStringLiteral("link"), request.linkPath);
    return true;
}

bool PosixPlatform::openUrl(const QString& url)
{
    const bool written = FSandbox.journal().append(QStringLiteral("open"), url);
    // A browser only where someone can see it; tests and servers just get the journal line.
    if (HasGraphicalSession()) {
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (!opener.isEmpty())
            StartDetached(opener, {url});
    }
    return written;
}

// How the journal names a service: its name on this workstation, "name@host" on another.
QString PosixPlatform::serviceLabel(const QString& host, const QString& serviceName) const
{
    return FSandbox.isOwnHost(host) ? serviceName : serviceName + QLatin1Char('@') + host.trimmed();
}

ServiceState PosixPlatform::queryService(const QString& host, const QString& serviceName)
{
    const ServiceState state = FSandbox.serviceState(host, serviceName);
    FSandbox.journal().append(QStringLiteral("service-query"),
                              serviceLabel(host, serviceName) + QLatin1Char(' ') + ServiceStateName(state));
    return state;
}

bool PosixPlatform::startService(const QString& host, const QString& serviceName)
{
    // Like the service manager: only a stopped service can be started.
    const ServiceState state = FSandbox.serviceState(host, serviceName);
    if (state != ServiceState::Stopped) {
        FSandbox.journal().append(QStringLiteral("service-start-refused"),
                                  serviceLabel(host, serviceName) + QLatin1Char(' ') + ServiceStateName(state));
        return false;
    }
    FSandbox.setServiceState(host, serviceName, ServiceState::Running);
    FSandbox.journal().append(QStringLiteral("service-start"), serviceLabel(host, serviceName));
    return true;
}

}  // namespace platform
