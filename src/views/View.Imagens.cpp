#include "View.Imagens.h"

#include "View.Imagens.Desenho.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

using namespace ImagensDesenho;

namespace {

QImage DesenharLogo()
{
    return Desenhar(QSize(150, 40), [](QPainter& p) {
        QLinearGradient fundo(0, 0, 36, 36);
        fundo.setColorAt(0, QColor(0x8E, 0x3F, 0xC4));
        fundo.setColorAt(1, QColor(0x52, 0x1B, 0x82));
        p.setPen(Qt::NoPen);
        p.setBrush(fundo);
        p.drawRoundedRect(QRectF(2, 2, 36, 36), 9, 9);
        // A "V" that is also a tick: the terminal is ready.
        QPen pen(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        QPainterPath v;
        v.moveTo(10, 15);
        v.lineTo(19, 29);
        v.lineTo(30, 10);
        p.drawPath(v);
        p.setPen(QColor(0x52, 0x1B, 0x82));
        QFont font = FonteDesenho(17, true);
        p.setFont(font);
        p.drawText(QRectF(45, 1, 105, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vesk VOQ"));
        p.setPen(QColor(0x77, 0x77, 0x77));
        p.setFont(FonteDesenho(9, false));
        p.drawText(QRectF(46, 23, 104, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Terminais"));
    });
}

QImage DesenharServidor()
{
    return Desenhar(QSize(60, 60), [](QPainter& p) {
        QLinearGradient corpo(14, 0, 46, 0);
        corpo.setColorAt(0, QColor(0x4B, 0x55, 0x63));
        corpo.setColorAt(1, QColor(0x2F, 0x36, 0x40));
        p.setPen(QPen(QColor(0x22, 0x27, 0x2E), 1));
        p.setBrush(corpo);
        p.drawRoundedRect(QRectF(13.5, 3.5, 33, 53), 4, 4);
        for (int i = 0; i < 3; ++i) {
            const qreal y = 9 + i * 12;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x63, 0x6E, 0x7D));
            p.drawRoundedRect(QRectF(18, y, 24, 8), 2, 2);
            p.setBrush(QColor(0x2A, 0x30, 0x38));
            for (int s = 0; s < 3; ++s)
                p.drawRect(QRectF(20 + s * 4, y + 3, 2.5, 2));
            p.setBrush(i == 0 ? QColor(0x3D, 0xDC, 0x84) : QColor(0x5A, 0xB4, 0xFF));
            p.drawEllipse(QPointF(38.5, y + 4), 1.8, 1.8);
        }
        // The database it holds.
        p.setBrush(QColor(0x67, 0x24, 0x98));
        p.setPen(QPen(Qt::white, 1.2));
        const QRectF cilindro(21, 44, 18, 9);
        p.drawRoundedRect(cilindro, 3, 3);
        p.drawLine(QPointF(21, 48.5), QPointF(39, 48.5));
    });
}

QImage DesenharErro()
{
    return Desenhar(QSize(32, 32), [](QPainter& p) {
        QRadialGradient fundo(QPointF(12, 10), 20);
        fundo.setColorAt(0, QColor(0xF2, 0x5C, 0x54));
        fundo.setColorAt(1, QColor(0xC6, 0x28, 0x28));
        p.setPen(QPen(QColor(0xA3, 0x1B, 0x1B), 1));
        p.setBrush(fundo);
        p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
        p.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
        p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
    });
}

QImage DesenharTileAutomatico()
{
    return Desenhar(QSize(64, 64), [](QPainter& p) {
        // Network nodes being searched.
        const QColor linha(0x9A, 0xA5, 0xB1);
        p.setPen(QPen(linha, 2));
        const QPointF nos[] = {{10, 14}, {30, 8}, {12, 40}, {50, 30}};
        p.drawLine(nos[0], nos[1]);
        p.drawLine(nos[0], nos[2]);
        p.drawLine(nos[1], nos[3]);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x5A, 0x6B, 0x7D));
        for (const QPointF& no : nos)
            p.drawEllipse(no, 4.5, 4.5);
        // The magnifying glass.
        p.setBrush(QColor(255, 255, 255, 200));
        p.setPen(QPen(QColor(0x67, 0x24, 0x98), 5));
        p.drawEllipse(QPointF(30, 32), 13, 13);
        p.setPen(QPen(QColor(0x67, 0x24, 0x98), 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(40, 42), QPointF(55, 57));
        p.setPen(QPen(QColor(0x3D, 0xB8, 0x6E), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(24, 32);
        tick.lineTo(29, 37);
        tick.lineTo(37, 27);
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    });
}

QImage DesenharTileAvancado()
{
    return Desenhar(QSize(64, 64), [](QPainter& p) {
        // A form being filled in by hand.
        p.setPen(QPen(QColor(0x9A, 0xA5, 0xB1), 1.5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(8, 6, 40, 52), 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x67, 0x24, 0x98));
        p.drawRoundedRect(QRectF(8, 6, 40, 9), 3, 3);
        p.setBrush(QColor(0xD5, 0xDA, 0xE0));
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(QRectF(14, 21 + i * 8, i % 2 ? 20 : 28, 4), 2, 2);
        // The pencil.
        p.save();
        p.translate(46, 40);
        p.rotate(45);
        p.setBrush(QColor(0xF2, 0xB1, 0x3C));
        p.setPen(QPen(QColor(0xB3, 0x7A, 0x17), 1));
        p.drawRect(QRectF(-4, -20, 8, 26));
        p.setBrush(QColor(0xF7, 0xD9, 0xA8));
        QPolygonF ponta;
        ponta << QPointF(-4, 6) << QPointF(4, 6) << QPointF(0, 14);
        p.drawPolygon(ponta);
        p.setBrush(QColor(0xE5, 0x6B, 0x8A));
        p.drawRect(QRectF(-4, -24, 8, 4));
        p.restore();
    });
}

QImage DesenharCabo()
{
    return Desenhar(QSize(96, 96), [](QPainter& p) {
        const QColor cabo(0x47, 0x55, 0x69);
        p.setPen(QPen(cabo, 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 70), QPointF(26, 56));
        p.drawLine(QPointF(92, 26), QPointF(70, 40));
        // Plug on the left.
        p.save();
        p.translate(34, 51);
        p.rotate(-33);
        p.setPen(QPen(QColor(0x2E, 0x38, 0x47), 1.2));
        p.setBrush(QColor(0x9E, 0xB3, 0xC8));
        p.drawRoundedRect(QRectF(-12, -8, 20, 16), 3, 3);
        p.setBrush(QColor(0xD9, 0xC0, 0x5A));
        p.drawRect(QRectF(8, -5, 6, 10));
        p.restore();
        // Socket end on the right.
        p.save();
        p.translate(63, 45);
        p.rotate(-33);
        p.setPen(QPen(QColor(0x2E, 0x38, 0x47), 1.2));
        p.setBrush(QColor(0x9E, 0xB3, 0xC8));
        p.drawRoundedRect(QRectF(-8, -8, 20, 16), 3, 3);
        p.setBrush(QColor(0x2E, 0x38, 0x47));
        p.drawRect(QRectF(-8, -4, 5, 8));
        p.restore();
        // The break.
        p.setPen(QPen(QColor(0xE0, 0x3E, 0x3E), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(46, 30), QPointF(50, 38));
        p.drawLine(QPointF(56, 26), QPointF(54, 36));
        p.drawLine(QPointF(44, 60), QPointF(48, 54));
        p.drawLine(QPointF(54, 66), QPointF(53, 57));
    });
}

QIcon DesenharSeta(bool direita)
{
    const QImage seta = Desenhar(QSize(16, 16), [direita](QPainter& p) {
        p.setPen(QPen(QColor(0x44, 0x44, 0x44), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath path;
        if (direita) {
            path.moveTo(3, 8);
            path.lineTo(12, 8);
            path.moveTo(8, 4);
            path.lineTo(12, 8);
            path.lineTo(8, 12);
        } else {
            path.moveTo(13, 8);
            path.lineTo(4, 8);
            path.moveTo(8, 4);
            path.lineTo(4, 8);
            path.lineTo(8, 12);
        }
        p.drawPath(path);
    });
    return QIcon(QPixmap::fromImage(seta));
}

QIcon DesenharControle(bool pausa, bool destacado)
{
    const QImage icone = Desenhar(QSize(20, 20), [pausa, destacado](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(destacado ? QColor(255, 255, 255, 110) : QColor(255, 255, 255, 55));
        p.drawEllipse(QRectF(0.5, 0.5, 19, 19));
        p.setBrush(destacado ? QColor(Qt::white) : QColor(0xE8, 0xE0, 0xF5));
        if (pausa) {
            p.drawRoundedRect(QRectF(6, 5.5, 3, 9), 1, 1);
            p.drawRoundedRect(QRectF(11, 5.5, 3, 9), 1, 1);
        } else {
            QPolygonF triangulo;
            triangulo << QPointF(7.5, 5) << QPointF(15, 10) << QPointF(7.5, 15);
            p.drawPolygon(triangulo);
        }
    });
    return QIcon(QPixmap::fromImage(icone));
}

}  // namespace

QPixmap TImagens::Logo()
{
    static const QImage imagem = DesenharLogo();
    return QPixmap::fromImage(imagem);
}

QPixmap TImagens::Servidor()
{
    static const QImage imagem = DesenharServidor();
    return QPixmap::fromImage(imagem);
}

QPixmap TImagens::Erro()
{
    static const QImage imagem = DesenharErro();
    return QPixmap::fromImage(imagem);
}

QPixmap TImagens::TileAutomatico()
{
    static const QImage imagem = DesenharTileAutomatico();
    return QPixmap::fromImage(imagem);
}

QPixmap TImagens::TileAvancado()
{
    static const QImage imagem = DesenharTileAvancado();
    return QPixmap::fromImage(imagem);
}

QPixmap TImagens::Cabo()
{
    static const QImage imagem = DesenharCabo();
    return QPixmap::fromImage(imagem);
}

QIcon TImagens::SetaEsquerda()
{
    return DesenharSeta(false);
}

QIcon TImagens::SetaDireita()
{
    return DesenharSeta(true);
}

QIcon TImagens::Pausa(bool destacado)
{
    return DesenharControle(true, destacado);
}

QIcon TImagens::Play(bool destacado)
{
    return DesenharControle(false, destacado);
}

QIcon TImagens::IconeAplicativo()
{
    QIcon icone;
    icone.addPixmap(Logo().copy(0, 0, 40, 40));
    return icone;
}
