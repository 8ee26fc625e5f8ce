#include "PosixNetwork.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>

namespace platform {
namespace {

// Flag values of the Windows interface list (INTERFACE_INFO.iiFlags).
constexpr std::uint32_t kIffUp = 1;
constexpr std::uint32_t kIffBroadcast = 2;
constexpr std::uint32_t kIffLoopback = 4;
constexpr std::uint32_t kIffPointToPoint = 8;
constexpr std::uint32_t kIffMulticast = 16;

std::uint32_t WindowsFlags(QNetworkInterface::InterfaceFlags flags)
{
    std::uint32_t result = 0;
    if (flags.testFlag(QNetworkInterface::IsUp))
        result |= kIffUp;
    if (flags.testFlag(QNetworkInterface::CanBroadcast))
        result |= kIffBroadcast;
    if (flags.testFlag(QNetworkInterface::IsLoopBack))
        result |= kIffLoopback;
    if (flags.testFlag(QNetworkInterface::IsPointToPoint))
        result |= kIffPointToPoint;
    if (flags.testFlag(QNetworkInterface::CanMulticast))
        result |= kIffMulticast;
    return result;
}

QString Dotted(const QHostAddress& address)
{
    return address.isNull() ? QStringLiteral("0.0.0.0") : address.toString();
}

}  // namespace

QString LocalHostName()
{
    return QHostInfo::localHostName();
}

QStringList ResolveIPv4(const QString& host)
{
    QStringList result;
    const QHostInfo info = QHostInfo::fromName(host);
    if (info.error() != QHostInfo::NoError)
        return result;
    const QList<QHostAddress> addresses = info.addresses();
    for (const QHostAddress& address : addresses)
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            result.append(address.toString());
    return result;
}

QList<InterfaceRecord> IPv4Interfaces()
{
    QList<InterfaceRecord> result;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& nic : interfaces) {
        const std::uint32_t flags = WindowsFlags(nic.flags());
        const QList<QNetworkAddressEntry> entries = nic.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            result.append({flags, entry.ip().toString(), Dotted(entry.broadcast()), Dotted(entry.netmask())});
        }
    }
    return result;
}

QList<AdapterRecord> HardwareAdapters()
{
    QList<AdapterRecord> result;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& nic : interfaces) {
        if (nic.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        QString hex = nic.hardwareAddress();
        hex.remove(QLatin1Char(':'));
        const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
        if (bytes.isEmpty())
            continue;
        result.append({nic.humanReadableName(), bytes});
    }
    return result;
}

}  // namespace platform
