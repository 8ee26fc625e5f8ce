#include "View.Estilo.h"

#include <QApplication>
#include <QPalette>
#include <QProgressBar>
#include <QWidget>

namespace Estilo {

QColor CorVcl(std::uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

std::uint32_t ParaVcl(const QColor& cor)
{
    return static_cast<std::uint32_t>(cor.red()) | (static_cast<std::uint32_t>(cor.green()) << 8) |
           (static_cast<std::uint32_t>(cor.blue()) << 16);
}

QColor CorLink()
{
    return QApplication::palette().color(QPalette::Link);
}

void PintarFundo(QWidget* widget, const QColor& cor)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, cor);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void FundoBranco(QWidget* widget)
{
    PintarFundo(widget, CorVcl(clBranco));
}

QFont FonteNegrito(const QFont& base)
{
    QFont font = base;
    font.setBold(true);
    return font;
}

QFont FonteTamanho(const QFont& base, int pixels, bool negrito)
{
    QFont font = base;
    font.setPixelSize(pixels);
    font.setBold(negrito);
    return font;
}

QProgressBar* BarraEspera(QWidget* pai)
{
    auto* barra = new QProgressBar(pai);
    barra->setObjectName(QStringLiteral("Progress"));
    barra->setRange(0, 0);
    barra->setTextVisible(false);
    barra->setFixedHeight(12);
    return barra;
}

}  // namespace Estilo
