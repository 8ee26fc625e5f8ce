#pragma once
// Acts on the next window of a type once it is shown. A zero-timer posted before the click
// that opens a dialog fires too early when the handler first waits on a worker (serving the
// window's events meanwhile); this waits for the dialog itself.
//
//     AoExibir<TViewLoginServidor>([](TViewLoginServidor& d) { d.btnCancelar->click(); });
//     view->ButtonPesquisar->click();

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <functional>

template <class T>
void AoExibir(std::function<void(T&)> Acao)
{
    class TObservador : public QObject {
    public:
        explicit TObservador(std::function<void(T&)> AAcao) : FAcao(std::move(AAcao)) {}

    protected:
        bool eventFilter(QObject* Objeto, QEvent* Evento) override
        {
            if (Evento->type() != QEvent::Show || !FAcao)
                return false;
            T* alvo = qobject_cast<T*>(Objeto);
            if (!alvo)
                return false;
            // Once shown and its own loop running: the action may close it.
            QTimer::singleShot(0, alvo, [alvo, acao = std::move(FAcao)] { acao(*alvo); });
            FAcao = nullptr;
            QCoreApplication::instance()->removeEventFilter(this);
            deleteLater();
            return false;
        }

    private:
        std::function<void(T&)> FAcao;
    };
    QCoreApplication::instance()->installEventFilter(new TObservador(std::move(Acao)));
}
