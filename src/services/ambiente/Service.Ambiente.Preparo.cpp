#include "Service.Ambiente.Preparo.h"

#include "Platform.SaveFile.h"
#include "Service.Ambiente.Arquivos.h"
#include "Threading.Cancellation.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVector>

#include <algorithm>

namespace {

// A part of the file and where its bytes come from.
struct TParteLocal {
    qint64 Inicio = 0;
    qint64 Tamanho = 0;
    bool DaCopia = false;
};

// The staged file being written: every byte hashed once and written once.
class TMontagem {
public:
    TMontagem(const QString& Alvo, const QString& Copia, const ICancelToken& Token)
        : FGuarda(TArquivosAmbiente::Guardar(Alvo)), FSaida(Alvo), FCopia(Copia), FToken(Token)
    {
        if (!FSaida.open(QIODevice::WriteOnly))
            throw EArquivoPacote(FSaida.errorString());
    }

    void Gravar(const QByteArray& Bytes)
    {
        FHash.addData(Bytes);
        if (FSaida.write(Bytes) != Bytes.size())
            throw EArquivoPacote(FSaida.errorString());
        FTamanho += Bytes.size();
    }

    // Tamanho bytes from Inicio of the terminal's copy, a block at a time.
    void CopiarDaCopia(qint64 Inicio, qint64 Tamanho)
    {
        if (!FCopia.isOpen() && !FCopia.open(QIODevice::ReadOnly))
            throw EArquivoPacote(FCopia.errorString());
        if (!FCopia.seek(Inicio))
            throw EArquivoPacote(FCopia.errorString());
        QByteArray bloco;
        for (qint64 restante = Tamanho; restante > 0;) {
            FToken.CheckCanceled();
            bloco = FCopia.read(std::min(restante, TArquivosAmbiente::TamanhoBloco));
            if (bloco.isEmpty())
                throw EArquivoPacote(QStringLiteral("A cópia do terminal mudou durante a atualização."));
            Gravar(bloco);
            restante -= bloco.size();
        }
    }

    QString Md5() const { return QString::fromLatin1(FHash.result().toHex()); }
    qint64 Tamanho() const { return FTamanho; }

    // Puts the staged file in place; without this, nothing is left behind.
    void Concluir()
    {
        if (!platform::CommitWhole(FSaida))
            throw EArquivoPacote(FSaida.errorString());
    }

private:
    const platform::PathHold FGuarda;  // the staging folder's way, until the file is in place
    QSaveFile FSaida;
    QFile FCopia;
    const ICancelToken& FToken;
    QCryptographicHash FHash{QCryptographicHash::Md5};
    qint64 FTamanho = 0;
};

// Which parts the terminal's copy already holds, by the server's MD5 of each part; empty when
// the copy holds none of them (then the whole file is fetched with no second look).
QVector<TParteLocal> PartesDaCopia(TConnection& Conn, const TArquivoValido& Arquivo, const QString& Copia,
                                   const ICancelToken& Token)
{
    if (Arquivo.Partes == 0 || !QFileInfo(Copia).isFile())
        return {};
    const QVector<TParteRemota> remotas = TPacoteAtualizacao::Partes(Conn, Arquivo);
    const qint64 tamanhoCopia = QFileInfo(Copia).size();
    QVector<TParteLocal> partes;
    bool alguma = false;
    qint64 inicio = 0;
    for (const TParteRemota& remota : remotas) {
        TParteLocal parte{inicio, remota.Tamanho, false};
        if (inicio + remota.Tamanho <= tamanhoCopia)
            parte.DaCopia = TArquivosAmbiente::Md5(Copia, Token, inicio, remota.Tamanho) == remota.Md5;
        alguma = alguma || parte.DaCopia;
        partes << parte;
        inicio += remota.Tamanho;
    }
    return alguma ? partes : QVector<TParteLocal>{};
}

// Writes the file from the parts of the copy that are good and the others fetched; all of
// them fetched when Partes is empty.
TMontagem& Montar(TMontagem& Montagem, TConnection& Conn, const TArquivoValido& Arquivo,
                  const QVector<TParteLocal>& Partes, const ICancelToken& Token,
                  const std::function<void(qint64 Bytes)>& AoReceber)
{
    QVector<qint64> buscar;
    for (qsizetype i = 0; i < Partes.size(); ++i) {
        if (!Partes.at(i).DaCopia)
            buscar << i + 1;
    }
    qint64 proxima = 1;  // the next part to write
    const auto copiarAte = [&](qint64 Limite) {
        for (; proxima < Limite; ++proxima) {
            const TParteLocal& parte = Partes.at(static_cast<qsizetype>(proxima - 1));
            Montagem.CopiarDaCopia(parte.Inicio, parte.Tamanho);
        }
    };
    if (Partes.isEmpty() || !buscar.isEmpty()) {
        TPacoteAtualizacao::ReceberPartes(Conn, Arquivo, buscar, Token, [&](qint64 Parte, const QByteArray& Bytes) {
            if (!Partes.isEmpty())
                copiarAte(Parte);
            Montagem.Gravar(Bytes);
            proxima = Parte + 1;
            if (AoReceber)
                AoReceber(Bytes.size());
        });
    }
    if (!Partes.isEmpty())
        copiarAte(Partes.size() + 1);
    return Montagem;
}

}  // namespace

TResultadoPreparo TPreparoArquivo::Preparar(TConnection& Conn, const TArquivoValido& Arquivo, const QString& Copia,
                                            const QString& Alvo, const ICancelToken& Token,
                                            const std::function<void(qint64 Bytes)>& AoReceber)
{
    TResultadoPreparo resultado;
    if (TArquivosAmbiente::Md5(Copia, Token) == Arquivo.Md5) {
        resultado.Igual = true;
        resultado.Tamanho = QFileInfo(Copia).size();
        return resultado;
    }
    const auto receber = [&](qint64 Bytes) {
        resultado.Recebidos += Bytes;
        if (AoReceber)
            AoReceber(Bytes);
    };
    const QVector<TParteLocal> partes = PartesDaCopia(Conn, Arquivo, Copia, Token);
    if (!partes.isEmpty()) {
        TMontagem montagem(Alvo, Copia, Token);
        if (Montar(montagem, Conn, Arquivo, partes, Token, receber).Md5() == Arquivo.Md5) {
            montagem.Concluir();
            resultado.Tamanho = montagem.Tamanho();
            return resultado;
        }
    }
    TMontagem montagem(Alvo, QString(), Token);
    const QString recebido = Montar(montagem, Conn, Arquivo, {}, Token, receber).Md5();
    if (recebido != Arquivo.Md5)
        throw EArquivoPacote(
            QStringLiteral("O MD5 do arquivo recebido (%1) difere do MD5 do pacote (%2).").arg(recebido, Arquivo.Md5));
    montagem.Concluir();
    resultado.Tamanho = montagem.Tamanho();
    return resultado;
}
