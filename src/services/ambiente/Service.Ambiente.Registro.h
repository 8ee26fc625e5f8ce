#pragma once
// The registration task of the environment step: the two DLLs, the two fonts, the video
// shortcut; and the run's last work, on the server: the installation log row, then the
// emptied hardware table (only when nothing failed, so it waits until every failure of the
// workstation is known).

#include "Platform.Guard.h"

#include <QString>
#include <QStringList>

#include <chrono>

class TContextoAmbiente;

class TAmbienteRegistro {
public:
    // How long regsvr32 may take for one DLL before it is ended and the DLL counts as not
    // registered: loading a DLL and running its DllRegisterServer takes seconds even on a
    // slow workstation; a minute leaves room for a busy one and for an antivirus scan.
    static constexpr std::chrono::milliseconds KPrazoRegsvr32{60000};

    // Each block records its own failure and the task goes on with the next. Only
    // cancellation escapes.
    static void RegistrarDLLs(TContextoAmbiente& Contexto);
    // The log row, then the hardware table; an error of either is one failure record. Only
    // cancellation escapes.
    static void FinalizarNoServidor(TContextoAmbiente& Contexto);

    // The verified copy of midas.dll (TArquivosVerificados) into the system folder its
    // programs load it from (SystemDirectoryForDll), then registered there.
    static void RegistrarMidas(platform::FileHold& Midas);
    // The internet shortcut to the playlist in the desktop folder Desktop (with its trailing
    // separator), checked by the caller (TAmbienteAtalhos::Desktop).
    static void CriarAtalhoYoutube(const QString& Desktop);
    static void TruncateDadosHardware(const TContextoAmbiente& Contexto);
    static void SalvarLog(const TContextoAmbiente& Contexto);

    // The vendor's playlist of tips on the public video site, and that site's icon.
    static QString UrlPlaylist();
    static QString UrlIconeYoutube();

private:
    static void RegistrarGrFinger(const TContextoAmbiente& Contexto, const QStringList& Diretorios);
    static void InstalarFontes(const TContextoAmbiente& Contexto, const QString& Origem);
};
