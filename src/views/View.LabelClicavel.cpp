#include "View.LabelClicavel.h"

#include "View.Estilo.h"

#include <QMouseEvent>

TLabelClicavel::TLabelClicavel(const QString& texto, QWidget* parent) : TRotulo(texto, parent)
{
    setCursor(Qt::PointingHandCursor);
}

TLabelClicavel* TLabelClicavel::Link(const QString& texto, QWidget* parent, bool negrito)
{
    auto* label = new TLabelClicavel(texto, parent);
    QFont font = label->font();
    font.setUnderline(true);
    font.setBold(negrito);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Estilo::CorLink());
    label->setPalette(palette);
    return label;
}

void TLabelClicavel::Click()
{
    Q_EMIT Clicked();
}

void TLabelClicavel::mousePressEvent(QMouseEvent* event)
{
    FPressionado = event->button() == Qt::LeftButton;
    event->accept();
}

void TLabelClicavel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool clicou = FPressionado && event->button() == Qt::LeftButton && rect().contains(event->pos());
    FPressionado = false;
    event->accept();
    if (clicou)
        Q_EMIT Clicked();
}
