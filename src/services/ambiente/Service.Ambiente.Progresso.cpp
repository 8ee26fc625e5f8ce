#include "Service.Ambiente.Progresso.h"

#include "Service.Ambiente.Pacote.h"

#include <QElapsedTimer>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QLocale Portugues()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

// Base 1024 with the unit names Windows shows ("3,9 KB"), the same under every Qt version.
QString Bytes(qint64 Valor)
{
    if (Valor < 1024)
        return QStringLiteral("%1 bytes").arg(Valor);
    static const char* const unidades[] = {"KB", "MB", "GB", "TB"};
    double valor = static_cast<double>(Valor);
    int unidade = -1;
    while (valor >= 1024.0 && unidade < 3) {
        valor /= 1024.0;
        ++unidade;
    }
    return Portugues().toString(valor, 'f', 1) + QLatin1Char(' ') + QLatin1String(unidades[unidade]);
}

QString Tempo(qint64 Segundos)
{
    if (Segundos < 60)
        return QStringLiteral("%1 s").arg(Segundos);
    const qint64 minutos = Segundos / 60;
    if (minutos < 60)
        return QStringLiteral("%1 min %2 s").arg(minutos).arg(Segundos % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1 h %2 min").arg(minutos / 60).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

// No file of a package comes near this; a larger count is the server's nonsense, and the
// bound keeps the sums of a whole list far from overflowing.
constexpr qint64 KMaiorContagem = qint64(1) << 40;

// A value the server gave that can serve as a count: a whole number, not negative, not absurd.
qint64 Contagem(const QVariant& Valor, bool& Valido)
{
    bool ok = false;
    const qint64 n = Valor.toLongLong(&ok);
    Valido = !Valor.isNull() && ok && n >= 0 && n <= KMaiorContagem;
    return Valido ? n : 0;
}

}  // namespace

TMedidorProgresso::TRelogio TMedidorProgresso::RelogioContinuo()
{
    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    return [relogio] { return relogio->elapsed(); };
}

QString TProgressoPacote::Texto() const
{
    // What was fetched of the whole: an update that finds every file in place fetches nothing.
    QString texto = Concluido && BytesRecebidos == 0 && BytesTotal > 0 ? QStringLiteral("nada mudou: ") : QString();
    texto += Bytes(BytesRecebidos);
    if (BytesTotal > 0)
        texto += (TotalEstimado ? QStringLiteral(" de cerca de ") : QStringLiteral(" de ")) + Bytes(BytesTotal);
    if (Arquivos > 0)
        texto += QStringLiteral(" · arquivo %1 de %2").arg(std::max(Arquivo, 1)).arg(Arquivos);
    if (SegundosRestantes >= 0)
        texto += QStringLiteral(" · cerca de %1 restantes").arg(Tempo(SegundosRestantes));
    return texto;
}

int TProgressoPacote::Percentual() const
{
    return static_cast<int>(std::floor(std::clamp(Fracao, 0.0, 1.0) * 100.0));
}

TMedidorProgresso::TMedidorProgresso(const QList<TArquivoPacote>& Arquivos, TRelogio Relogio)
    : FRelogio(Relogio ? std::move(Relogio) : RelogioContinuo())
{
    QVector<qint64> bytes, partes;
    FPorBytes = !Arquivos.isEmpty();
    for (const TArquivoPacote& arquivo : Arquivos) {
        bool ok = false;
        partes << Contagem(arquivo.Partes, ok);
        bytes << Contagem(arquivo.Tamanho, ok);
        FPorBytes = FPorBytes && ok;
        FPartesTotal += partes.last();
    }
    FTamanhos = FPorBytes ? bytes : partes;
    qint64 soma = 0;
    for (const qint64 tamanho : FTamanhos) {
        FAntes << soma;
        soma += tamanho;
    }
    FTotal = soma;
}

void TMedidorProgresso::IniciarArquivo(int Indice)
{
    if (Indice < 0 || Indice >= FTamanhos.size())
        return;
    if (FInicio < 0)
        FInicio = FRelogio();
    FAtual = Indice;
    FRecebidosNoArquivo = 0;
}

void TMedidorProgresso::ParteRecebida(qint64 Bytes)
{
    FBytesRecebidos += Bytes;
    ++FPartesRecebidas;
    FRecebidosNoArquivo += FPorBytes ? Bytes : 1;
}

void TMedidorProgresso::Concluir(qint64 BytesPacote)
{
    FConcluido = true;
    FBytesPacote = BytesPacote;
}

double TMedidorProgresso::Feito() const
{
    if (FConcluido)
        return static_cast<double>(FTotal);
    if (FAtual < 0)
        return 0;
    return static_cast<double>(FAntes.at(FAtual) + std::min(FRecebidosNoArquivo, FTamanhos.at(FAtual)));
}

TProgressoPacote TMedidorProgresso::Estado() const
{
    TProgressoPacote estado;
    estado.BytesRecebidos = FBytesRecebidos;
    estado.Arquivos = static_cast<int>(FTamanhos.size());
    estado.Arquivo = FAtual + 1;
    if (FPorBytes) {
        estado.BytesTotal = FTotal;
    } else if (FPartesRecebidas > 0) {
        estado.BytesTotal = static_cast<qint64>(std::llround(static_cast<double>(FBytesRecebidos) / FPartesRecebidas * FPartesTotal));
        estado.TotalEstimado = true;
    }
    estado.Concluido = FConcluido;
    if (FConcluido && FBytesPacote >= 0) {
        estado.BytesTotal = FBytesPacote;
        estado.TotalEstimado = false;
    }
    const double feito = Feito();
    if (FTotal > 0)
        estado.Fracao = std::clamp(feito / FTotal, 0.0, 1.0);
    else
        estado.Fracao = FConcluido || estado.Arquivos == 0 ? 1.0 : 0.0;

    // The pace so far carries on: what is left takes as long per unit as what is done.
    const qint64 decorrido = FInicio < 0 ? 0 : FRelogio() - FInicio;
    if (!FConcluido && decorrido >= KMinimoParaEstimarMs && feito > 0 && estado.Fracao < 1.0) {
        const double restante = decorrido * (FTotal - feito) / feito;
        estado.SegundosRestantes = static_cast<qint64>(std::ceil(restante / 1000.0));
    }
    return estado;
}
