#pragma once
// How a run without a window ends, as the process's exit code.

#include <QString>

#include <exception>

enum TCodigoSaida : int {
    csInstalado = 0,        // installed without failures (or a list printed, or --check: up to date)
    csInstaladoComFalhas = 1,
    csErroUso = 2,          // the command line cannot be used
    csSemServidor = 3,      // no usable server: not found, refused or invalid
    csAutenticacaoRecusada = 4,
    csErroFatal = 5,
    csInstalacaoPendente = 6,  // --check: the terminal is missing or older than the server's package
    csSaidaPerdida = 7,        // the run ended well, but standard output or the --log file could not be written
};

// Ends the run with that code; the message has not been printed yet.
class EFimDesassistido : public std::exception {
public:
    EFimDesassistido(TCodigoSaida Codigo, QString Mensagem) : FCodigo(Codigo), FMensagem(std::move(Mensagem)) {}
    TCodigoSaida Codigo() const { return FCodigo; }
    const QString& Mensagem() const { return FMensagem; }
    const char* what() const noexcept override { return "EFimDesassistido"; }

private:
    TCodigoSaida FCodigo;
    QString FMensagem;
};
