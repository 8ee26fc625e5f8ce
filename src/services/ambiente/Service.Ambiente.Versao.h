#pragma once
// What the install subfolder says of the version it holds. "version.upd" (read by the
// terminal's own programs as well) names a version only once every file of that version is in
// place; an install that failed or was interrupted leaves the version it had before in it and a
// marker beside it, "instalacao.incompleta", which those programs do not know and ignore. The
// next complete install removes the marker.

#include <QString>

#include <optional>

class TVersaoTerminal {
public:
    static const QString KArquivoVersao;      // "version.upd"
    static const QString KArquivoIncompleta;  // "instalacao.incompleta"

    // "version.upd" written whole in Diretorio (with a trailing delimiter): section "Pacote",
    // "Versao" and "Data Atualizacao" (now, in the workstation's regional short date and long
    // time). Raises EArquivoPacote when it cannot be written; the old file then stays.
    static void Gravar(const QString& Diretorio, qint64 Versao);

    // The marker of an install of Versao that is not complete, and why.
    static void MarcarIncompleta(const QString& Diretorio, qint64 Versao, const QString& Motivo);
    static void MarcarCompleta(const QString& Diretorio);
    // Why the last install in Diretorio is not complete; nothing when it is.
    static std::optional<QString> Incompleta(const QString& Diretorio);
};
