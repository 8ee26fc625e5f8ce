#include "Desassistido.Progresso.h"

#include <cmath>

TImpressoraProgresso::TImpressoraProgresso(bool Terminal, TRelogio Relogio)
    : FTerminal(Terminal), FRelogio(Relogio ? std::move(Relogio) : TMedidorProgresso::RelogioContinuo())
{
}

QString TImpressoraProgresso::Texto(const TProgressoPacote& Estado)
{
    return QStringLiteral("Baixando o pacote: %1% · ").arg(Estado.Percentual()) + Estado.Texto();
}

QString TImpressoraProgresso::Linha(const TProgressoPacote& Estado)
{
    return Devida(Estado) ? Texto(Estado) : QString();
}

bool TImpressoraProgresso::Devida(const TProgressoPacote& Estado)
{
    // A share that goes back is a new download (another install subfolder): counted afresh.
    if (Estado.Fracao < FUltimaFracao) {
        FUltimoDecimo = 0;
        FCompletoImpresso = false;
    }
    FUltimaFracao = Estado.Fracao;

    const bool completo = Estado.Fracao >= 1.0;
    if (completo) {
        if (FCompletoImpresso)
            return false;
        FCompletoImpresso = true;
        FUltimoDecimo = 10;
        FUltimaLinha = FRelogio();
        return true;
    }
    if (FTerminal) {
        const qint64 agora = FRelogio();
        if (FUltimaLinha >= 0 && agora - FUltimaLinha < KIntervaloTerminalMs)
            return false;
        FUltimaLinha = agora;
        return true;
    }
    const int decimo = static_cast<int>(std::floor(Estado.Fracao * 10.0));
    if (decimo <= FUltimoDecimo)
        return false;
    FUltimoDecimo = decimo;
    return true;
}
