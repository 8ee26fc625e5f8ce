#pragma once
// The installer of the Windows build on its wizard's road under Wine, as a technician starts
// it: from a copy of its installed folder, in the Wine stage's prefix and network. Nothing in
// the program is replaced: the copy holds, beside what ships, Qt's offscreen platform plugin
// from the SDK and the windows probe built for Windows (tests/wine/sonda), which the program
// loads because the environment names it. The probe reports the windows over TCP on
// 127.0.0.1 (both ends run in the stage's namespace), and delivers the keys and clicks sent
// from here where Qt's platform plugins deliver a real device's.
//
// Under Wine, Qt's offscreen platform starts and is watched, and its keys and clicks on labels
// arrive, but a click on a push button does not press it (the probe reports the button as the
// click's target): the wizard's road runs on the real "windows" platform on a virtual display.
//
//     e2e::ProgramaWine programa(QStringLiteral("windows"), display);
//     const auto tela = programa.Aguardar([](const e2e::Tela& t) { return t.Ativa().has_value(); });
//     programa.ClicarEm(*tela->Ativa(), QStringLiteral("ButtonFechar"));
//     EXPECT_EQ(programa.AguardarFim(), 0);

#include "TelaRelatada.h"

#include <QDeadlineTimer>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace e2e {

// The prefix's drive C and the user's desktop in it, as Linux and as Windows name them.
QString PrefixoWine();
QString DesktopWine();          // C:\users\<user>\Desktop\ (Windows form)
QString DesktopWineLinux();     // the same folder under the prefix
// A Linux path as the Windows program reaches it (Wine's drive Z: is the root).
QString CaminhoWindows(const QString& caminhoLinux);

class ProgramaWine {
public:
    // Qt's platform plugin: "offscreen", or "windows" on an X display for Wine.
    explicit ProgramaWine(const QString& plataforma, const QString& display = {});
    ~ProgramaWine();
    ProgramaWine(const ProgramaWine&) = delete;
    ProgramaWine& operator=(const ProgramaWine&) = delete;

    // Why the program could not be started and watched; empty when it was.
    const QString& Falha() const { return FFalha; }

    // Reads the probe's reports until one satisfies the condition; none when the program
    // ended first or the guard ran out (a guard against a hung run, not a measure of speed).
    std::optional<Tela> Aguardar(const std::function<bool(const Tela&)>& condicao);

    // Input, each request answered by the probe once it queued the events. A window is named
    // by class; an empty name is the active one.
    bool Tecla(int teclaQt, const QString& texto = {}, const QString& janela = {});
    bool Digitar(const QString& texto, const QString& janela = {});
    bool Clicar(const QString& janela, const QPoint& ponto);
    // A click in the middle of the window's widget of this object name or text.
    bool ClicarEm(const Janela& janela, const QString& nomeOuTexto);

    // What is clipped or overlaps on the window (sonda::Problemas), measured by the program.
    QStringList Medir(const QString& janela);
    // The window's dots per inch as the program renders it, Qt's scaling included.
    int DpiEfetivo(const QString& janela);
    // The window rendered by the program into a PNG file (a Linux path).
    bool Foto(const QString& janela, const QString& arquivo);

    // Waits for the program to end: its exit code, or -1 when it crashed or hung.
    int AguardarFim();

    const QList<Tela>& Telas() const { return FTelas; }
    std::string Relato() const;

private:
    bool Ler(QDeadlineTimer prazo);
    QJsonObject Pedir(const QJsonObject& pedido);

    QTemporaryDir FPasta;
    QTcpServer FServidor;
    QTcpSocket* FSonda = nullptr;
    QProcess FProcesso;
    QList<Tela> FTelas;
    QList<QJsonObject> FRespostas;
    QString FSaida;
    QString FFalha;
};

}  // namespace e2e
