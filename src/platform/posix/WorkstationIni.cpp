#include "WorkstationIni.h"

#include <QFile>
#include <QSettings>

#include <algorithm>

namespace platform {
namespace {

QString Find(const QStringList& names, const QString& wanted)
{
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    return {};
}

// A value as written; QSettings hands unquoted comma lists back split.
QString Text(const QVariant& value)
{
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString().trimmed();
}

// Reads every key of one section (found without regard to case) as name -> text.
QList<QPair<QString, QString>> Section(QSettings& settings, const QString& wanted, bool* present = nullptr)
{
    QList<QPair<QString, QString>> entries;
    const QString group = Find(settings.childGroups(), wanted);
    if (present)
        *present = !group.isEmpty();
    if (group.isEmpty())
        return entries;
    settings.beginGroup(group);
    const QStringList keys = settings.childKeys();
    for (const QString& key : keys)
        entries.append({key, Text(settings.value(key))});
    settings.endGroup();
    return entries;
}

int IntOr(const QList<QPair<QString, QString>>& section, const QString& key, int fallback)
{
    for (const auto& [name, value] : section) {
        if (name.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const int number = value.toInt(&ok);
        return ok ? number : fallback;
    }
    return fallback;
}

AdapterRecord ParseAdapter(const QString& value)
{
    const qsizetype bar = value.lastIndexOf(QLatin1Char('|'));
    AdapterRecord adapter;
    adapter.description = (bar < 0 ? value : value.left(bar)).trimmed();
    if (bar >= 0) {
        QString hex = value.mid(bar + 1).trimmed();
        hex.remove(QLatin1Char(':')).remove(QLatin1Char('-'));
        adapter.hardwareAddress = QByteArray::fromHex(hex.toLatin1());
    }
    return adapter;
}

// Adapters in the order of their key numbers ("10" after "9"); other keys after, by name.
bool AdapterKeyLess(const QPair<QString, QString>& a, const QPair<QString, QString>& b)
{
    bool okA = false, okB = false;
    const qlonglong numA = a.first.toLongLong(&okA);
    const qlonglong numB = b.first.toLongLong(&okB);
    if (okA != okB)
        return okA;
    if (okA && numA != numB)
        return numA < numB;
    return a.first < b.first;
}

const QString kServices = QStringLiteral("services");

// The host whose services a section lists: "" for [services], HOST in lower case for
// [services.HOST]; nullopt for any other section.
std::optional<QString> ServicesHost(const QString& group)
{
    if (group.compare(kServices, Qt::CaseInsensitive) == 0)
        return QString();
    const QString prefix = kServices + QLatin1Char('.');
    if (!group.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    const QString host = group.mid(prefix.size()).trimmed().toLower();
    if (host.isEmpty())
        return std::nullopt;
    return host;
}

}  // namespace

DriveKind ParseDriveKind(const QString& text)
{
    const QString kind = text.trimmed().toLower();
    if (kind == QLatin1String("fixed"))
        return DriveKind::Fixed;
    if (kind == QLatin1String("removable"))
        return DriveKind::Removable;
    if (kind == QLatin1String("cdrom"))
        return DriveKind::CdRom;
    if (kind == QLatin1String("remote"))
        return DriveKind::Remote;
    if (kind == QLatin1String("ramdisk"))
        return DriveKind::RamDisk;
    return DriveKind::Unknown;
}

std::optional<ServiceState> ParseServiceState(const QString& text)
{
    QString state = text.trimmed().toLower();
    state.replace(QLatin1Char('-'), QLatin1Char('_')).replace(QLatin1Char(' '), QLatin1Char('_'));
    static const QList<ServiceState> all = {
        ServiceState::NotInstalled, ServiceState::Stopped, ServiceState::StartPending,
        ServiceState::StopPending, ServiceState::Running, ServiceState::ContinuePending,
        ServiceState::PausePending, ServiceState::Paused};
    for (const ServiceState candidate : all)
        if (ServiceStateName(candidate) == state)
            return candidate;
    return std::nullopt;
}

QString ServiceStateName(ServiceState state)
{
    switch (state) {
    case ServiceState::NotInstalled: return QStringLiteral("not_installed");
    case ServiceState::Stopped: return QStringLiteral("stopped");
    case ServiceState::StartPending: return QStringLiteral("start_pending");
    case ServiceState::StopPending: return QStringLiteral("stop_pending");
    case ServiceState::Running: return QStringLiteral("running");
    case ServiceState::ContinuePending: return QStringLiteral("continue_pending");
    case ServiceState::PausePending: return QStringLiteral("pause_pending");
    case ServiceState::Paused: return QStringLiteral("paused");
    }
    return QStringLiteral("unknown");
}

WorkstationConfig ReadWorkstationIni(const QString& filePath)
{
    WorkstationConfig config;
    QSettings settings(filePath, QSettings::IniFormat);

    const auto os = Section(settings, QStringLiteral("os"));
    config.os.platformId = IntOr(os, QStringLiteral("platform"), config.os.platformId);
    config.os.major = IntOr(os, QStringLiteral("major"), config.os.major);
    config.os.minor = IntOr(os, QStringLiteral("minor"), config.os.minor);
    for (const auto& [key, value] : os)
        if (key.compare(QLatin1String("arch"), Qt::CaseInsensitive) == 0)
            config.os64Bit = value.compare(QLatin1String("x64"), Qt::CaseInsensitive) == 0
                             || value.compare(QLatin1String("amd64"), Qt::CaseInsensitive) == 0;

    for (const auto& [letter, kind] : Section(settings, QStringLiteral("drives"))) {
        const QChar upper = letter.size() == 1 ? letter.at(0).toUpper() : QChar();
        if (upper < QLatin1Char('A') || upper > QLatin1Char('Z'))
            continue;
        config.drives.append({upper, ParseDriveKind(kind)});
    }
    std::sort(config.drives.begin(), config.drives.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    if (config.drives.isEmpty())
        config.drives.append({QLatin1Char('C'), DriveKind::Fixed});

    for (const auto& [key, value] : Section(settings, QStringLiteral("computer")))
        if (key.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0)
            config.computerName = value;

    bool adaptersPresent = false;
    auto adapters = Section(settings, QStringLiteral("adapters"), &adaptersPresent);
    if (adaptersPresent) {
        std::sort(adapters.begin(), adapters.end(), AdapterKeyLess);
        config.adapters.emplace();
        for (const auto& entry : adapters)
            if (!entry.second.isEmpty())
                config.adapters->append(ParseAdapter(entry.second));
    }

    for (const auto& [key, value] : Section(settings, QStringLiteral("network"))) {
        if (key.compare(QLatin1String("address"), Qt::CaseInsensitive) == 0)
            config.networkAddress = value.trimmed();
        else if (key.compare(QLatin1String("netmask"), Qt::CaseInsensitive) == 0)
            config.networkMask = value.trimmed();
    }
    if (!config.networkAddress.isEmpty() && config.networkMask.isEmpty())
        config.networkMask = QStringLiteral("255.255.255.0");

    config.programEnds = Section(settings, QStringLiteral("programs"));

    for (const QString& group : settings.childGroups()) {
        const std::optional<QString> host = ServicesHost(group);
        if (!host)
            continue;
        for (const auto& [name, value] : Section(settings, group)) {
            const auto state = ParseServiceState(value);
            if (state && *state != ServiceState::NotInstalled)
                config.services[*host].insert(name.toLower(), *state);
        }
    }
    return config;
}

bool WriteDefaultWorkstationIni(const QString& filePath, const QString& computerName)
{
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    const QString text = QStringLiteral(
        "; The workstation that the installer sees in place of Windows.\n"
        "; [drives] kinds: fixed, removable, cdrom, remote, ramdisk; each drive is a folder under drives/.\n"
        "; Optional: [adapters] 1=Description|00155D0A1B2C replaces the machine's own adapters;\n"
        "; [services] Name=stopped|running|start_pending|... (a service not listed is not installed);\n"
        "; [services.HOST] the same for the services of another machine, HOST as a connection names it.\n"
        "; [network] address=127.0.0.1 netmask=255.0.0.0 stands for the machine's own address and network.\n"
        "; [programs] grFingerX.dll=4 makes regsvr32 end with 4 on that DLL; =hang keeps it running past its bound.\n"
        "; [os] arch=x64 makes it a 64-bit Windows, with a 32-bit system folder Windows/SysWOW64.\n"
        "[os]\n"
        "platform=2\n"
        "major=10\n"
        "minor=0\n"
        "\n"
        "[drives]\n"
        "C=fixed\n"
        "\n"
        "[computer]\n"
        "name=%1\n").arg(computerName);
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size();
}

bool WriteServiceState(const QString& filePath, const QString& host, const QString& serviceName, ServiceState state)
{
    QSettings settings(filePath, QSettings::IniFormat);
    const QString wanted = host.isEmpty() ? kServices : kServices + QLatin1Char('.') + host;
    QString group = Find(settings.childGroups(), wanted);
    if (group.isEmpty())
        group = wanted;
    settings.beginGroup(group);
    QString key = Find(settings.childKeys(), serviceName);
    if (key.isEmpty())
        key = serviceName;
    settings.setValue(key, ServiceStateName(state));
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace platform
