#pragma once
// One install subfolder brought to the package's version: every file staged whole in
// "UpdateTemp\" (fetched only where the terminal's copy differs, zip archives unpacked there
// too), then switched in by the journal's renames. Only the files of the package's verified
// list are installed, never whatever else lies in a folder; a file already in place is neither
// fetched nor rewritten. Zip archives are kept, once verified and unpacked, in
// "UpdateCache\", so that an unchanged archive is not fetched again.

#include <QList>
#include <QString>

class TConnection;
class TContextoAmbiente;
struct TArquivoPacote;

class TAtualizacaoPasta {
public:
    static const QString KPastaCache;  // "UpdateCache"

    // Each file that cannot be received, unpacked or put in place is a failure record of its
    // own, and the version is then marked incomplete; the rest goes on. Raises the database
    // error when the connection is lost (nothing in the subfolder changed then) and
    // EOperationCanceled when stopped before the switch.
    static void Instalar(TContextoAmbiente& Contexto, TConnection& Conn, const QList<TArquivoPacote>& Arquivos,
                         qint64 Versao, const QString& Diretorio);

    // Completes the switches that killed runs left in the install subfolders of every fixed
    // drive. Each run of the installer that installs does this before anything else.
    static void RetomarInterrompidas();
};
