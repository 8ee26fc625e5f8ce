#include "Service.Network.h"

#include "Exceptions.h"
#include "Helper.Configuracao.h"
#include "Platform.h"
#include "Service.Logger.h"

namespace {

const QString kLoopback = QStringLiteral("127.0.0.1");

// A strict decimal integer as the original conversion reads it: an optional sign, then
// digits only, within the range of a 32-bit integer.
qint64 StrToInt(const QString& Text)
{
    const auto fail = [&Text]() -> qint64 {
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Text));
    };
    qsizetype i = 0;
    bool negative = false;
    if (i < Text.size() && (Text.at(i) == QLatin1Char('-') || Text.at(i) == QLatin1Char('+'))) {
        negative = Text.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i == Text.size())
        return fail();
    qint64 value = 0;
    for (; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return fail();
        value = value * 10 + (c.unicode() - '0');
        if (value > 2147483648LL)
            return fail();
    }
    value = negative ? -value : value;
    if (value > 2147483647LL)
        return fail();
    return value;
}

// Only the trailing zeros of the mask count; ones above a hole in it are not checked. The
// mask has a set bit.
int PrefixLength(std::uint32_t Mask)
{
    int prefixLength = 32;
    while ((Mask & 1u) == 0) {
        --prefixLength;
        Mask >>= 1;
    }
    return prefixLength;
}

std::uint8_t ToByte(const QString& Text)
{
    return static_cast<std::uint8_t>(static_cast<std::uint64_t>(StrToInt(Text)) & 0xFFu);
}

}  // namespace

QString NetworkService::GetIPAddress()
{
    const platform::Platform& os = platform::current();
    const QStringList addresses = os.resolveIPv4(os.hostName());
    // The resolver's last address, as the workstations have always reported it.
    return addresses.isEmpty() ? QString() : addresses.last();
}

QString NetworkService::GetComputerName()
{
    return platform::current().computerName();
}

bool NetworkService::GetNetworkInterfaces(TNetworkInterfaces& Interfaces)
{
    Interfaces.clear();
    const std::optional<QList<platform::InterfaceRecord>> records = platform::current().interfaceList();
    if (!records)
        return false;
    if (records->isEmpty())
        return true;
    try {
        const QString computerName = GetComputerName();
        for (const platform::InterfaceRecord& record : *records) {
            const std::uint32_t address = GetIPToNumber(record.address);
            const std::uint32_t mask = GetIPToNumber(record.netmask);
            TNetworkInterface item;
            item.ComputerName = computerName;
            item.AddrIP = record.address;
            item.SubnetMask = record.netmask;
            item.AddrNet = GetNumberToIP(address & mask);
            item.AddrLimitedBroadcast = record.broadcast;
            item.AddrDirectedBroadcast = GetNumberToIP((address & mask) | ~mask);
            item.IsInterfaceUp = (record.flags & Types::Network::IFF_UP) != 0;
            item.BroadcastSupport = (record.flags & Types::Network::IFF_BROADCAST) != 0;
            item.IsLoopback = (record.flags & Types::Network::IFF_LOOPBACK) != 0;
            Interfaces.append(item);
        }
    } catch (const std::exception&) {
        // A record the conversions cannot read ends the listing; what was read stays.
    }
    return true;
}

bool NetworkService::GetNetworkInterfaceByIPAddress(const QString& IPAddress, TNetworkInterface& Interface)
{
    TNetworkInterfaces interfaces;
    GetNetworkInterfaces(interfaces);
    for (const TNetworkInterface& item : interfaces) {
        if (item.AddrIP.compare(IPAddress, Qt::CaseInsensitive) == 0) {
            Interface = item;
            return true;
        }
    }
    return false;
}

TIPRange NetworkService::GetIPRange()
{
    const QString local = GetIPAddress();
    if (local.compare(kLoopback, Qt::CaseInsensitive) == 0)
        return {local};
    if (local.isEmpty()) {
        // Without an address of its own the workstation does not know its network; a list of
        // bare numbers would only be host names nobody has.
        LoggerService::Add(QStringLiteral("GetIPRange: o nome do computador não resolve para um endereço IP; nenhum endereço a pesquisar"));
        return {};
    }
    TNetworkInterface nic;
    if (TConfiguracao::NoNetworkIPRange() || !GetNetworkInterfaceByIPAddress(local, nic))
        return GetIPRangeByIPAddress(local);
    // A mask without a set bit has no prefix length: the workstation's own /24 is scanned.
    const std::uint32_t mask = GetIPToNumber(nic.SubnetMask);
    if (mask == 0)
        return GetIPRangeByIPAddress(local);
    // On a network wider than a /24 the workstation's neighbours come first: the shop's
    // server is usually beside it, and the search then finds it in the first second rather
    // than after every address below it.
    const int prefixLength = PrefixLength(mask);
    if (prefixLength < 24)
        return TIPRange::ByNetworkNearest(GetIPToNumber(nic.AddrNet), prefixLength, GetIPToNumber(local));
    return GetIPRangeByNetwork(nic.AddrNet, nic.SubnetMask);
}

TIPRange NetworkService::GetIPRangeByIPAddress(const QString& IPAddress)
{
    return TIPRange::ByPrefix(GetIPAddressStartRange(IPAddress));
}

TIPRange NetworkService::GetIPRangeByNetwork(const QString& AddrNet, const QString& SubnetMask)
{
    const std::uint32_t network = GetIPToNumber(AddrNet);
    const std::uint32_t mask = GetIPToNumber(SubnetMask);
    if (mask == 0)
        return {};
    return TIPRange::ByNetwork(network, (qint64(1) << (32 - PrefixLength(mask))) - 2);
}

QString NetworkService::GetIPAddressStartRange(const QString& IPAddress)
{
    int dots = 0;
    for (qsizetype i = 0; i < IPAddress.size(); ++i) {
        if (IPAddress.at(i) == QLatin1Char('.') && ++dots == 3)
            return IPAddress.left(i + 1);
    }
    return IPAddress;
}

TIPSegments NetworkService::GetIPToSegments(const QString& IPAddress)
{
    TIPSegments segments;
    QString rest = IPAddress;
    for (int i = 1; i <= 3; ++i) {
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        // Without a further "." the part is everything before the (absent) dot: nothing.
        const QString part = dot < 0 ? QString() : rest.left(dot);
        segments[i] = ToByte(part);
        rest.remove(0, dot < 0 ? 0 : dot + 1);
    }
    segments[4] = ToByte(rest);
    return segments;
}

std::uint32_t NetworkService::GetIPToNumber(const QString& IPAddress)
{
    const TIPSegments segments = GetIPToSegments(IPAddress);
    std::uint32_t result = 0;
    for (int i = 1; i <= 4; ++i)
        result = (result << 8) + segments[i];
    return result;
}

TIPSegments NetworkService::GetNumberToSegments(std::uint32_t Number)
{
    TIPSegments segments;
    for (int i = 4; i >= 1; --i) {
        segments[i] = static_cast<std::uint8_t>(Number & 0xFFu);
        Number >>= 8;
    }
    return segments;
}

QString NetworkService::GetNumberToIP(std::uint32_t Number)
{
    const TIPSegments s = GetNumberToSegments(Number);
    return QStringLiteral("%1.%2.%3.%4").arg(s[1]).arg(s[2]).arg(s[3]).arg(s[4]);
}
