#pragma once
// Steps 2 to 6 without a window, for the server chosen in step 1.

#include "Desassistido.Codigos.h"
#include "Desassistido.Opcoes.h"
#include "Types.Servidores.h"
#include "Types.Usuario.h"

class TSaidaDesassistida;

class InstalacaoDesassistida {
public:
    // Steps 2-3: the user or the daily password, as the authentication step checks them.
    // A refusal raises EFimDesassistido with csAutenticacaoRecusada and the step's message.
    static TUsuario Autenticar(const TServidor& Servidor, const TOpcoesDesassistido& Opcoes, TSaidaDesassistida& Saida);
    // The root of the named (or first) fixed drive; nothing is created. A drive that is not a
    // fixed one is csErroUso, a workstation without any csErroFatal.
    static QString Raiz(const TOpcoesDesassistido& Opcoes);
    // Step 4: the install folder on that drive, created when missing.
    static QString Local(const TOpcoesDesassistido& Opcoes, TSaidaDesassistida& Saida);
    // Steps 5-6: the set-up engine, then the conclusion. csInstalado or csInstaladoComFalhas.
    static TCodigoSaida Instalar(const TServidor& Servidor, const TUsuario& Usuario, const QString& Local,
                                 TSaidaDesassistida& Saida);
};
