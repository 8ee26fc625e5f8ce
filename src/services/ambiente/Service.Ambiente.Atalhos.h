#pragma once
// The shortcut task of the environment step: the desktop shortcuts to the terminal's
// programs, one for an office server, four for any other.

#include "Types.Servidores.h"

#include <QList>
#include <QString>

class TContextoAmbiente;

struct TAtalhoDesktop {
    QString Arquivo;    // the shortcut's file name on the desktop
    QString Programa;   // the program's file name in the install subfolder
    QString Descricao;
    bool Administrador = false;  // run as administrator
};

class TAmbienteAtalhos {
public:
    // A shortcut that cannot be written is a failure record of its own; the others are still
    // made.
    static void CriarAtalhos(TContextoAmbiente& Contexto);

    // The install subfolder's name for the server's kind (an undetermined kind is a shop's).
    static QString Subpasta(Types::Servidores::TTipoServidor Tipo);
    // The shortcuts for the server's kind, in the order they are made.
    static QList<TAtalhoDesktop> Atalhos(Types::Servidores::TTipoServidor Tipo);

    // Writes one shortcut to Alvo, replacing a file of that name; raises EInstalador with the
    // reason when it cannot.
    static void CriarAtalho(const QString& Alvo, const QString& ArquivoAtalho, const QString& Descricao,
                            bool Administrador);
};
