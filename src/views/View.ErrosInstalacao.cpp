#include "View.ErrosInstalacao.h"

#include "View.Estilo.h"
#include "View.Principal.h"
#include "View.ServerService.Painel.h"

#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

TViewErrosInstalacao::TViewErrosInstalacao(QWidget* AOwner, const TErrosInstalacao& Erros)
    : TViewEtapa(AOwner), FErros(Erros)
{
    setObjectName(QStringLiteral("ViewErrosInstalacao"));
    SetCaption(QStringLiteral("Falhas ocorridas durante a instalação"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    ButtonVoltar = new QPushButton(QStringLiteral("Voltar para tela de conclusão"), this);
    ButtonVoltar->setObjectName(QStringLiteral("ButtonVoltar"));
    ButtonVoltar->setMinimumSize(ButtonVoltar->sizeHint().width() + 28, 32);
    ScrollErros = new QScrollArea(this);
    ScrollErros->setObjectName(QStringLiteral("ScrollErros"));
    ScrollErros->setFrameShape(QFrame::NoFrame);
    ScrollErros->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollErros->setWidgetResizable(true);
    ScrollErros->setFocusPolicy(Qt::StrongFocus);
    ScrollErros->verticalScrollBar()->setSingleStep(PassoRolagem);
    ScrollErros->verticalScrollBar()->setTracking(true);
    ScrollErros->viewport()->installEventFilter(this);
    layout->addWidget(ButtonVoltar, 0, Qt::AlignLeft);
    layout->addWidget(ScrollErros, 1);

    FConteudo = new QWidget;
    FConteudo->setObjectName(QStringLiteral("ConteudoErros"));
    Estilo::FundoBranco(FConteudo);
    FLista = new QVBoxLayout(FConteudo);
    // The panels keep 10 pixels free on their right and 2 below each.
    FLista->setContentsMargins(0, 0, 10, 0);
    FLista->setSpacing(2);
    for (int i = 0; i < FErros.size(); ++i) {
        QFrame* painel = ServerServicePainel::GetPanelErro(FErros.at(i), this, i);
        painel->setParent(FConteudo);
        FLista->addWidget(painel);
        painel->setVisible(true);
        FPaineis.append(painel);
    }
    FLista->addStretch(1);
    ScrollErros->setWidget(FConteudo);
    FConteudo->update();

    connect(ButtonVoltar, &QPushButton::clicked, this, [this] { TViewPrincipal::Protegido([this] { ButtonVoltarClick(); }); });
}

TViewErrosInstalacao::~TViewErrosInstalacao()
{
    while (!FPaineis.isEmpty()) {
        QFrame* painel = FPaineis.takeLast();
        FLista->removeWidget(painel);
        delete painel;
    }
}

void TViewErrosInstalacao::FormShow()
{
    // The mouse wheel scrolls the list.
    ScrollErros->setFocus(Qt::OtherFocusReason);
}

void TViewErrosInstalacao::ButtonVoltarClick()
{
    if (TViewPrincipal* principal = Principal())
        principal->RetornarViewFeedback();
}

bool TViewErrosInstalacao::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ScrollErros->viewport() && event->type() == QEvent::Wheel) {
        // One line per notch, whatever the system's wheel setting.
        const int passos = FRoda.Passos(static_cast<QWheelEvent*>(event));
        QScrollBar* barra = ScrollErros->verticalScrollBar();
        for (int i = 0; i < qAbs(passos); ++i)
            barra->triggerAction(passos < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        return true;
    }
    return TViewEtapa::eventFilter(watched, event);
}
