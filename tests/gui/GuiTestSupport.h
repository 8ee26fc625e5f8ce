#pragma once
// What the view tests share: a fake platform, message boxes in script mode, a main window
// that never quits the application, and step views whose every answer a test sets.
//
//     TEST_F(TesteGui, Something) {
//         auto& janela = CriarPrincipal();       // the wizard on its initial step
//         Mensagens().ProximaResposta(false);    // the next confirmation answers No
//         ...
//         EXPECT_EQ(Mensagens().Textos(), QStringList{...});
//     }

#include "QtPrinters.h"
#include "FakePlatform.h"
#include "MensagensRoteiro.h"
#include "View.Etapa.Servidores.h"
#include "View.Principal.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A step view whose contract a test sets; without settings it behaves as the base does.
// The program's folder on a drive root the test made: the root is a folder of this system, in
// its '/' form, so the step ends the folder with this system's own delimiter (as it ends a
// desktop folder: Helper.LocalInstalacao.cpp).
inline QString PastaSistemaEm(const QString& Raiz)
{
    return Raiz + QStringLiteral("SistemaVOQ") + QDir::separator();
}

class TViewEtapaTeste : public TViewEtapaServidores {
    Q_OBJECT
public:
    TViewEtapaTeste(QWidget* AOwner, const QString& ACaption);

    TServidor ServidorSelecionado;
    std::function<bool()> AoProsseguir;
    TNotifyEvent Anterior;
    TNotifyEvent Proximo;
    TNotifyEvent AoEncerrar;
    bool Processa = false;
    bool Continua = false;
    std::function<void()> AoCancelar;
    int Exibicoes = 0;

    TServidor Servidor() const override { return ServidorSelecionado; }
    bool Prosseguir() override { return AoProsseguir ? AoProsseguir() : true; }
    TNotifyEvent PassoAnterior() override { return Anterior; }
    TNotifyEvent ProximoPasso() override { return Proximo; }
    TNotifyEvent Encerrar() override { return AoEncerrar; }
    bool ProcessaAoIniciar() const override { return Processa; }
    bool CanContinue() const override { return Continua; }
    void Cancelar() override
    {
        if (AoCancelar)
            AoCancelar();
    }
    void FormShow() override { ++Exibicoes; }

    // Calls OnTerminate as a step ending its work does.
    void Terminar() { NotificarTermino(); }
};

class TesteGui : public ::testing::Test {
protected:
    TesteGui();
    ~TesteGui() override;

    FakePlatform& Fake() { return FPlataforma.get<FakePlatform>(); }
    TMensagensRoteiro& Mensagens() { return *FMensagens; }

    // The wizard's main window, shown and active, on its initial step. Step 1 and step 5 are
    // test views (the last ones built are Automatico, Avancado and Configuracao).
    TViewPrincipal& CriarPrincipal();
    TViewPrincipal& Principal() { return *FPrincipal; }
    void DestruirPrincipal() { FPrincipal.reset(); }

    // Moves the wizard to the step with the state as it is, as the driver would build it.
    void IrPara(TEtapaInstalacao Etapa);

    // A server of the system as the search would find it.
    static TServidor ServidorExemplo();

    // Deletes the views the driver let go.
    static void ProcessarExclusoes();

    QPointer<TViewEtapaTeste> Automatico;
    QPointer<TViewEtapaTeste> Avancado;
    QPointer<TViewEtapaTeste> Configuracao;
    int CriadosAutomatico = 0;
    int CriadosAvancado = 0;
    int CriadosConfiguracao = 0;
    QTemporaryDir FTemp;

private:
    ScopedPlatform FPlataforma;
    std::shared_ptr<TMensagensRoteiro> FMensagens;
    std::shared_ptr<IMessagesHook> FMensagensAnteriores;
    std::unique_ptr<TViewPrincipal> FPrincipal;
};

// The view now shown, as the type the test expects (null when it is another).
template <class T>
T* ViewAtual(const TViewPrincipal& Principal)
{
    return qobject_cast<T*>(Principal.View());
}
