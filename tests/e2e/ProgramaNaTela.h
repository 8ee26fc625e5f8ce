#pragma once
// The built installer on its wizard's road as a user meets it: its own process on Qt's
// offscreen screen, watched and typed at from outside. Nothing in the program is replaced:
// the program loads two Qt input plugins named in its environment,
//   - the windows probe of tests/support/sonda, which reports the visible windows on a local
//     socket each time they change (it only reads), and
//   - Qt's own Linux keyboard driver (evdevkeyboard), reading key events from a pipe, so
//     that a key typed here reaches the program as a keyboard's key does.
// The driver takes a device path under /dev only; the pipe lives in /dev/shm.
//
//     e2e::ProgramaNaTela programa(estacao, {desktopTag});
//     const auto tela = programa.Aguardar([](const e2e::Tela& t) { return t.Ativa() ...; });
//     programa.Tecla(KEY_ESC);
//     EXPECT_EQ(programa.AguardarFim(), 0);

#include "E2eSupport.h"
#include "TelaRelatada.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>

#include <functional>
#include <memory>

#include <linux/input-event-codes.h>

namespace e2e {

class ProgramaNaTela {
public:
    // Starts the installer with --sandbox and these arguments; QT_QPA_PLATFORM=offscreen.
    ProgramaNaTela(const Estacao& estacao, const QStringList& argumentos);
    ~ProgramaNaTela();
    ProgramaNaTela(const ProgramaNaTela&) = delete;
    ProgramaNaTela& operator=(const ProgramaNaTela&) = delete;

    // Why the program could not be started and watched; empty when it was.
    const QString& Falha() const { return FFalha; }

    // Reads the probe's reports until one satisfies the condition; none when the program
    // ended first or the guard ran out (a guard against a hung run, not a measure of speed).
    std::optional<Tela> Aguardar(const std::function<bool(const Tela&)>& condicao);

    // Presses and releases a key (a Linux key code: KEY_ESC, KEY_ENTER...) on the keyboard.
    void Tecla(unsigned short codigo);

    bool EmExecucao() const { return FProcesso.state() == QProcess::Running; }

    // Waits for the program to end: its exit code, or -1 when it crashed or hung.
    int AguardarFim();

    // Every screen reported so far, in order.
    const QList<Tela>& Telas() const { return FTelas; }
    // The program's standard output and error, once it ended.
    const QString& Saida() const { return FSaida; }
    // What a failed expectation should show: the screens seen and the program's output.
    std::string Relato() const;

private:
    bool LerTela(QDeadlineTimer prazo);

    QTemporaryDir FDirSonda;
    QTemporaryDir FDirTeclado;
    QLocalServer FServidor;
    QLocalSocket* FSonda = nullptr;
    int FTeclado = -1;
    QProcess FProcesso;
    QList<Tela> FTelas;
    QString FSaida;
    QString FFalha;
};

}  // namespace e2e
