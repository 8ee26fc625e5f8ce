#pragma once
// The switch of an install subfolder to a new version, staged whole beforehand in
// "UpdateTemp\" of the installer's own folder (TPastaPrivada): a journal beside the staging
// folder lists every staged file with its MD5 and the place it goes, then each is hashed once
// more and renamed into its place. The folder holds old and new files side by side only for
// the renames; a run killed before the journal leaves the old version untouched, one killed
// after it is completed by the next run (Retomar) before anything else. While a journal is
// there, the subfolder's version counts as incomplete. A place that starts with "UpdateCache/"
// is in the installer's folder too: the subfolder may not hold a file of that name.

#include <QList>
#include <QString>
#include <QStringList>

struct TItemConfirmacao {
    QString Origem;   // inside the staging folder, "/"-separated
    QString Destino;  // inside the install subfolder (the cache: the installer's folder), "/"-separated
    QString Md5;      // of the staged file, lower-case hexadecimal
};

// A staged file that could not be put in place, and why.
struct TFalhaConfirmacao {
    QString Destino;
    QString Motivo;
};

struct TConfirmacao {
    qint64 Versao = 0;
    // Every file of the version is among the staged ones or already in place: only then does
    // "version.upd" name the version.
    bool Completa = false;
    QString Motivo;  // why it is not complete
    QList<TItemConfirmacao> Itens;
};

class TConfirmacaoPacote {
public:
    static const QString KPastaTemporaria;  // "UpdateTemp"
    static const QString KDiario;           // "UpdateTemp.journal"
    static const QString KPastaCache;       // "UpdateCache"

    // Puts the staged files of Diretorio (with a trailing delimiter) in place and the version
    // or the incomplete marker with them. Answers the files that could not be put in place.
    // Raises EArquivoPacote when the journal cannot be written (then
    // nothing changed).
    static QList<TFalhaConfirmacao> Confirmar(const QString& Diretorio, const TConfirmacao& Confirmacao);

    // Completes the switch a killed run left in Diretorio, putting in place only the staged
    // files the journal names that still have its MD5, and removes the staging folder. True
    // when there was a journal. A journal is read only from an installer's folder that is as
    // the installer made it.
    static bool Retomar(const QString& Diretorio);

    static bool Pendente(const QString& Diretorio);

    // Where the staging folder and the journal of Diretorio are.
    static QString Temporaria(const QString& Diretorio);  // with a trailing delimiter
    static QString Diario(const QString& Diretorio);
};
