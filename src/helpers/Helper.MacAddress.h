#pragma once
// The workstation's network card address, by which the server tells terminals apart.

#include <QString>
#include <QStringList>

class TMacAddressHelper {
public:
    // One line per adapter, in the system's order: the description cut or padded to 100
    // characters, then the address (twelve upper-case hexadecimal digits) padded to 40.
    // Empty when the system cannot give its adapter list.
    static QStringList GetMacAddressList();

    // The first adapter's address; the empty text on a workstation without any adapter.
    static QString GetFirstMacAdress();

    static constexpr int DescriptionWidth = 100;
    static constexpr int AddressWidth = 40;
};
