// The two promotional pictures of the slideshow, 540 x 180 each.
#include "View.Imagens.Desenho.h"
#include "View.Imagens.h"

#include <QLinearGradient>
#include <QPainterPath>

using namespace ImagensDesenho;

namespace {

constexpr QSize kTamanho(540, 180);

void DesenharFundo(QPainter& p, const QColor& de, const QColor& para)
{
    QLinearGradient fundo(0, 0, kTamanho.width(), kTamanho.height());
    fundo.setColorAt(0, de);
    fundo.setColorAt(1, para);
    p.fillRect(QRect(QPoint(0, 0), kTamanho), fundo);
    // Soft circles give the flat gradient some depth.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 18));
    p.drawEllipse(QPointF(470, -20), 140, 140);
    p.drawEllipse(QPointF(330, 210), 90, 90);
    p.setBrush(QColor(255, 255, 255, 10));
    p.drawEllipse(QPointF(40, 170), 70, 70);
}

void DesenharTextos(QPainter& p, const QString& etiqueta, const QString& titulo, const QStringList& linhas)
{
    QFont pequena = FonteDesenho(11, true);
    pequena.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(pequena);
    p.setPen(QColor(255, 255, 255, 190));
    p.drawText(QRectF(30, 28, 280, 16), Qt::AlignLeft | Qt::AlignVCenter, etiqueta);
    p.setFont(FonteDesenho(23, true));
    p.setPen(Qt::white);
    p.drawText(QRectF(28, 48, 310, 40), Qt::AlignLeft | Qt::AlignVCenter, titulo);
    p.setFont(FonteDesenho(13, false));
    p.setPen(QColor(255, 255, 255, 225));
    qreal y = 96;
    for (const QString& linha : linhas) {
        p.drawText(QRectF(30, y, 300, 20), Qt::AlignLeft | Qt::AlignVCenter, linha);
        y += 20;
    }
}

void DesenharTerminal(QPainter& p)
{
    // Monitor of a sales counter with the day's chart on it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(QRectF(362, 40, 140, 96), 10, 10);
    p.setBrush(QColor(0xF7, 0xF4, 0xFB));
    p.drawRoundedRect(QRectF(358, 34, 140, 96), 10, 10);
    p.setBrush(QColor(0x2B, 0x15, 0x45));
    p.drawRoundedRect(QRectF(366, 42, 124, 76), 5, 5);
    const qreal alturas[] = {18, 30, 24, 42, 36, 54};
    for (int i = 0; i < 6; ++i) {
        p.setBrush(i == 5 ? QColor(0x3D, 0xDC, 0x84) : QColor(0xB8, 0x8C, 0xE8));
        p.drawRoundedRect(QRectF(376 + i * 18, 110 - alturas[i], 11, alturas[i]), 2, 2);
    }
    p.setBrush(QColor(0xF7, 0xF4, 0xFB));
    p.drawRect(QRectF(420, 130, 16, 14));
    p.drawRoundedRect(QRectF(398, 143, 60, 7), 3, 3);
    // A receipt coming out beside it.
    QPainterPath recibo;
    recibo.moveTo(338, 82);
    recibo.lineTo(374, 82);
    recibo.lineTo(374, 154);
    for (int i = 0; i < 4; ++i) {
        recibo.lineTo(369.5 - i * 9, 158);
        recibo.lineTo(365 - i * 9, 154);
    }
    recibo.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(recibo);
    p.setBrush(QColor(0xC9, 0xB8, 0xDF));
    for (int i = 0; i < 5; ++i)
        p.drawRoundedRect(QRectF(344, 92 + i * 11, i == 4 ? 14 : 24, 4), 2, 2);
}

void DesenharVideo(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawRoundedRect(QRectF(374, 44, 136, 88), 12, 12);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(370, 38, 136, 88), 12, 12);
    p.setBrush(QColor(0xE5, 0x3E, 0x3E));
    p.drawEllipse(QPointF(438, 82), 24, 24);
    p.setBrush(Qt::white);
    QPolygonF play;
    play << QPointF(431, 70) << QPointF(451, 82) << QPointF(431, 94);
    p.drawPolygon(play);
    // Speech bubbles: the tips the videos bring.
    p.setBrush(QColor(0xFF, 0xD1, 0x66));
    p.drawRoundedRect(QRectF(318, 28, 58, 30), 10, 10);
    QPolygonF cauda;
    cauda << QPointF(352, 56) << QPointF(366, 68) << QPointF(360, 54);
    p.drawPolygon(cauda);
    p.setBrush(QColor(0x8A, 0x5A, 0x00));
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(334 + i * 13, 43), 3, 3);
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawRoundedRect(QRectF(452, 128, 64, 26), 9, 9);
    p.setBrush(QColor(0x0F, 0x6E, 0x7A));
    p.drawRoundedRect(QRectF(462, 138, 44, 5), 2, 2);
}

QImage DesenharPropaganda1()
{
    return Desenhar(kTamanho, [](QPainter& p) {
        DesenharFundo(p, QColor(0x3E, 0x12, 0x6B), QColor(0x9B, 0x3F, 0xC9));
        DesenharTextos(p, QStringLiteral("VESK FARMA VOQ"), QStringLiteral("Venda mais no balcão"),
                       {QStringLiteral("Balcão, caixa e retaguarda no mesmo"),
                        QStringLiteral("sistema, ligados ao servidor da loja.")});
        DesenharTerminal(p);
    });
}

QImage DesenharPropaganda2()
{
    return Desenhar(kTamanho, [](QPainter& p) {
        DesenharFundo(p, QColor(0x0B, 0x4F, 0x63), QColor(0x1F, 0xA3, 0x8A));
        DesenharTextos(p, QStringLiteral("#DICAVESK"), QStringLiteral("Dicas toda semana"),
                       {QStringLiteral("Atalhos e recursos do sistema em"),
                        QStringLiteral("vídeos curtos da nossa playlist.")});
        DesenharVideo(p);
    });
}

}  // namespace

QPixmap TImagens::Propaganda1()
{
    static const QImage imagem = DesenharPropaganda1();
    return QPixmap::fromImage(imagem);
}

QPixmap TImagens::Propaganda2()
{
    static const QImage imagem = DesenharPropaganda2();
    return QPixmap::fromImage(imagem);
}
