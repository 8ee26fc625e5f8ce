#pragma once
// Unpacking the zip archives of a package into the install subfolder, entry by entry and
// block by block, so that an archive of any size passes through a small buffer. The archive
// comes from a server that may be a rogue one: what its headers say is bounded before anything
// is written, and never trusted while unpacking.

#include "Service.Ambiente.NomesWindows.h"

#include <QString>

#include <optional>

class ICancelToken;

// What one archive may hold. A package of the point-of-sale program is a few hundred files and
// some hundred megabytes unpacked (it crosses the shop's LAN in minutes); the bounds lie far
// above any real one, and below what harms a till: deflate packs zeros about 1000 to 1, so a
// package of a few megabytes could otherwise claim the whole disk, and each entry costs libzip
// memory and us a file.
struct TLimitesZip {
    static constexpr qint64 KEntradas = 100'000;
    static constexpr qint64 KBytes = 8LL * 1024 * 1024 * 1024;  // unpacked, all entries together

    qint64 Entradas = KEntradas;
    qint64 Bytes = KBytes;
};

// One extractor for the archives of one install subfolder: the names of all of them share the
// folder, so two entries that Windows takes for one file clash across archives too.
class TExtratorZip {
public:
    explicit TExtratorZip(const TLimitesZip& Limites = {});

    // Extracts every entry of Arquivo under Destino (a folder with a trailing delimiter), with
    // the folders stored in the archive, replacing existing files; each file is put in place
    // only when whole. Refused before anything is written (EArquivoPacote): an archive that
    // cannot be read, has more entries or declares more bytes than the bounds, or more than
    // the destination's drive has free. Then each entry on its own: one whose path is
    // absolute, names a drive or climbs out of Destino, one with a component Windows does not
    // take as a name, one that is, for Windows, a file already extracted by this extractor,
    // and one that inflates beyond the size it declares are not extracted; the other entries
    // still are, and EArquivoPacote then names them all. EOperationCanceled between entries
    // and blocks.
    void Extrair(const QString& Arquivo, const QString& Destino, const ICancelToken& Token);

    // The entry's path relative to the destination, "/"-separated ("" for the destination
    // itself), or nothing when it would lead outside it.
    static std::optional<QString> CaminhoRelativo(const QString& Entrada);

private:
    TLimitesZip FLimites;
    TNomesArvore FNomes;
};
