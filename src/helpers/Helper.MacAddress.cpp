#include "Helper.MacAddress.h"

#include "Helper.Instalador.h"
#include "Platform.h"

namespace {

constexpr int kAddressBytes = 6;

// Always six bytes, as the system's adapter record holds them: a shorter hardware address
// reads as zeros past its end, a longer one (FireWire, InfiniBand) is cut.
QString AddressText(const QByteArray& hardwareAddress)
{
    QByteArray bytes = hardwareAddress.left(kAddressBytes);
    bytes.append(kAddressBytes - bytes.size(), '\0');
    return QString::fromLatin1(bytes.toHex().toUpper());
}

}  // namespace

QStringList TMacAddressHelper::GetMacAddressList()
{
    QStringList result;
    const auto adapters = platform::current().adapters();
    if (!adapters)
        return result;
    for (const platform::AdapterRecord& adapter : *adapters) {
        result << PreencheTxt(adapter.description.left(DescriptionWidth), QStringLiteral(" "), DescriptionWidth) +
                      PreencheTxt(AddressText(adapter.hardwareAddress), QStringLiteral(" "), AddressWidth);
    }
    return result;
}

QString TMacAddressHelper::GetFirstMacAdress()
{
    const QStringList list = GetMacAddressList();
    if (list.isEmpty())
        return {};
    return list.first().mid(DescriptionWidth).trimmed();
}
