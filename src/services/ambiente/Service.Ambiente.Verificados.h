#pragma once
// The files the elevated installer runs, registers or copies into a system folder are taken
// from the installer's own folder, never from the install subfolder that every user of the
// workstation may write: each is copied there from the subfolder, hashed against the MD5 the
// package gave it, and held open while it is used, so that what runs is what was verified.

#include "Platform.Guard.h"

#include <QString>

#include <memory>

class TContextoAmbiente;

class TArquivosVerificados {
public:
    static const QString KGrFinger;  // "grFingerX.dll", registered with COM
    static const QString KMidas;     // "midas.dll", copied into the system folder and registered
    static const QString KOrator10;  // "ORATOR10.TTF", copied into the fonts folder
    static const QString KOrator15;  // "ORATOR15.TTF"

    // Whether the installer uses the package's file Nome so (compared as Windows compares).
    static bool Usado(const QString& Nome);

    // Keeps Staged, the verified staged file of Nome, as its verified copy before the switch
    // puts it in the subfolder Diretorio, where anyone may replace it. A failure is left for
    // Obter to meet.
    static void Guardar(const QString& Diretorio, const QString& Nome, const QString& Staged, const QString& Md5);

    // The file Nome of the install subfolder Diretorio as a verified copy in the installer's
    // folder ("Verificados\"), hashed again and held. A copy already there with the MD5 is
    // kept (it may be loaded by a running program). Raises EInstalador, saying why, when the
    // file is not among the package's verified files, cannot be copied, or its bytes differ.
    static std::unique_ptr<platform::FileHold> Obter(const TContextoAmbiente& Contexto, const QString& Diretorio,
                                                     const QString& Nome);
};
