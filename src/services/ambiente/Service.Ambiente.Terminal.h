#pragma once
// The terminal's configuration files in each install subfolder, and its row on the server.

class TContextoAmbiente;

class TAmbienteTerminal {
public:
    // A configuration file that cannot be written is a failure record naming it, and the
    // terminal is then not registered (its row would carry the hash of a file that is not
    // there); a failed registration is a failure record of its own.
    static void CreateConfFiles(TContextoAmbiente& Contexto);
};
