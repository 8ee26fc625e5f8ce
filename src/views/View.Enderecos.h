#pragma once
// Help pages that only windows of this library open; the sites are build settings, the paths
// are fixed because the pages live there.

#include <QString>

class TEnderecosAjuda {
public:
    // Article on the use of obsolete operating systems (refusal dialog).
    static QString SistemaOperacionalObsoleto();
    // Wiki page on a lost database connection (connection-loss dialog).
    static QString PerdaConexao();
};
