#pragma once
// The base of every step view and its contract with the wizard's driver (TViewPrincipal).
//
// The driver builds one step view at a time inside its body, calls FormShow once the view is
// placed and visible, and asks the contract below when the user presses the footer buttons:
//
//   PassoAnterior      "Passo anterior": an event replaces the driver's own back move; the
//                      step may also call Abort() inside it to cancel the move silently.
//   ProcessaAoIniciar  true when the step starts work of its own when shown; the driver then
//                      binds OnTerminate.
//   Prosseguir         "  Próximo passo": false keeps the wizard on the step. The step
//                      validates here and shows its own messages.
//   ProximoPasso       an event replaces the driver's own forward move.
//   Encerrar           called, with the view as sender, once the user confirmed closing the
//                      wizard: stop running work here (and wait for it) before the window goes.
//   CanContinue        after a forward move: whether "  Próximo passo" starts enabled.
//   Cancelar           the main window is being destroyed with this step shown.
//
// Step views reach the driver through Principal() (its footer buttons, its state and the
// transitions), always on the user-interface thread; worker threads hand their calls over
// with Sincronizar. The driver never destroys a view while one of its handlers runs: an old
// view is hidden at once and deleted when control is back in the event loop, so a handler may
// ask for a transition and go on using its own members until it returns.

#include "Exceptions.h"

#include <QPixmap>
#include <QSet>
#include <QWidget>

#include <functional>

class TViewPrincipal;

// A procedure bound to an object, with a sender argument; empty stands for "none".
using TNotifyEvent = std::function<void(QObject* Sender)>;

// Stops the action under way without a message, as when the user declined a question.
class EAbort : public EInstalador {
public:
    EAbort() : EInstalador(QStringLiteral("Operation aborted")) {}
    QString ClassName() const override { return QStringLiteral("EAbort"); }
};
[[noreturn]] void Abort();

class TViewEtapa : public QWidget {
    Q_OBJECT
public:
    explicit TViewEtapa(QWidget* AOwner = nullptr);
    ~TViewEtapa() override;

    virtual TNotifyEvent PassoAnterior();
    virtual bool ProcessaAoIniciar() const;
    virtual bool Prosseguir();
    virtual TNotifyEvent ProximoPasso();
    virtual TNotifyEvent Encerrar();
    virtual bool CanContinue() const;

    virtual void FormShow();
    virtual void Cancelar();

    const TNotifyEvent& OnTerminate() const { return FOnTerminate; }
    void SetOnTerminate(TNotifyEvent AOnTerminate) { FOnTerminate = std::move(AOnTerminate); }

    // The view's caption, which the driver shows as the page title.
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& ACaption);

    // The red failure mark, kept out of sight; the failure panels copy it.
    const QPixmap& ImageErro() const { return FImageErro; }

    // The wizard's single main window; null while none exists (a view built on its own).
    static TViewPrincipal* Principal();

    // Runs the procedure on the user-interface thread and waits for it to finish; called on
    // that thread it simply runs. An exception of the procedure reaches the caller.
    static void Sincronizar(const std::function<void()>& Proc);

protected:
    // Pointer feedback of a clickable label (a child of this view) that lies over a tile panel: pointer in turns the
    // tile 0xE6E6E6, out 0xF2F2F2, button down 0xC0C0C0, button up 0xF2F2F2.
    void SetFeedbackPonteiro(QWidget* ALabel, bool AAtivo);
    bool FeedbackPonteiro(QWidget* ALabel) const { return FFeedback.contains(ALabel); }

    // Calls OnTerminate, when bound, with no sender.
    void NotificarTermino();

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void CaptionAlterado(const QString& ACaption);

private:
    TNotifyEvent FOnTerminate;
    QString FCaption;
    QPixmap FImageErro;
    QSet<QObject*> FFeedback;
};
