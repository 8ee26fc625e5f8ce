#include "View.Etapa.h"

#include "Threading.HandOver.h"
#include "View.Estilo.h"
#include "View.Imagens.h"
#include "View.PainelTile.h"
#include "View.Principal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

#include <exception>

void Abort()
{
    throw EAbort();
}

TViewEtapa::TViewEtapa(QWidget* AOwner) : QWidget(AOwner), FImageErro(TImagens::Erro())
{
    Estilo::FundoBranco(this);
}

TViewEtapa::~TViewEtapa()
{
    // The labels are children and go after this object's members.
    for (QObject* label : std::as_const(FFeedback))
        label->removeEventFilter(this);
    FFeedback.clear();
}

TNotifyEvent TViewEtapa::PassoAnterior()
{
    return {};
}

bool TViewEtapa::ProcessaAoIniciar() const
{
    return false;
}

bool TViewEtapa::Prosseguir()
{
    return true;
}

TNotifyEvent TViewEtapa::ProximoPasso()
{
    return {};
}

TNotifyEvent TViewEtapa::Encerrar()
{
    return {};
}

bool TViewEtapa::CanContinue() const
{
    return false;
}

void TViewEtapa::FormShow() {}

void TViewEtapa::Cancelar() {}

void TViewEtapa::SetCaption(const QString& ACaption)
{
    if (FCaption == ACaption)
        return;
    FCaption = ACaption;
    setWindowTitle(ACaption);
    Q_EMIT CaptionAlterado(ACaption);
}

TViewPrincipal* TViewEtapa::Principal()
{
    return TViewPrincipal::Instancia();
}

void TViewEtapa::Sincronizar(const std::function<void()>& Proc)
{
    HandOver::Call(QCoreApplication::instance(), Proc);
}

void TViewEtapa::SetFeedbackPonteiro(QWidget* ALabel, bool AAtivo)
{
    if (AAtivo) {
        if (!FFeedback.contains(ALabel)) {
            FFeedback.insert(ALabel);
            ALabel->installEventFilter(this);
        }
    } else if (FFeedback.remove(ALabel)) {
        ALabel->removeEventFilter(this);
    }
}

void TViewEtapa::NotificarTermino()
{
    if (FOnTerminate)
        FOnTerminate(nullptr);
}

bool TViewEtapa::eventFilter(QObject* watched, QEvent* event)
{
    if (FFeedback.contains(watched)) {
        auto* tile = qobject_cast<TPainelTile*>(static_cast<QWidget*>(watched)->parentWidget());
        std::uint32_t cor = 0;
        bool muda = true;
        switch (event->type()) {
        case QEvent::Enter:
            cor = Estilo::clTileHover;
            break;
        case QEvent::MouseButtonPress:
            cor = Estilo::clTilePressionado;
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonRelease:
            cor = Estilo::clTile;
            break;
        default:
            muda = false;
        }
        if (muda && tile)
            tile->SetCorFundo(Estilo::CorVcl(cor));
    }
    return QWidget::eventFilter(watched, event);
}
