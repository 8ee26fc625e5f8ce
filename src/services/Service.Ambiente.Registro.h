#pragma once
// The registration task of the environment step: the two DLLs, the two fonts, the video
// shortcut, then on the server the emptied hardware table (only when nothing failed) and the
// installation log row.

#include <QString>
#include <QStringList>

class TContextoAmbiente;

class TAmbienteRegistro {
public:
    // Each block records its own failure and the task goes on with the next; an error of the
    // hardware table or of the log row is one failure record. Only cancellation escapes.
    static void RegistrarDLLs(TContextoAmbiente& Contexto);

    static void CriarAtalhoYoutube();
    static void TruncateDadosHardware(const TContextoAmbiente& Contexto);
    static void SalvarLog(const TContextoAmbiente& Contexto);

    // The vendor's playlist of tips on the public video site, and that site's icon.
    static QString UrlPlaylist();
    static QString UrlIconeYoutube();

private:
    static void RegistrarGrFinger(const QStringList& Diretorios);
    static void RegistrarMidas(const QString& Origem);
    static void InstalarFontes(const QString& Origem);
};
