#pragma once
// One install subfolder brought to the package's version: every file staged whole in
// "UpdateTemp\" of the installer's own folder (fetched only where the terminal's copy
// differs, zip archives unpacked there too), then switched in by the journal's renames. Only
// the files of the package's verified list are installed, never whatever else lies in a
// folder; a file already in place is neither fetched nor rewritten. Zip archives are kept,
// once verified and unpacked, in "UpdateCache\" of the installer's folder, so that an
// unchanged archive is not fetched again; each is hashed once more when it is unpacked.

#include <QList>
#include <QString>

class TConnection;
class TContextoAmbiente;
struct TArquivoPacote;

class TAtualizacaoPasta {
public:
    // Each file that cannot be received, unpacked or put in place is a failure record of its
    // own, and the version is then marked incomplete; the rest goes on. Raises the database
    // error when the connection is lost (nothing in the subfolder changed then) and
    // EOperationCanceled when stopped before the switch.
    static void Instalar(TContextoAmbiente& Contexto, TConnection& Conn, const QList<TArquivoPacote>& Arquivos,
                         qint64 Versao, const QString& Diretorio);

    // Checks the installer's folder of every fixed drive (made anew when it is not as the
    // installer made it) and completes the switches that killed runs left in the install
    // subfolders there. Each elevated run of the installer does this before anything else.
    static void RetomarInterrompidas();
};
