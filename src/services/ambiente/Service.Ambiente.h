#pragma once
// Builds the terminal on the workstation: the environment step's four tasks, run on workers
// strictly one after another, each starting the next as its last action:
//
//   CriarDiretorios  the install subfolder (a failure here ends the step at once)
//   CopiarArquivos   the package, "version.upd", configuration files, terminal registration
//   RegistrarDLLs    DLLs, fonts, video shortcut
//   CriarAtalhos     the desktop shortcuts, then the installation log and the hardware table
//
// The hardware table is emptied only when nothing failed, so it comes last, once every
// failure of the run is known.
//
// Status texts, failure records and the end go to the observer, so the wizard's view and the
// unattended mode drive the same engine. Every run ends with exactly one Encerrar, also when
// something unforeseen escapes a task: the wizard never waits for an end that does not come.
//
//     auto ambiente = std::make_shared<TCriarAmbiente>(parametros, observer);
//     ambiente->CriarAmbiente();
//     ...                        // observer->Encerrar arrives on a worker
//
// Cancelar stops the run at its next check (between files, parts, blocks and shortcuts); the
// file being written is then dropped, never left half-written under its final name, and the
// temporary folders are removed. The run holds its own state: the object may go before the
// run ends (the observer is kept until Encerrar has returned).

#include "Service.Ambiente.Contexto.h"

#include <QThreadPool>

#include <memory>

class TCriarAmbiente {
public:
    // A null token gets one of its own; a null pool is the global one.
    TCriarAmbiente(TAmbienteParametros Parametros, std::shared_ptr<IAmbienteObserver> Observer,
                   std::shared_ptr<ICancelToken> Token = nullptr, QThreadPool* Pool = nullptr);
    ~TCriarAmbiente();
    TCriarAmbiente(const TCriarAmbiente&) = delete;
    TCriarAmbiente& operator=(const TCriarAmbiente&) = delete;

    // Creates the four tasks and starts the first; only the first call does anything.
    void CriarAmbiente();
    void Cancelar();
    // True once Encerrar has returned; a negative time-out waits without limit. A thread that
    // serves the observer's calls must not wait here without serving them.
    bool Aguardar(int TimeoutMs = -1) const;
    bool Encerrado() const;

    // The failure records of this run, in order.
    TErrosInstalacao Erros() const;
    // The install subfolders created.
    QStringList Diretorios() const;

private:
    class TExecucao;
    std::shared_ptr<TExecucao> FExecucao;
};
