#pragma once
// Unpacking the zip archives of a package into the install subfolder, entry by entry and
// block by block, so that an archive of any size passes through a small buffer.

#include <QString>

#include <optional>

class ICancelToken;

class TExtratorZip {
public:
    // Extracts every entry of Arquivo under Destino (a folder with a trailing delimiter), with
    // the folders stored in the archive, replacing existing files; each file is put in place
    // only when whole. An entry whose path is absolute, names a drive or climbs out of Destino
    // is not extracted; the other entries still are. Raises EArquivoPacote, after the rest of
    // the archive was extracted, when an entry was refused or failed, or at once when the
    // archive cannot be read at all; EOperationCanceled between entries and blocks.
    static void Extrair(const QString& Arquivo, const QString& Destino, const ICancelToken& Token);

    // The entry's path relative to the destination, "/"-separated ("" for the destination
    // itself), or nothing when it would lead outside it.
    static std::optional<QString> CaminhoRelativo(const QString& Entrada);
};
