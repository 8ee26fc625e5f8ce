#pragma once
// The shortcut task of the environment step: the desktop shortcuts to the terminal's
// programs, one for an office server, four for any other.

#include "Platform.Desktops.h"
#include "Types.Servidores.h"

#include <QList>
#include <QString>

#include <optional>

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
    // made. A desktop folder that Desktop refuses is a failure record of every shortcut, with
    // the reason, and none is written.
    static void CriarAtalhos(TContextoAmbiente& Contexto);

    // The desktop the shortcuts go into (the "<DesktopUsuario>" tag, else this user's
    // desktop: GetDesktopPath), held, when it is a user profile's desktop free of links
    // (platform::CheckDesktopDirectory); nothing otherwise, with the reason in Motivo. The
    // tag is the word of whoever started the installer, who may be a standard user.
    static std::optional<platform::DesktopFolder> Desktop(QString& Motivo);

    // The install subfolder's name for the server's kind (an undetermined kind is a shop's).
    static QString Subpasta(Types::Servidores::TTipoServidor Tipo);
    // The shortcuts for the server's kind, in the order they are made.
    static QList<TAtalhoDesktop> Atalhos(Types::Servidores::TTipoServidor Tipo);

    // Writes one shortcut to Alvo, replacing a file of that name; raises EInstalador with the
    // reason when it cannot.
    static void CriarAtalho(const QString& Alvo, const QString& ArquivoAtalho, const QString& Descricao,
                            bool Administrador);
};
