#include "View.EsperaRede.h"

#include "Threading.HandOver.h"
#include "Threading.Task.h"
#include "View.Etapa.h"
#include "View.IndicadorOcupado.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

#include <exception>

// Shared with the worker, which may outlive the run it was started for.
struct TEsperaRede::TEstado {
    TToken Token = TCancelToken::Create();
    std::exception_ptr Erro;  // written by the worker before it hands the end over
    // The two below on the user-interface thread only.
    QEventLoop* Loop = nullptr;
    bool Terminado = false;
};

namespace {

// The owner's own handler is on the stack below the wait, and the wait serves events: a
// deletion asked for meanwhile (the step left with "Passo anterior") would run inside it. It
// is held back and asked for again once the run has returned.
class TAdiaExclusao : public QObject {
public:
    explicit TAdiaExclusao(QObject* Alvo) : FAlvo(Alvo)
    {
        if (Alvo)
            Alvo->installEventFilter(this);
    }
    ~TAdiaExclusao() override
    {
        if (!FAlvo)
            return;
        FAlvo->removeEventFilter(this);
        // The event itself, not deleteLater: since Qt 6.7 an object asks for its deferred
        // deletion once, and that once was the request held back.
        if (FPedida)
            QCoreApplication::postEvent(FAlvo, new QDeferredDeleteEvent());
    }

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override
    {
        if (Objeto == FAlvo && Evento->type() == QEvent::DeferredDelete) {
            FPedida = true;
            return true;
        }
        return false;
    }

private:
    QPointer<QObject> FAlvo;
    bool FPedida = false;
};

}  // namespace

TEsperaRede::TEsperaRede(QWidget* Dono, TIndicadorOcupado* Indicador) : FDono(Dono), FIndicador(Indicador) {}

TEsperaRede::~TEsperaRede()
{
    Cancelar();
}

void TEsperaRede::Cancelar()
{
    if (!FEstado)
        return;
    FEstado->Token->Cancel();
    if (FEstado->Loop)
        FEstado->Loop->quit();
}

void TEsperaRede::Aguardar(std::function<void(const TToken&)> Trabalho)
{
    if (FEstado)
        Abort();  // one run at a time; its controls are disabled, so this is a stray event
    const auto estado = std::make_shared<TEstado>();
    FEstado = estado;
    QList<QPointer<QWidget>> desabilitados;
    for (const QPointer<QWidget>& controle : std::as_const(FControles)) {
        if (controle && controle->isEnabled()) {
            controle->setEnabled(false);
            desabilitados.append(controle);
        }
    }
    if (FIndicador) {
        FIndicador->show();
        FIndicador->Iniciar();
    }
    {
        TAdiaExclusao adia(FDono);
        QEventLoop loop;
        estado->Loop = &loop;
        TTaskWithCancelToken::Create(TTask::Create([estado, Trabalho = std::move(Trabalho)] {
                                         try {
                                             Trabalho(estado->Token);
                                         } catch (...) {
                                             estado->Erro = std::current_exception();
                                         }
                                         HandOver::Post(QCoreApplication::instance(), [estado] {
                                             estado->Terminado = true;
                                             if (estado->Loop)
                                                 estado->Loop->quit();
                                         });
                                     }),
                                     estado->Token)
            ->Start();
        // Ends when the worker hands its end over, on Cancelar, or when the application quits.
        loop.exec();
        estado->Loop = nullptr;
    }
    FEstado.reset();
    if (FIndicador) {
        FIndicador->Parar();
        FIndicador->hide();
    }
    if (estado->Token->Canceled() || !estado->Terminado) {
        estado->Token->Cancel();
        Abort();
    }
    for (const QPointer<QWidget>& controle : std::as_const(desabilitados))
        if (controle)
            controle->setEnabled(true);
    if (estado->Erro)
        std::rethrow_exception(estado->Erro);
}
