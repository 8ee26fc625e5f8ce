#include "Service.Network.Range.h"

#include "Service.Network.h"

#include <algorithm>

namespace {

constexpr qint64 kPrefixCount = 256;

}  // namespace

TIPRange::TIPRange(const QStringList& Addresses) : FList(Addresses) {}

TIPRange::TIPRange(std::initializer_list<QString> Addresses) : FList(Addresses) {}

TIPRange TIPRange::ByPrefix(const QString& Prefix)
{
    TIPRange range;
    range.FShape = TShape::Prefix;
    range.FPrefix = Prefix;
    return range;
}

TIPRange TIPRange::ByNetwork(std::uint32_t Network, qint64 Count)
{
    TIPRange range;
    range.FShape = TShape::Network;
    range.FNetwork = Network;
    range.FCount = std::max<qint64>(Count, 0);
    return range;
}

qint64 TIPRange::size() const
{
    switch (FShape) {
    case TShape::Prefix:
        return kPrefixCount;
    case TShape::Network:
        return FCount;
    case TShape::List:
        break;
    }
    return FList.size();
}

QString TIPRange::at(qint64 Index) const
{
    Q_ASSERT(Index >= 0 && Index < size());
    switch (FShape) {
    case TShape::Prefix:
        return FPrefix + QString::number(Index);
    case TShape::Network:
        return NetworkService::GetNumberToIP(FNetwork | static_cast<std::uint32_t>(Index + 1));
    case TShape::List:
        break;
    }
    return FList.at(Index);
}

QStringList TIPRange::toList() const
{
    QStringList list;
    list.reserve(size());
    for (const QString& address : *this)
        list.append(address);
    return list;
}
