#include "WorkstationSandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QStandardPaths>
#include <QSysInfo>

namespace platform {
namespace {

// The Windows folder of the sandbox lives beside the drives, but it belongs to the system
// drive of the workstation it stands for.
constexpr char16_t kSystemDrive = u'C';
constexpr qsizetype kMaxComputerName = 15;

QString Join(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

// "rest" relative to "base", when path is base itself or lies under it.
std::optional<QString> Under(const QString& path, const QString& base)
{
    if (path == base)
        return QString();
    if (path.startsWith(base + QLatin1Char('/')))
        return path.mid(base.size() + 1);
    return std::nullopt;
}

}  // namespace

WorkstationSandbox::WorkstationSandbox(const QString& sandboxDir)
    : FRoot(QDir::cleanPath(QDir(sandboxDir.isEmpty() ? DefaultDirectory() : sandboxDir).absolutePath())),
      FJournal(Join(FRoot, QStringLiteral("journal.log")))
{
    setUp();
}

QString WorkstationSandbox::DefaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/instalador-terminais/workstation");
}

QString WorkstationSandbox::DefaultComputerName()
{
    QString name = QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0).toUpper();
    if (name.isEmpty())
        name = QStringLiteral("WORKSTATION");
    return name.left(kMaxComputerName);
}

QString WorkstationSandbox::drivesDirectory() const { return Join(FRoot, QStringLiteral("drives")); }
QString WorkstationSandbox::windowsDirectory() const { return Join(FRoot, QStringLiteral("Windows")); }
QString WorkstationSandbox::systemDirectory() const { return Join(windowsDirectory(), QStringLiteral("System32")); }
QString WorkstationSandbox::wow64SystemDirectory() const
{
    return FConfig.os64Bit ? Join(windowsDirectory(), QStringLiteral("SysWOW64")) : QString();
}
QString WorkstationSandbox::fontsDirectory() const { return Join(windowsDirectory(), QStringLiteral("Fonts")); }
QString WorkstationSandbox::desktopDirectory() const { return Join(FRoot, QStringLiteral("Desktop")); }
QString WorkstationSandbox::iniPath() const { return Join(FRoot, QStringLiteral("workstation.ini")); }

void WorkstationSandbox::setUp()
{
    QDir().mkpath(FRoot);
    if (!QFileInfo::exists(iniPath()))
        WriteDefaultWorkstationIni(iniPath(), DefaultComputerName());
    FConfig = ReadWorkstationIni(iniPath());

    for (const auto& drive : FConfig.drives)
        QDir().mkpath(Join(drivesDirectory(), drive.first));
    QDir().mkpath(systemDirectory());
    if (!wow64SystemDirectory().isEmpty())
        QDir().mkpath(wow64SystemDirectory());
    QDir().mkpath(fontsDirectory());
    QDir().mkpath(desktopDirectory());
    QFile journal(FJournal.filePath());
    journal.open(QIODevice::WriteOnly | QIODevice::Append);
}

QList<Drive> WorkstationSandbox::drives() const
{
    QList<Drive> result;
    for (const auto& [letter, kind] : FConfig.drives)
        result.append({letter, kind, Join(drivesDirectory(), letter) + QLatin1Char('/')});
    return result;
}

DriveKind WorkstationSandbox::driveKind(QChar letter) const
{
    for (const auto& drive : FConfig.drives)
        if (drive.first == letter.toUpper())
            return drive.second;
    return DriveKind::Unknown;
}

QString WorkstationSandbox::computerName() const
{
    const QString name = FConfig.computerName.isEmpty() ? DefaultComputerName() : FConfig.computerName;
    return name.left(kMaxComputerName);
}

ProcessRun WorkstationSandbox::programEnd(const QString& arguments) const
{
    ProcessRun run;
    run.outcome = ProcessRun::Outcome::Exited;
    for (const auto& [file, end] : FConfig.programEnds) {
        if (!arguments.contains(file, Qt::CaseInsensitive))
            continue;
        if (end.compare(QLatin1String("hang"), Qt::CaseInsensitive) == 0)
            run.outcome = ProcessRun::Outcome::TimedOut;
        else
            run.exitCode = end.toUInt();
        break;
    }
    return run;
}

std::optional<InterfaceRecord> WorkstationSandbox::networkInterface() const
{
    const QHostAddress address(FConfig.networkAddress);
    const QHostAddress mask(FConfig.networkMask);
    if (address.protocol() != QAbstractSocket::IPv4Protocol || mask.protocol() != QAbstractSocket::IPv4Protocol)
        return std::nullopt;
    const quint32 bits = address.toIPv4Address();
    const quint32 maskBits = mask.toIPv4Address();
    InterfaceRecord record;
    const bool loopback = address.isLoopback();
    record.flags = 1u /* IFF_UP */ | (loopback ? 4u /* IFF_LOOPBACK */ : 2u /* IFF_BROADCAST */);
    record.address = address.toString();
    record.netmask = mask.toString();
    record.broadcast = QHostAddress((bits & maskBits) | ~maskBits).toString();
    return record;
}

bool WorkstationSandbox::isOwnHost(const QString& host) const
{
    const QString text = host.trimmed();
    if (IsLocalHostText(text))
        return true;
    for (const QString& own : {computerName(), QSysInfo::machineHostName(), FConfig.networkAddress})
        if (!own.isEmpty() && text.compare(own, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString WorkstationSandbox::servicesHost(const QString& host) const
{
    return isOwnHost(host) ? QString() : host.trimmed().toLower();
}

ServiceState WorkstationSandbox::serviceState(const QString& host, const QString& name) const
{
    QMutexLocker lock(&FServicesMutex);
    return FConfig.services.value(servicesHost(host)).value(name.toLower(), ServiceState::NotInstalled);
}

bool WorkstationSandbox::setServiceState(const QString& host, const QString& name, ServiceState state)
{
    QMutexLocker lock(&FServicesMutex);
    const QString key = servicesHost(host);
    FConfig.services[key].insert(name.toLower(), state);
    return WriteServiceState(iniPath(), key, name, state);
}

QString WorkstationSandbox::toWindowsPath(const QString& nativePath) const
{
    if (nativePath.isEmpty())
        return nativePath;
    const QString path = QDir::cleanPath(QDir(nativePath).absolutePath());
    const bool trailing = nativePath.endsWith(QLatin1Char('/'));

    QString windows;
    if (const auto rest = Under(path, drivesDirectory()); rest && !rest->isEmpty()) {
        const QChar letter = rest->at(0).toUpper();
        const bool isDrive = letter >= QLatin1Char('A') && letter <= QLatin1Char('Z')
            && (rest->size() == 1 || rest->at(1) == QLatin1Char('/'));
        if (!isDrive)
            return nativePath;
        windows = letter + QStringLiteral(":\\") + rest->mid(2);
    } else if (const auto inWindows = Under(path, windowsDirectory())) {
        windows = QChar(kSystemDrive) + QStringLiteral(":\\Windows");
        if (!inWindows->isEmpty())
            windows += QLatin1Char('\\') + *inWindows;
    } else {
        return nativePath;
    }
    windows.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (trailing && !windows.endsWith(QLatin1Char('\\')))
        windows += QLatin1Char('\\');
    return windows;
}

}  // namespace platform
