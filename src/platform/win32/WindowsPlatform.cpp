#include "WindowsPlatform.h"

#include "Win32Drives.h"
#include "Win32Folders.h"
#include "Win32Fonts.h"
#include "Win32Interfaces.h"
#include "Win32Network.h"
#include "Win32Process.h"
#include "Win32Services.h"
#include "Win32Shell.h"
#include "Win32ShellLink.h"
#include "Win32Version.h"

#include <QDir>

#include <algorithm>

namespace platform {
namespace {

QString Text(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

std::wstring Wide(const QString& text)
{
    return text.toStdWString();
}

static_assert(static_cast<int>(win32::ServiceStatus::NotInstalled) == static_cast<int>(ServiceState::NotInstalled));
static_assert(static_cast<int>(win32::ServiceStatus::Running) == static_cast<int>(ServiceState::Running));
static_assert(static_cast<int>(win32::ServiceStatus::Paused) == static_cast<int>(ServiceState::Paused));

// Paths handed to Windows use its own separator, whatever the caller built them with.
std::wstring NativePath(const QString& path)
{
    return Wide(QDir::toNativeSeparators(path));
}

}  // namespace

WindowsPlatform::WindowsPlatform()
    : FCommandLine(Text(win32::CommandLine())),
      FProgramPath(Text(win32::ModuleFilePath()))
{
}

QString WindowsPlatform::rawCommandLine() const
{
    return FCommandLine;
}

QString WindowsPlatform::programFilePath() const
{
    return FProgramPath;
}

QString WindowsPlatform::programDirectory() const
{
    const qsizetype slash = FProgramPath.lastIndexOf(QLatin1Char('\\'));
    return slash < 0 ? QString() : FProgramPath.left(slash + 1);
}

bool WindowsPlatform::isDebuggerPresent() const
{
    return win32::BeingDebugged();
}

QString WindowsPlatform::toWindowsPath(const QString& nativePath) const
{
    return QDir::toNativeSeparators(nativePath);
}

bool WindowsPlatform::isLink(const QString& path) const
{
    return win32::IsReparsePoint(NativePath(path));
}

bool WindowsPlatform::isElevated() const
{
    return win32::Elevated();
}

bool WindowsPlatform::runElevated(const QString& file, const QString& parameters)
{
    return win32::RunElevated(NativePath(file), Wide(parameters));
}

QString WindowsPlatform::desktopDirectory() const
{
    return Text(win32::DesktopFolder());
}

QString WindowsPlatform::systemDirectory() const
{
    return Text(win32::NativeSystemFolder());
}

QString WindowsPlatform::wow64SystemDirectory() const
{
    return Text(win32::Wow64SystemFolder());
}

QString WindowsPlatform::windowsDirectory() const
{
    return Text(win32::WindowsFolder());
}

QString WindowsPlatform::fontsDirectory() const
{
    return Text(win32::FontsFolder());
}

QList<Drive> WindowsPlatform::logicalDrives() const
{
    QList<Drive> drives;
    for (const win32::DriveEntry& entry : win32::LogicalDrives()) {
        const bool known = entry.kind >= static_cast<int>(DriveKind::Unknown)
                           && entry.kind <= static_cast<int>(DriveKind::RamDisk);
        drives.append({QChar(static_cast<char16_t>(entry.letter)),
                       known ? static_cast<DriveKind>(entry.kind) : DriveKind::Unknown, Text(entry.root)});
    }
    return drives;
}

OsVersion WindowsPlatform::osVersion() const
{
    const std::optional<win32::VersionNumbers> numbers = win32::QueryVersion();
    if (!numbers)
        return {-1, 0, 0};  // no platform Windows has: the version check calls it unknown
    return {numbers->platformId, numbers->major, numbers->minor};
}

QString WindowsPlatform::computerName() const
{
    return Text(win32::ComputerName());
}

QString WindowsPlatform::hostName() const
{
    return Text(win32::HostName());
}

QStringList WindowsPlatform::resolveIPv4(const QString& host) const
{
    QStringList addresses;
    for (const std::wstring& address : win32::ResolveIPv4(Wide(host)))
        addresses.append(Text(address));
    return addresses;
}

std::optional<QList<InterfaceRecord>> WindowsPlatform::interfaceList() const
{
    const auto entries = win32::InterfaceList();
    if (!entries)
        return std::nullopt;
    QList<InterfaceRecord> records;
    for (const win32::InterfaceEntry& entry : *entries)
        records.append({entry.flags, Text(entry.address), Text(entry.broadcast), Text(entry.netmask)});
    return records;
}

std::optional<QList<AdapterRecord>> WindowsPlatform::adapters() const
{
    const auto entries = win32::Adapters();
    if (!entries)
        return std::nullopt;
    QList<AdapterRecord> records;
    for (const win32::AdapterEntry& entry : *entries) {
        const QByteArray address(reinterpret_cast<const char*>(entry.hardwareAddress.data()),
                                 static_cast<qsizetype>(entry.hardwareAddress.size()));
        records.append({Text(entry.description), address});
    }
    return records;
}

ProcessRun WindowsPlatform::runProcess(const QString& program, const QString& arguments, std::chrono::milliseconds bound)
{
    const auto boundMs = static_cast<std::uint32_t>(std::clamp<std::chrono::milliseconds::rep>(bound.count(), 0, 0x7FFFFFFF));
    const win32::ProcessResult result = win32::RunProcess(NativePath(program), Wide(arguments), boundMs);
    ProcessRun run;
    run.exitCode = result.exitCode;
    switch (result.outcome) {
    case win32::ProcessResult::Outcome::NotStarted:
        run.outcome = ProcessRun::Outcome::NotStarted;
        break;
    case win32::ProcessResult::Outcome::Exited:
        run.outcome = ProcessRun::Outcome::Exited;
        break;
    case win32::ProcessResult::Outcome::TimedOut:
        run.outcome = ProcessRun::Outcome::TimedOut;
        break;
    }
    return run;
}

bool WindowsPlatform::addFontResource(const QString& fontFile)
{
    return win32::AddFont(NativePath(fontFile));
}

bool WindowsPlatform::createShellLink(const ShellLinkRequest& request)
{
    win32::NewShellLink wanted;
    wanted.linkPath = NativePath(request.linkPath);
    wanted.target = NativePath(request.target);
    wanted.arguments = Wide(request.arguments);
    wanted.workingDirectory = NativePath(request.workingDirectory);
    wanted.description = Wide(request.description);
    wanted.iconLocation = NativePath(request.iconLocation);
    wanted.runAsAdministrator = request.runAsAdministrator;
    return win32::CreateShellLink(wanted);
}

bool WindowsPlatform::openUrl(const QString& url)
{
    return win32::OpenUrl(Wide(url));
}

ServiceState WindowsPlatform::queryService(const QString& host, const QString& serviceName)
{
    // Both enumerations list the states in the same order.
    return static_cast<ServiceState>(win32::QueryServiceStatusByName(Wide(host), Wide(serviceName)));
}

bool WindowsPlatform::startService(const QString& host, const QString& serviceName)
{
    return win32::StartServiceByName(Wide(host), Wide(serviceName));
}

}  // namespace platform
