// The help picture beside "Não sabe como localizar o IP do servidor?": a question in a speech
// bubble, in the colours of the server pictures.
#include "View.Imagens.Desenho.h"
#include "View.Imagens.h"

#include <QLinearGradient>
#include <QPainterPath>

using namespace ImagensDesenho;

namespace {

QImage DesenharAjuda()
{
    return Desenhar(QSize(32, 32), [](QPainter& p) {
        QLinearGradient fundo(0, 2, 0, 28);
        fundo.setColorAt(0, QColor(0x5A, 0xB4, 0xFF));
        fundo.setColorAt(1, QColor(0x1F, 0x74, 0xD1));
        QPainterPath balao;
        balao.addRoundedRect(QRectF(1.5, 1.5, 29, 23), 7, 7);
        QPainterPath ponta;
        ponta.moveTo(8, 23);
        ponta.lineTo(7, 30.5);
        ponta.lineTo(15, 23);
        ponta.closeSubpath();
        p.setPen(QPen(QColor(0x17, 0x5C, 0xA8), 1));
        p.setBrush(fundo);
        p.drawPath(balao.united(ponta));
        p.setPen(Qt::white);
        p.setFont(FonteDesenho(18, true));
        p.drawText(QRectF(1.5, 1.5, 29, 23), Qt::AlignCenter, QStringLiteral("?"));
    });
}

}  // namespace

QPixmap TImagens::Ajuda()
{
    static const QImage imagem = DesenharAjuda();
    return QPixmap::fromImage(imagem);
}
