#include "View.Frame.Servidores.h"

#include "View.CartaoServidor.h"
#include "View.Estilo.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

namespace {
const QColor CorQuenteSelecionado(152, 190, 254);
const QColor CorQuente(230, 230, 230);
const QColor CorSelecionadoFoco(198, 225, 255);
const QColor CorSelecionado(234, 244, 255);
const QColor CorNormal(242, 242, 242);
const QColor CorPressionado(192, 192, 192);
}  // namespace

TViewFrameServidores::TViewFrameServidores(QWidget* AOwner, const QList<TServidor>& AServidores,
                                           bool ACustomDrawColors,
                                           TNotifyServidorSelecionado ANotifyServidorSelecionado)
    : QWidget(AOwner),
      FServidores(AServidores),
      FCustomDrawColors(ACustomDrawColors),
      FNotifyServidorSelecionado(std::move(ANotifyServidorSelecionado))
{
    setObjectName(QStringLiteral("FrameServidores"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(sizeHint());
    if (!FServidores.isEmpty())
        FAtual = 0;
    SelecionarServidor();
}

QSize TViewFrameServidores::sizeHint() const
{
    return {TViewCartaoServidor::Largura, TViewCartaoServidor::Altura * int(FServidores.size())};
}

QRect TViewFrameServidores::GetPanelBounds(int Index) const
{
    return {0, Index * TViewCartaoServidor::Altura, TViewCartaoServidor::Largura, TViewCartaoServidor::Altura};
}

int TViewFrameServidores::CartaoEm(const QPoint& Ponto) const
{
    for (int i = 0; i < FServidores.size(); ++i)
        if (GetPanelBounds(i).contains(Ponto))
            return i;
    return -1;
}

QColor TViewFrameServidores::CorCartao(int Index) const
{
    if (!FCustomDrawColors)
        return palette().color(QPalette::Window);
    const bool quente = Index == FHot;
    const bool selecionado = Index == FAtual && FServidorIndex != -1;
    QColor cor = CorNormal;
    if (quente && selecionado)
        cor = CorQuenteSelecionado;
    else if (quente)
        cor = CorQuente;
    else if (selecionado && hasFocus())
        cor = CorSelecionadoFoco;
    else if (selecionado)
        cor = CorSelecionado;
    if (Index == FAtual && FMouseDown)
        cor = CorPressionado;
    return cor;
}

QPen TViewFrameServidores::BordaCartao(int Index) const
{
    if (!FCustomDrawColors)
        return QPen(palette().color(QPalette::Window), 1, Qt::SolidLine);
    if (Index != FAtual)
        return QPen(Qt::NoPen);
    const bool nenhum = FServidorIndex == -1;
    const Qt::PenStyle estilo = hasFocus() && nenhum ? Qt::DotLine : Qt::SolidLine;
    return QPen(nenhum ? CorPressionado : Estilo::CorLink(), 1, estilo);
}

void TViewFrameServidores::SelecionarServidor()
{
    if (FServidores.isEmpty() || FAtual < 0)
        return;
    const int anterior = FServidorIndex;
    FServidorIndex = FAtual;
    if (anterior == -1)
        update();
    if (FNotifyServidorSelecionado && FServidorIndex != -1) {
        TServidor servidor = FServidores.at(FServidorIndex);
        FNotifyServidorSelecionado(FServidorIndex, servidor);
    }
}

void TViewFrameServidores::SetAtual(int Index)
{
    if (Index < 0 || Index >= FServidores.size())
        return;
    const bool mudou = Index != FAtual;
    FAtual = Index;
    update();
    // The current row moved: that is a selection too.
    if (mudou)
        SelecionarServidor();
}

void TViewFrameServidores::SetServidores(const QList<TServidor>& AServidores)
{
    const auto novoIndice = [&](int Antigo) {
        if (Antigo < 0 || Antigo >= FServidores.size())
            return -1;
        const TServidor& servidor = FServidores.at(Antigo);
        for (int i = 0; i < AServidores.size(); ++i)
            if (AServidores.at(i).IP == servidor.IP && AServidores.at(i).Database == servidor.Database)
                return i;
        return -1;
    };
    const int selecionado = novoIndice(FServidorIndex);
    const int atual = novoIndice(FAtual);
    FServidores = AServidores;
    setMinimumSize(sizeHint());
    updateGeometry();
    // The card under the pointer may be another one now.
    FHot = underMouse() ? CartaoEm(mapFromGlobal(QCursor::pos())) : -1;
    if (selecionado >= 0) {
        FServidorIndex = selecionado;
        FAtual = atual >= 0 ? atual : selecionado;
    } else {
        FServidorIndex = -1;
        FAtual = FServidores.isEmpty() ? -1 : 0;
        SelecionarServidor();
    }
    update();
}

void TViewFrameServidores::MostrarAtual()
{
    if (FAtual < 0)
        return;
    // The step's scrolling container holds the list; the card the keys moved to must show in it.
    for (QWidget* pai = parentWidget(); pai; pai = pai->parentWidget()) {
        auto* scroll = qobject_cast<QScrollArea*>(pai);
        QWidget* conteudo = scroll ? scroll->widget() : nullptr;
        if (!conteudo || (conteudo != this && !conteudo->isAncestorOf(this)))
            continue;
        const QRect cartao = GetPanelBounds(FAtual);
        // The exact middle (QRect::center rounds down a pixel), so that the margins span the card.
        const QPoint centro = mapTo(conteudo, cartao.topLeft() + QPoint(cartao.width() / 2, cartao.height() / 2));
        scroll->ensureVisible(centro.x(), centro.y(), cartao.width() / 2, cartao.height() / 2);
        return;
    }
}

void TViewFrameServidores::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int i = 0; i < FServidores.size(); ++i)
        TViewCartaoServidor::PintarCartao(painter, GetPanelBounds(i), FServidores.at(i), CorCartao(i),
                                          BordaCartao(i), font());
}

void TViewFrameServidores::mousePressEvent(QMouseEvent* event)
{
    FMouseDown = event->button() == Qt::LeftButton;
    const int cartao = CartaoEm(event->pos());
    if (cartao >= 0 && FMouseDown)
        SetAtual(cartao);
    update();
}

void TViewFrameServidores::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        FMouseDown = false;
        // A click on a card, or on its texts, selects it (again).
        if (CartaoEm(event->pos()) == FAtual)
            SelecionarServidor();
    }
    update();
}

void TViewFrameServidores::mouseMoveEvent(QMouseEvent* event)
{
    FHot = CartaoEm(event->pos());
    update();
}

void TViewFrameServidores::leaveEvent(QEvent*)
{
    FHot = -1;
    update();
}

void TViewFrameServidores::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        SelecionarServidor();
        break;
    case Qt::Key_Up:
        SetAtual(FAtual - 1);
        MostrarAtual();
        break;
    case Qt::Key_Down:
        SetAtual(FAtual + 1);
        MostrarAtual();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    update();
}

void TViewFrameServidores::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void TViewFrameServidores::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void AddFrame(QScrollArea* AContainer, TViewFrameServidores* AFrame)
{
    RemoveAllControls(AContainer);
    AContainer->setWidget(AFrame);
    AContainer->setWidgetResizable(true);
}

void FocusServidorControl(QScrollArea* AContainer)
{
    if (auto* frame = qobject_cast<TViewFrameServidores*>(AContainer->widget()))
        frame->setFocus();
}

void RemoveAllControls(QScrollArea* AContainer)
{
    delete AContainer->takeWidget();
}
