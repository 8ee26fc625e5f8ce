#pragma once
// The file-copy task of the environment step: the newest released package from the server's
// update schema into each install subfolder (through the "UpdateTemp\" folder, which is
// always removed afterwards), "version.upd", then the configuration files and the terminal's
// registration.

#include <QList>
#include <QString>

class TContextoAmbiente;
class TConnection;
struct TArquivoPacote;

class TAmbienteCopia {
public:
    // A file that cannot be received, unpacked or copied is a failure record of its own and
    // the rest of the package goes on; an error that stops the whole copy (the update schema
    // unreachable, the server gone) is one failure record; so is a configuration file that
    // cannot be written, and the terminal's registration on the server. Only cancellation
    // escapes.
    static void CopiarArquivos(TContextoAmbiente& Contexto);
    // The installed package's version file, in the install subfolder.
    static const QString KArquivoVersao;

private:
    static void InstalarPacote(TContextoAmbiente& Contexto, TConnection& Conn, const QList<TArquivoPacote>& Arquivos,
                               qint64 Versao, const QString& Diretorio);
    static void BaixarArquivos(TContextoAmbiente& Contexto, TConnection& Conn, const QList<TArquivoPacote>& Arquivos,
                               const QString& PastaTemp, const QString& PastaUnzip);
    static void ExtrairArquivos(TContextoAmbiente& Contexto, const QString& PastaUnzip, const QString& Diretorio);
    static void GravarVersao(const QString& PastaTemp, qint64 Versao);
    static void CopiarParaDestino(TContextoAmbiente& Contexto, const QString& PastaTemp, const QString& Diretorio);
    static void CreateConfFiles(TContextoAmbiente& Contexto);
};
