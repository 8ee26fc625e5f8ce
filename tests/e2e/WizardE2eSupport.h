#pragma once
// The wizard itself, in this process, with its real step views, on a workstation sandbox of
// its own (the posix platform over an e2e::Estacao) against MariaDB servers. Message boxes
// are scripted: a test queues the answers and reads what was shown. The helpers do what the
// user does on each step and press "  Próximo passo"; each one checks that the wizard got to
// the step it expects, so a road that goes astray stops at the step where it did.
//
//     TEST_F(WizardE2e, Something) {
//         AbrirAssistente();                       // sandbox on 127.0.0.1/8, wizard on its first step
//         EscolherModo(TModoInstalacao::miAvancado);
//         ...
//     }

#include "E2eSupport.h"
#include "FakePlatform.h"
#include "MensagensRoteiro.h"
#include "Types.Instalador.h"
#include "View.Principal.h"

#include <QPointer>

#include <memory>

class QScrollArea;

class WizardE2e : public ::testing::Test {
protected:
    ~WizardE2e() override;

    // A fresh workstation with this address and the wizard on it, shown, on its first step.
    void AbrirAssistente(const QByteArray& endereco = "127.0.0.1", const QByteArray& mascara = "255.0.0.0");

    TViewPrincipal& Janela() { return *FJanela; }
    const e2e::Estacao& Estacao() const { return *FEstacao; }
    TMensagensRoteiro& Mensagens() { return *FMensagens; }

    // The view now shown, as the type the test expects (null when it is another).
    template <class T>
    T* Atual() const
    {
        return qobject_cast<T*>(FJanela->View());
    }

    // Serves the window's events until the condition holds; false when it never did (a guard
    // against a hung road, not a measure of speed).
    static bool Aguardar(const std::function<bool()>& condicao);

    // Presses "  Próximo passo", which must be enabled.
    void Proximo();

    // The steps, one user's action each, ending on the next step.
    void EscolherModo(TModoInstalacao modo);
    void PesquisarManual(const QString& host);
    void AguardarBuscaAutomatica();
    // Clicks the card of this schema (on this host when one is named) in the step's list.
    void SelecionarServidor(QScrollArea* lista, const QString& database, const QString& host = {});
    void ConfirmarTipoUsuario();
    void Autenticar(const QString& codigo, const QString& senha);
    // Keeps the offered drive, which must be the sandbox's drive C.
    void ConfirmarLocalNoDriveC();
    // Waits for the environment step to end and the conclusion to show.
    void AguardarConclusao();

    // The install folder on the sandbox's drive C, as the location step shows it.
    QString PastaDriveC() const;

private:
    std::unique_ptr<e2e::Estacao> FEstacao;
    std::unique_ptr<ScopedPlatform> FPlataforma;
    std::shared_ptr<TMensagensRoteiro> FMensagens;
    std::shared_ptr<IMessagesHook> FMensagensAnteriores;
    std::unique_ptr<TViewPrincipal> FJanela;
};
