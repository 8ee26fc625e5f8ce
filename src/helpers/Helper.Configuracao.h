#pragma once
// The settings that come from the command line, written as tags: <Name>value</Name>.
// The raw command line is read once and cached for the life of the process.

#include <QString>

class TConfiguracao {
public:
    static bool Logger();            // "<Log>" present, any letter case
    static bool NoNetworkIPRange();  // "<NoNetworkIPRange>" present, any letter case
    static QString DatabaseUsuario();  // default "root"
    static QString DatabaseSenha();    // deciphered; the built-in password when it cannot be
    static QString DesktopUsuario();   // default empty
    static QString AllParameters();    // the command line less the program's own quoted path

    static QString GetParamStringLine();
    static QString GetResultStringParam(const QString& ParamName, const QString& DefaultValue);
    // Line less every <ParamName>...</ParamName> tag in it.
    static QString RemoveParam(const QString& Line, const QString& ParamName);

    // Forgets the cached command line, so the next read asks the platform again (tests,
    // and a platform installed after start-up options were parsed).
    static void ResetCache();
};
