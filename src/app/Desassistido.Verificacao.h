#pragma once
// "--check": whether this workstation's terminal holds the newest released package of the
// chosen server, told without changing either. A fleet tool asks this first and installs only
// where the answer is csInstalacaoPendente.

#include "Desassistido.Codigos.h"
#include "Desassistido.Opcoes.h"
#include "Types.Servidores.h"

class TSaidaDesassistida;

class VerificacaoDesassistida {
public:
    // Prints the terminal's version (from "version.upd" in the install subfolder that an
    // installation from this server would use, on the --drive or first fixed drive) and the
    // server's. csInstalado when the terminal's is the same or newer (a terminal ahead of its
    // server has nothing to install), csInstalacaoPendente when it has none, an unreadable one
    // or an older one. The server's update schema that cannot be read is csSemServidor.
    static TCodigoSaida Verificar(const TServidor& Servidor, const TOpcoesDesassistido& Opcoes,
                                  TSaidaDesassistida& Saida);
};
