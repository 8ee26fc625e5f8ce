#pragma once
// The failure records of the environment step, with the texts users and help articles quote.

#include "Types.Instalador.h"

#include <QString>

#include <exception>

class TErrosAmbiente {
public:
    // "Motivo: " and the message, each CR LF pair turned into one blank.
    static QString Motivo(const QString& Mensagem);
    static QString Motivo(const std::exception& Erro);

    static TerroInstalacao DiretorioInstalacao(const QString& Mensagem);
    // Mensagem, when given, says what went wrong: the DLL and regsvr32's exit code, the font
    // that could not be copied or added.
    static TerroInstalacao GrFinger(const QString& Mensagem = {});
    static TerroInstalacao Midas(const QString& Mensagem = {});
    static TerroInstalacao FonteOrator(const QString& Mensagem = {});
    // The video shortcut; Mensagem, when given, says why it was not even tried (a desktop
    // folder that is not one).
    static TerroInstalacao DicaVesk(const QString& Mensagem = {});
    // A desktop shortcut, by the name the Desktop shows (its file name without ".lnk").
    static TerroInstalacao AtalhoDesktop(const QString& Nome, const QString& Mensagem);

    // A file of the package that is not in the install folder: not received intact
    // (Restaurar) or not copied there (Copiar).
    static TerroInstalacao RestaurarArquivo(const QString& NomeArquivo, const QString& Mensagem);
    static TerroInstalacao CopiarArquivo(const QString& NomeArquivo, const QString& Mensagem);

    // The terminal's configuration: a file by its name, and its registration on the server,
    // which is not tried over files that could not be written.
    static TerroInstalacao ArquivoConfiguracao(const QString& NomeArquivo, const QString& Mensagem);
    static TerroInstalacao RegistrarTerminal(const QString& Mensagem);
    static TerroInstalacao TerminalNaoRegistrado();

    // Errors that stop a whole part of the work; the step still goes on to its end.
    static TerroInstalacao CopiarArquivosSistema(const QString& Mensagem);
    static TerroInstalacao DiretorioAusente(const QString& Local);
    static TerroInstalacao LimparDadosHardware(const QString& Mensagem);
    static TerroInstalacao SalvarLog(const QString& Mensagem);
    static TerroInstalacao Inesperado(const QString& Mensagem);
};
