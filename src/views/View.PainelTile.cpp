#include "View.PainelTile.h"

#include "View.Estilo.h"

#include <QFocusEvent>
#include <QPainter>

TPainelTile::TPainelTile(QWidget* parent)
    : QFrame(parent), FCorFundo(Estilo::CorVcl(Estilo::clTile)), FCorBorda(Estilo::CorVcl(Estilo::clTileBorda))
{
}

void TPainelTile::SetCorFundo(const QColor& cor)
{
    if (FCorFundo == cor)
        return;
    FCorFundo = cor;
    update();
}

void TPainelTile::SetCorBorda(const QColor& cor)
{
    if (FCorBorda == cor)
        return;
    FCorBorda = cor;
    update();
}

void TPainelTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), FCorFundo);
    painter.setPen(FCorBorda);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

namespace {

// The focus moves the user makes: the window switching away and back, a popup, or the
// program moving the focus are none of them.
bool MovimentoDoUsuario(const QFocusEvent* event)
{
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}

}  // namespace

void TPainelTile::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    if (MovimentoDoUsuario(event))
        Q_EMIT Entrou();
}

void TPainelTile::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    if (MovimentoDoUsuario(event))
        Q_EMIT Saiu();
}
