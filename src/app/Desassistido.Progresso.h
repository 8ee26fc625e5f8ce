#pragma once
// The package download as printed lines in the modes without a window. Someone watching a
// terminal gets a line at most once a second; a file or a pipe, read afterwards or by a
// script, gets a line at each tenth of the package. The line that tells the whole package
// received is always printed, once: it is the last progress line of the run.

#include "Service.Ambiente.Progresso.h"

#include <QString>

#include <functional>

class TImpressoraProgresso {
public:
    // Milliseconds from any fixed origin; the steady clock unless a test gives another.
    using TRelogio = std::function<qint64()>;
    static constexpr qint64 KIntervaloTerminalMs = 1000;

    explicit TImpressoraProgresso(bool Terminal, TRelogio Relogio = {});

    // The line this state earns, or an empty text.
    QString Linha(const TProgressoPacote& Estado);

    // "Baixando o pacote: 40% · 1,2 MB de 3,0 MB · arquivo 3 de 8 · cerca de 4 s restantes"
    static QString Texto(const TProgressoPacote& Estado);

private:
    bool Devida(const TProgressoPacote& Estado);

    bool FTerminal;
    TRelogio FRelogio;
    qint64 FUltimaLinha = -1;  // clock of the last line; -1 before the first
    int FUltimoDecimo = 0;
    double FUltimaFracao = 0;
    bool FCompletoImpresso = false;
};
