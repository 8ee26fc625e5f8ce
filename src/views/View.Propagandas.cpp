#include "View.Propagandas.h"

#include "View.Estilo.h"
#include "View.Imagens.h"
#include "View.Rotulo.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

TViewPropagandas::TViewPropagandas(QWidget* AOwner)
    : QWidget(AOwner), ImagePropaganda1(TImagens::Propaganda1()), ImagePropaganda2(TImagens::Propaganda2())
{
    setObjectName(QStringLiteral("ViewPropagandas"));
    Estilo::PintarFundo(this, Estilo::CorVcl(0x481D2C));
    ImagePropaganda = new TRotulo(this);
    ImagePropaganda->setObjectName(QStringLiteral("ImagePropaganda"));
    ImagePropaganda->setAlignment(Qt::AlignCenter);

    ButtonPause = new QToolButton(this);
    ButtonPause->setObjectName(QStringLiteral("ButtonPause"));
    ButtonPause->setFixedSize(32, 30);
    ButtonPause->setAutoRaise(true);
    ButtonPause->setIconSize(QSize(20, 20));
    ButtonPause->setCursor(Qt::PointingHandCursor);
    ButtonPause->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    ButtonPause->installEventFilter(this);
    connect(ButtonPause, &QToolButton::clicked, this, [this] { ButtonPauseClick(); });

    TimerPropaganda = new QTimer(this);
    TimerPropaganda->setInterval(Intervalo);
    connect(TimerPropaganda, &QTimer::timeout, this, [this] { TimerPropagandaTimer(); });

    // FormCreate: the first picture at once, the next one a full interval later.
    FPropaganda = TPropaganda::prImagem2;
    TimerPropagandaTimer();
    TimerPropaganda->start();
    AtualizarBotao();
}

bool TViewPropagandas::Rodando() const
{
    return TimerPropaganda->isActive();
}

void TViewPropagandas::Parar()
{
    TimerPropaganda->stop();
}

void TViewPropagandas::TimerPropagandaTimer()
{
    FPropaganda = FPropaganda == TPropaganda::prImagem1 ? TPropaganda::prImagem2 : TPropaganda::prImagem1;
    ImagePropaganda->clear();
    ImagePropaganda->setPixmap(FPropaganda == TPropaganda::prImagem1 ? ImagePropaganda1 : ImagePropaganda2);
}

void TViewPropagandas::ButtonPauseClick()
{
    if (TimerPropaganda->isActive())
        TimerPropaganda->stop();
    else
        TimerPropaganda->start();
    AtualizarBotao();
}

void TViewPropagandas::AtualizarBotao()
{
    const bool rodando = TimerPropaganda->isActive();
    ButtonPause->setIcon(rodando ? TImagens::Pausa(FBotaoDestacado) : TImagens::Play(FBotaoDestacado));
    ButtonPause->setToolTip(rodando ? QStringLiteral("Pausar slide") : QStringLiteral("Play"));
}

void TViewPropagandas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ImagePropaganda->setGeometry(rect());
    ButtonPause->move(width() - ButtonPause->width() - 4, height() - ButtonPause->height() - 4);
    ButtonPause->raise();
}

bool TViewPropagandas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ButtonPause && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        FBotaoDestacado = event->type() == QEvent::Enter;
        AtualizarBotao();
    }
    return QWidget::eventFilter(watched, event);
}
