#pragma once
// How far the download of a package has come, for people to read: bytes received of the
// package's total, the file being received, and the time left once there is enough behind to
// judge by.
//
// The total comes from what the file list already holds, never from a second look at the
// server: the sum of the rows' "tamanho" (bytes) when every row carries a usable one; else it
// is estimated from the parts' count, every part counted as large as the mean part received so
// far. The share done goes by bytes in the first case and by parts in the second. A file that
// fails part-way counts as done when the next begins, so the share still reaches the whole.

#include <QList>
#include <QString>
#include <QVector>

#include <functional>

struct TArquivoPacote;

struct TProgressoPacote {
    qint64 BytesRecebidos = 0;
    qint64 BytesTotal = 0;       // 0 while it is not known
    bool TotalEstimado = false;  // BytesTotal comes from the parts' count
    int Arquivo = 0;             // the file being received, from 1; 0 before the first
    int Arquivos = 0;
    double Fracao = 0;            // of the whole package, 0 to 1
    qint64 SegundosRestantes = -1;  // -1 while it cannot be estimated
    bool Concluido = false;         // every file done; BytesTotal is then the package's size

    // "1,2 MB de 3,4 MB · arquivo 2 de 7 · cerca de 15 s restantes"
    QString Texto() const;
    // The share as a whole percentage, 0 to 100.
    int Percentual() const;
};

class TMedidorProgresso {
public:
    // Milliseconds from any fixed origin; the steady clock unless a test gives another.
    using TRelogio = std::function<qint64()>;
    // Time left is told only once this much of the download lies behind.
    static constexpr qint64 KMinimoParaEstimarMs = 2000;
    // The steady clock, started now.
    static TRelogio RelogioContinuo();

    explicit TMedidorProgresso(const QList<TArquivoPacote>& Arquivos, TRelogio Relogio = {});

    // Indice counts from 0, in the order of the list.
    void IniciarArquivo(int Indice);
    void ParteRecebida(qint64 Bytes);
    // The package is over (every file done, received or not). BytesPacote, when known, is the
    // size of all its files, also of those that were already on the terminal.
    void Concluir(qint64 BytesPacote = -1);

    TProgressoPacote Estado() const;

private:
    double Feito() const;  // in the unit of the share: bytes or parts

    TRelogio FRelogio;
    QVector<qint64> FTamanhos;  // per file, in the unit of the share
    QVector<qint64> FAntes;     // the unit's sum of the files before each one
    qint64 FTotal = 0;
    qint64 FPartesTotal = 0;
    bool FPorBytes = false;
    int FAtual = -1;
    bool FConcluido = false;
    qint64 FBytesPacote = -1;
    qint64 FRecebidosNoArquivo = 0;  // in the unit of the share
    qint64 FBytesRecebidos = 0;
    qint64 FPartesRecebidas = 0;
    qint64 FInicio = -1;
};
