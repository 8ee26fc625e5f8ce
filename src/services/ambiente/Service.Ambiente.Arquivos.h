#pragma once
// Files and folders of the environment step. A file put in the install folder is written under
// a temporary name and put in place only when whole, so a run stopped half-way never leaves a
// half-written program behind.

#include "Exceptions.h"
#include "Platform.Guard.h"

#include <QString>
#include <QStringList>

#include <optional>

class ICancelToken;
class QIODevice;

// One file of the package could not be received, unpacked or put in place; the message says
// why, in the user's words. The rest of the package goes on.
class EArquivoPacote : public EInstalador {
public:
    using EInstalador::EInstalador;
    QString ClassName() const override { return QStringLiteral("EArquivoPacote"); }
};

class TArquivosAmbiente {
public:
    // The folder with one trailing native delimiter.
    static QString ComDelimitador(const QString& Pasta);

    // The folders of Caminho checked and held (Platform.Guard.h) for the write, rename or
    // removal about to happen there; raises EArquivoPacote, saying which link is in the way,
    // when one is. The installer runs elevated: a link on the way would take that write to
    // wherever a user of the workstation made it lead.
    static platform::PathHold Guardar(const QString& Caminho);

    // An empty folder of that name, whatever was left there before; raises when it cannot be
    // made.
    static void PrepararPasta(const QString& Pasta);
    // The folder and all it holds; what cannot be removed stays, without error. Links and
    // junctions at any depth are removed themselves, never what they lead to, and nothing is
    // removed when a link lies on the way to the folder.
    static void RemoverPasta(const QString& Pasta);

    // Copies what Origem reads (from its start) over Destino, replacing it only once the copy
    // is whole. The token is checked between blocks. Raises EArquivoPacote with the reason.
    static void CopiarArquivo(QIODevice& Origem, const QString& Destino, const ICancelToken& Token);

    // The temporary files that writes of Nomes left in Pasta when the process was killed before
    // putting them in place ("name.XXXXXX", as files written whole are first named); removed,
    // unless a link lies on the way to Pasta.
    static void RemoverSobras(const QString& Pasta, const QStringList& Nomes);

    // Lets the program replace a file marked read-only; a failure is ignored.
    static void ResetarAtributos(const QString& Arquivo);

    // Puts Origem in Destino's place in one step, replacing it (both in one folder tree of one
    // drive). Raises EArquivoPacote with the reason.
    static void Substituir(const QString& Origem, const QString& Destino);

    // The MD5 of Tamanho bytes from Inicio (to the end when negative), lower-case
    // hexadecimal; nothing when the file cannot be read or is shorter. Read a block at a time.
    static std::optional<QString> Md5(const QString& Arquivo, const ICancelToken& Token, qint64 Inicio = 0,
                                      qint64 Tamanho = -1);
    // The MD5 of all that Dispositivo reads from its start.
    static std::optional<QString> Md5(QIODevice& Dispositivo, const ICancelToken& Token);

    static constexpr qint64 TamanhoBloco = 1024 * 1024;
};
