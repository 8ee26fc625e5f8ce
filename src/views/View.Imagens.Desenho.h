#pragma once
// What the picture painters share: a transparent canvas with smooth edges, and fonts sized in
// pixels so the pictures look the same whatever the screen.

#include <QFont>
#include <QImage>
#include <QPainter>

#include <functional>

namespace ImagensDesenho {

// Images rather than pixmaps: they outlive the application object safely as statics.
inline QImage Desenhar(QSize tamanho, const std::function<void(QPainter&)>& pintar,
                       const QColor& fundo = Qt::transparent)
{
    QImage imagem(tamanho, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(fundo);
    QPainter painter(&imagem);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    pintar(painter);
    return imagem;
}

inline QFont FonteDesenho(int pixels, bool negrito)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(negrito);
    return font;
}

}  // namespace ImagensDesenho
