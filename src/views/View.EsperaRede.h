#pragma once
// Work that waits on the network for a step or a dialog: it runs on a worker while the
// window goes on serving its events (it repaints, "Fechar" and "Passo anterior" answer), with
// the busy indicator turning. The caller reads the outcome as if the call had been direct:
// the work's result, or its failure raised again on this thread. Cancelar (the step left,
// the wizard closed, the dialog cancelled) raises the work's token, which its connections end
// their waits on, and ends the wait at once: the run then raises EAbort, and whatever the
// worker still hands back is dropped.
//
// The work runs after the caller's frame may be gone: it captures copies, never the view.

#include "Threading.Cancellation.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class TIndicadorOcupado;

class TEsperaRede {
public:
    using TToken = std::shared_ptr<ICancelToken>;

    // Dono: the view or dialog the runs belong to; it is not destroyed while one of its runs
    // is waiting (a deletion asked for meanwhile happens once the run has returned).
    // Indicador: turns and shows during a run; may be null.
    TEsperaRede(QWidget* Dono, TIndicadorOcupado* Indicador);
    ~TEsperaRede();
    TEsperaRede(const TEsperaRede&) = delete;
    TEsperaRede& operator=(const TEsperaRede&) = delete;

    // Disabled during each run, and enabled again as they were when it ends uncancelled (a
    // cancelled one leaves them alone: they may belong to the step shown now).
    void SetControles(QList<QPointer<QWidget>> Controles) { FControles = std::move(Controles); }

    bool Executando() const { return FEstado != nullptr; }
    void Cancelar();

    template <typename T>
    T Executar(std::function<T(const TToken&)> Trabalho)
    {
        auto resultado = std::make_shared<std::optional<T>>();
        Aguardar([resultado, Trabalho = std::move(Trabalho)](const TToken& Token) { *resultado = Trabalho(Token); });
        return std::move(**resultado);
    }

private:
    struct TEstado;
    void Aguardar(std::function<void(const TToken&)> Trabalho);

    QPointer<QWidget> FDono;
    QPointer<TIndicadorOcupado> FIndicador;
    QList<QPointer<QWidget>> FControles;
    std::shared_ptr<TEstado> FEstado;
};
