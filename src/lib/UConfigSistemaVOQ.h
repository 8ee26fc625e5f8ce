#pragma once
// Access to "sistema_voq.ini", the main configuration file of the installation the program
// runs from. Every call opens the file, reads and lets it go.
//
// GetCodFisica hands out a text read from that file as it stands ("CodLogica" is not
// checked to be a number): code that puts it into a statement binds it as a parameter.

#include <QString>
#include <QVariant>

class TConfigSistemaVOQ {
public:
    // "sistema_voq.ini" in the running program's folder.
    static QString GetLocalArquivoConfig();

    // The key's value, Default when the file or the key is missing.
    static QString GetValue(const QString& Secao, const QString& Identificador, const QString& Default);

    // The branch code as decimal text: "CodLogica" when "usa_fislogica" is exactly "1",
    // otherwise the physical branch of the server identification (which may raise).
    static QVariant GetCodFisica();
};
