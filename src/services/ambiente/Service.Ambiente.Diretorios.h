#pragma once
// The folder task of the environment step: the install subfolder for the server's kind inside
// the install folder chosen at the previous step.

class TContextoAmbiente;

class TAmbienteDiretorios {
public:
    // Creates the subfolder when the install folder exists and adds it to the context's
    // folders; a subfolder that cannot be created is the step's one failure record, and the
    // step then ends. An install folder that is gone is left for the registration task to
    // report.
    static void CriarDiretorios(TContextoAmbiente& Contexto);
};
