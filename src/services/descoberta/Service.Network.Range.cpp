#include "Service.Network.Range.h"

#include "Service.Network.h"

#include <algorithm>

namespace {

constexpr qint64 kPrefixCount = 256;
constexpr qint64 kBloco = 256;  // addresses of a /24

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

TIPRange TIPRange::ByNetworkNearest(std::uint32_t Network, int PrefixLength, std::uint32_t Own)
{
    if (PrefixLength >= 24)
        return ByNetwork(Network, (qint64(1) << (32 - std::min(PrefixLength, 32))) - 2);
    const int hostBits = 32 - std::max(PrefixLength, 0);
    const std::uint64_t hostMask = (std::uint64_t(1) << hostBits) - 1;
    TIPRange range;
    range.FShape = TShape::Nearest;
    range.FNetwork = Network;
    range.FCount = qint64(hostMask) - 1;
    range.FBlocos = qint64(1) << (hostBits - 8);
    range.FProprio = qint64((Own & hostMask) >> 8);
    range.FPares = std::min(range.FProprio, range.FBlocos - 1 - range.FProprio);
    range.FPosPrimeiro = range.PosicaoDoBloco(0);
    range.FPosUltimo = range.PosicaoDoBloco(range.FBlocos - 1);
    return range;
}

qint64 TIPRange::PosicaoDoBloco(qint64 Bloco) const
{
    const qint64 distancia = Bloco > FProprio ? Bloco - FProprio : FProprio - Bloco;
    if (distancia == 0)
        return 0;
    // Alternating while both sides last (next before previous), then one side alone.
    if (distancia <= FPares)
        return Bloco > FProprio ? 2 * distancia - 1 : 2 * distancia;
    return FPares + distancia;
}

qint64 TIPRange::BlocoNaPosicao(qint64 Posicao) const
{
    if (Posicao == 0)
        return FProprio;
    if (Posicao <= 2 * FPares) {
        const qint64 distancia = (Posicao + 1) / 2;
        return Posicao % 2 == 1 ? FProprio + distancia : FProprio - distancia;
    }
    const qint64 distancia = Posicao - FPares;
    const bool acimaRestam = FBlocos - 1 - FProprio > FProprio;
    return acimaRestam ? FProprio + distancia : FProprio - distancia;
}

qint64 TIPRange::EnderecosAntes(qint64 Posicao) const
{
    // The first /24 lacks the network address and the last one the broadcast address.
    return kBloco * Posicao - (FPosPrimeiro < Posicao ? 1 : 0) - (FPosUltimo < Posicao ? 1 : 0);
}

qint64 TIPRange::size() const
{
    switch (FShape) {
    case TShape::Prefix:
        return kPrefixCount;
    case TShape::Network:
    case TShape::Nearest:
        return FCount;
    case TShape::List:
        break;
    }
    return FList.size();
}

std::uint32_t TIPRange::NumeroEm(qint64 Index) const
{
    if (FShape == TShape::Network)
        return FNetwork | static_cast<std::uint32_t>(Index + 1);
    // At most two /24s before the one sought are an address short, so the estimate from whole
    // /24s is off by at most two steps.
    qint64 posicao = std::min((Index + 2) / kBloco, FBlocos - 1);
    while (EnderecosAntes(posicao) > Index)
        --posicao;
    const qint64 bloco = BlocoNaPosicao(posicao);
    const qint64 deslocamento = Index - EnderecosAntes(posicao);
    const qint64 host = bloco == 0 ? deslocamento + 1 : bloco * kBloco + deslocamento;
    return FNetwork | static_cast<std::uint32_t>(host);
}

QString TIPRange::at(qint64 Index) const
{
    Q_ASSERT(Index >= 0 && Index < size());
    switch (FShape) {
    case TShape::Prefix:
        return FPrefix + QString::number(Index);
    case TShape::Network:
    case TShape::Nearest:
        return NetworkService::GetNumberToIP(NumeroEm(Index));
    case TShape::List:
        break;
    }
    return FList.at(Index);
}

bool TIPRange::NumberAt(qint64 Index, std::uint32_t& Address, quint16& Port) const
{
    Q_ASSERT(Index >= 0 && Index < size());
    switch (FShape) {
    case TShape::Network:
    case TShape::Nearest:
        Address = NumeroEm(Index);
        Port = 0;
        return true;
    case TShape::Prefix:
        return ParseNumeric(at(Index), Address, Port);
    case TShape::List:
        break;
    }
    return ParseNumeric(FList.at(Index), Address, Port);
}

bool TIPRange::ParseNumeric(QStringView Text, std::uint32_t& Address, quint16& Port)
{
    qsizetype i = 0;
    const qsizetype n = Text.size();
    // Up to MaxDigits decimal digits from i on, with no leading zero unless AllowLeadingZero;
    // -1 when there are none or too many.
    const auto number = [&](int maxDigits, bool allowLeadingZero) -> long {
        const qsizetype start = i;
        long value = 0;
        while (i < n && i - start < maxDigits + 1 && Text.at(i) >= QLatin1Char('0') && Text.at(i) <= QLatin1Char('9')) {
            value = value * 10 + (Text.at(i).unicode() - '0');
            ++i;
        }
        const qsizetype digits = i - start;
        if (digits == 0 || digits > maxDigits)
            return -1;
        if (!allowLeadingZero && digits > 1 && Text.at(start) == QLatin1Char('0'))
            return -1;
        return value;
    };

    std::uint32_t address = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (i >= n || Text.at(i) != QLatin1Char('.'))
                return false;
            ++i;
        }
        const long value = number(3, false);
        if (value < 0 || value > 255)
            return false;
        address = (address << 8) | static_cast<std::uint32_t>(value);
    }
    quint16 port = 0;
    if (i < n) {
        if (Text.at(i) != QLatin1Char(':'))
            return false;
        ++i;
        const long value = number(5, true);
        if (value < 1 || value > 65535)
            return false;
        port = static_cast<quint16>(value);
    }
    if (i != n)
        return false;
    Address = address;
    Port = port;
    return true;
}

QStringList TIPRange::toList() const
{
    QStringList list;
    list.reserve(size());
    for (const QString& address : *this)
        list.append(address);
    return list;
}
