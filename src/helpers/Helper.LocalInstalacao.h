#pragma once
// Where a terminal is installed: the folder "SistemaVOQ" at the root of one of the
// workstation's fixed drives. Shared by the install-location step and the unattended mode.

#include "Platform.h"

#include <QList>
#include <QString>

class TLocalInstalacao {
public:
    static const QString& NomePasta();  // "SistemaVOQ"
    // The fixed drives with a letter from A to Z, in the system's order.
    static QList<platform::Drive> UnidadesFixas();
    // The drive root followed by "SistemaVOQ" and a trailing delimiter, in the delimiter the
    // root already uses; empty for an empty root.
    static QString PastaInstalacao(const QString& Raiz);
    // Creates the install folder's last level (its parent is a drive root); true when the
    // folder exists afterwards.
    static bool CriarPasta(const QString& Pasta);
};
