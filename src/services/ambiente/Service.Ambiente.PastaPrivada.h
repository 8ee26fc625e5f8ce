#pragma once
// The installer's own folder beside the install folder, on the same drive so that its staged
// files reach their place by a rename: "X:\SistemaVOQ.Instalador\" for "X:\SistemaVOQ\", one
// subfolder per install subfolder. The install folder is writable by every user of the
// workstation (a folder made under a drive root inherits that right), so what the elevated
// installer acts on later lives here instead, where only administrators can write: the staging
// folder and its journal, the cache of zip archives, and the verified copies of the files it
// registers or copies into the system folders. Like Windows Installer's own "Config.Msi" on
// each drive, the folder carries rights that the installer sets and checks at every elevated
// start; a journal, staging folder or cache found anywhere else is never read.

#include <QString>

class TPastaPrivada {
public:
    static const QString KSufixo;       // ".Instalador"
    static const QString KVerificados;  // "Verificados"

    // The installer's folder of the install subfolder Diretorio (with a trailing delimiter),
    // with a trailing delimiter; nothing is checked or made.
    static QString Da(const QString& Diretorio);
    // The drive-level folder that holds them for the install folder Local.
    static QString Raiz(const QString& Local);

    // Makes (or checks and makes anew) the folder of Diretorio so that only administrators can
    // write it, and answers it. Raises EInstalador when it cannot be made so: then nothing of
    // this run may be staged.
    static QString Preparar(const QString& Diretorio);

    // True when the folder of Diretorio may be read now: it and its drive-level folder are the
    // installer's as Preparar leaves them.
    static bool Confiavel(const QString& Diretorio);

    // At an elevated start: the drive-level folder of the install folder Local, when there is
    // one, checked; one that is not as the installer made it is removed without following
    // links and made anew (what it held is not read).
    static void Conferir(const QString& Local);
};
