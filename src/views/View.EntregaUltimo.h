#pragma once
// The latest of a stream of values that workers produce faster than anyone reads them
// (download progress, addresses probed), handed to the user-interface thread without waiting:
// the newest value waits in a slot, at most one hand-over is on its way, and a new one leaves
// at most every IntervaloMs, except for a final value, which always goes. A fast server or a
// large scan list thus never floods the window's event queue, and the last value is never lost.
//
//     auto entrega = TEntregaUltimo<int>::Criar([view = QPointer(this)](const int& n) { ... });
//     entrega->Entregar(n, n == total);   // from any thread

#include "Threading.HandOver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>

#include <functional>
#include <memory>

template <class T>
class TEntregaUltimo : public std::enable_shared_from_this<TEntregaUltimo<T>> {
public:
    static constexpr qint64 KIntervaloMs = 100;

    // Mostrar runs on the user-interface thread.
    static std::shared_ptr<TEntregaUltimo> Criar(std::function<void(const T&)> Mostrar)
    {
        return std::shared_ptr<TEntregaUltimo>(new TEntregaUltimo(std::move(Mostrar)));
    }

    void Entregar(const T& Valor, bool Final)
    {
        {
            QMutexLocker lock(&FMutex);
            FPendente = Valor;
            if (FACaminho || (!Final && FUltimoEnvio >= 0 && FRelogio.elapsed() - FUltimoEnvio < KIntervaloMs))
                return;
            FACaminho = true;
            FUltimoEnvio = FRelogio.elapsed();
        }
        HandOver::Post(QCoreApplication::instance(), [self = this->shared_from_this()] {
            T valor;
            {
                QMutexLocker lock(&self->FMutex);
                valor = self->FPendente;
                self->FACaminho = false;
            }
            self->FMostrar(valor);
        });
    }

private:
    explicit TEntregaUltimo(std::function<void(const T&)> Mostrar) : FMostrar(std::move(Mostrar)) { FRelogio.start(); }

    const std::function<void(const T&)> FMostrar;
    QMutex FMutex;  // guards the three below
    T FPendente{};
    bool FACaminho = false;
    qint64 FUltimoEnvio = -1;
    QElapsedTimer FRelogio;
};
