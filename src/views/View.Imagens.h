#pragma once
// The wizard's pictures. They are drawn here, at first use, and kept for the life of the
// process, so the program carries no image files and every picture is its own.

#include <QIcon>
#include <QPixmap>

class TImagens {
public:
    static QPixmap Logo();           // product logo of the footer, 150 x 40
    static QPixmap Servidor();       // server picture of a server card, 60 x 60
    static QPixmap Erro();           // red failure mark, 32 x 32
    static QPixmap TileAutomatico(); // picture of the automatic-mode tile, 64 x 64
    static QPixmap TileAvancado();   // picture of the advanced-mode tile, 64 x 64
    static QPixmap Cabo();           // disconnected network cable, 96 x 96
    static QPixmap Ajuda();          // help beside the manual server step's link, 32 x 32
    static QPixmap Propaganda1();    // promotional pictures of the slideshow, 540 x 180
    static QPixmap Propaganda2();
    static QIcon SetaEsquerda();
    static QIcon SetaDireita();
    static QIcon Pausa(bool destacado);  // slideshow button, normal or under the pointer
    static QIcon Play(bool destacado);
    static QIcon IconeAplicativo();
};
