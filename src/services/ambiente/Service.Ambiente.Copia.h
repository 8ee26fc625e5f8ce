#pragma once
// The file-copy task of the environment step: the newest released package from the server's
// update schema into each install subfolder, then the terminal's configuration files and its
// registration on the server.

class TContextoAmbiente;

class TAmbienteCopia {
public:
    // A file that cannot be received, unpacked or put in place is a failure record of its own
    // and the rest of the package goes on; an error that stops the whole copy (the update
    // schema unreachable, the server gone) is one failure record, and the configuration files
    // then wait for a retry. Only cancellation escapes.
    static void CopiarArquivos(TContextoAmbiente& Contexto);
};
