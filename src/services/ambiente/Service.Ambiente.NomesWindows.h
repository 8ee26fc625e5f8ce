#pragma once
// Names that come from the server, judged as Windows reads them whatever system runs the
// installer. Windows silently drops a trailing dot or space ("version.upd." is version.upd),
// opens a device for CON, NUL, COM1.dll and the like, takes ":" for an alternate stream, may
// open another file through a short 8.3 name, and compares names without case: a name Linux
// takes as given can be another file, or no file at all, on the till.

#include <QHash>
#include <QString>

#include <optional>

class TNomesWindows {
public:
    // Why Windows would not take the component (one name, no folder) as the name of a file
    // or folder of its own, in the user's words and without a final period; nothing when it
    // would.
    static std::optional<QString> Recusa(const QString& Componente);

    // Whether the name, with or without an extension, opens a device rather than a file.
    static bool Dispositivo(const QString& Componente);

    // Whether the name has the form of a generated short name ("PROGRA~2", "VERSIO~1.UPD"):
    // on a volume that keeps short names it may open another file.
    static bool NomeCurto(const QString& Componente);

    // The key under which Windows takes two paths for one file: "/" and "\" alike, trailing
    // dots and spaces of each component dropped, each character upper-cased one for one as
    // NTFS compares names (no normalisation, no special casing: "ß" is not "SS").
    static QString Chave(const QString& Caminho);

    // A component longer than this is refused by NTFS and FAT alike.
    static constexpr qsizetype KMaximoComponente = 255;
};

// The files and folders given names in one tree, as Windows tells them apart: two names that
// differ only as Windows does not see (case, "\" for "/") are one file there, and the second
// one met must not replace the first.
class TNomesArvore {
public:
    // Takes the file's relative path ("/"-separated) and its folders; answers the name taken
    // earlier that is the same file, or a file where this path needs a folder, or a folder
    // where it needs a file (nothing is taken then). Nothing when the path is new.
    std::optional<QString> Arquivo(const QString& Caminho);
    // The same for a folder; a folder met twice is one folder, not a clash.
    std::optional<QString> Pasta(const QString& Caminho);

private:
    std::optional<QString> Pastas(const QString& Caminho, qsizetype Partes);
    QHash<QString, QString> FArquivos;  // by key, the name first given
    QHash<QString, QString> FPastas;
};
