#include "View.IndicadorOcupado.h"

#include <QPainter>
#include <QTimer>

#include <cmath>
#include <numbers>

namespace {
constexpr int kPontos = 8;
}

TIndicadorOcupado::TIndicadorOcupado(QWidget* parent) : QWidget(parent), FTimer(new QTimer(this)), FCor(0x67, 0x24, 0x98)
{
    FTimer->setInterval(90);
    connect(FTimer, &QTimer::timeout, this, [this] {
        FPasso = (FPasso + 1) % kPontos;
        update();
    });
}

void TIndicadorOcupado::Iniciar()
{
    FTimer->start();
}

void TIndicadorOcupado::Parar()
{
    FTimer->stop();
}

bool TIndicadorOcupado::Ativo() const
{
    return FTimer->isActive();
}

void TIndicadorOcupado::SetCor(const QColor& cor)
{
    FCor = cor;
    update();
}

void TIndicadorOcupado::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centro = QRectF(rect()).center();
    const qreal raio = qMin(width(), height()) / 2.0 - 6;
    for (int i = 0; i < kPontos; ++i) {
        // The leading dot is the darkest; the trail fades behind it.
        const int atraso = (FPasso - i + kPontos) % kPontos;
        QColor cor = FCor;
        cor.setAlphaF(1.0 - atraso * 0.11);
        painter.setBrush(cor);
        const qreal angulo = 2 * std::numbers::pi * i / kPontos - std::numbers::pi / 2;
        painter.drawEllipse(centro + QPointF(std::cos(angulo), std::sin(angulo)) * raio, 4.0 - atraso * 0.3,
                            4.0 - atraso * 0.3);
    }
}
