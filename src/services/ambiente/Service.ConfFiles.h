#pragma once
// The terminal's three configuration files and its registration on the server:
//   "connection.conf"  where the database is and who the terminal is, every value hex-encoded;
//   "sistema_voq.ini"  the terminal's main initialisation file;
//   "conf_vendas.ini"  the sales configuration, each line enciphered on its own.
// The terminal's own programs read these files, so their keys, sections and encodings are
// fixed. One writer serves one run of the environment step: Servidor and Atalhos are set
// once, Dir before each CreateConfFiles; InserirTerminal runs once after them.
// Each file is made whole in memory and then replaces the old one in a single write, so a
// file is never found with only some of its keys, and one that cannot be written stays as it
// was. Nothing is swallowed here: a file that cannot be written raises EFCreateError naming
// the file, a statement the server refuses raises the server's error, and the first error
// ends the whole configuration.

#include "Exceptions.h"
#include "Types.Instalador.h"
#include "Types.Servidores.h"

#include <QString>

// A whole file could not be created or written.
class EFCreateError : public EInstalador {
public:
    using EInstalador::EInstalador;
    EFCreateError(const QString& NomeArquivo, const QString& Message) : EInstalador(Message), FNomeArquivo(NomeArquivo) {}
    QString ClassName() const override { return QStringLiteral("EFCreateError"); }
    // The file's name without its folder, when the writer knows which file it was.
    const QString& NomeArquivo() const { return FNomeArquivo; }

private:
    QString FNomeArquivo;
};

class TConfFiles {
public:
    // The workstation as the server will know it: its computer name and network card address
    // (twelve upper-case hexadecimal digits).
    TConfFiles(const QString& NomeComputador, const QString& MacAddress);

    const QString& Dir() const { return FDir; }
    void SetDir(const QString& Value) { FDir = Value; }  // with a trailing path delimiter
    const TServidor& Servidor() const { return FServidor; }
    void SetServidor(const TServidor& Value) { FServidor = Value; }
    TAtalhos Atalhos() const { return Fatalhos; }
    void SetAtalhos(TAtalhos Value) { Fatalhos = Value; }

    // MD5 of the last "connection.conf" written (32 lower-case hexadecimal digits), or empty.
    const QString& HashComputador() const { return FHashComputador; }

    // The three files into Dir; the hash is taken before "sistema_voq.ini" needs it.
    void CreateConfFiles();
    // Adds or replaces (REPLACE on the table's key) the terminal's row in
    // "identificacao_terminais" of the server's schema; the server's clock dates it.
    void InserirTerminal();

    QString GetConnectionConfFileName() const { return FDir + QStringLiteral("connection.conf"); }
    QString GetSistemaVoqIniFileName() const { return FDir + QStringLiteral("sistema_voq.ini"); }
    QString GetConfVendaFileName() const { return FDir + QStringLiteral("conf_vendas.ini"); }

private:
    void SaveConnectionConf();
    QString GetHashComputador() const;
    void SaveSistemaVoqIni();
    void SaveConfVendas();

    QString FDir;
    TServidor FServidor;
    TAtalhos Fatalhos;
    QString FHashComputador;
    QString FNomeComputador;
    QString FMacAddress;
};
