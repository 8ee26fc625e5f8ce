#pragma once
// The card of one server: the server picture, the schema name in bold, the address and kind,
// and the branch line, 500 x 74 pixels. The steps after step 1 show the chosen server as a
// single read-only card at the top of their page; the painter and the texts are public so the
// server list can draw its cards the same way.

#include "Types.Servidores.h"

#include <QPen>
#include <QWidget>

class QPainter;
class QScrollArea;

class TViewCartaoServidor : public QWidget {
    Q_OBJECT
public:
    static constexpr int Largura = 500;
    static constexpr int Altura = 74;

    // ACustomDrawColors: the card's own colours (light blue card with a border in the
    // hot-track colour); otherwise the card blends into the list's plain background.
    TViewCartaoServidor(QWidget* AOwner, const TServidor& AServidor, bool ACustomDrawColors);

    const TServidor& Servidor() const { return FServidor; }
    bool CustomDrawColors() const { return FCustomDrawColors; }
    QColor CorFundo() const;
    QPen Borda() const;

    // The card's three lines.
    static QString Titulo(const TServidor& Servidor);     // the schema, blanks trimmed
    static QString Descricao(const TServidor& Servidor);  // "IP " + address + kind
    static QString Filial(const TServidor& Servidor);     // id - name - CNPJ: 12.345.678/0001-90
    static QString FormatarCNPJ(const QString& CNPJ);

    static void PintarCartao(QPainter& Painter, const QRect& Area, const TServidor& Servidor,
                             const QColor& Fundo, const QPen& Borda, const QFont& Fonte);

    QSize sizeHint() const override { return {Largura, Altura}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TServidor FServidor;
    bool FCustomDrawColors;
};

// The borderless scroll box, one card high, in which a step shows the chosen server.
QScrollArea* CriarScrollServidor(QWidget* AOwner);
// Puts a single read-only card for the server into the scroll box, filling it.
TViewCartaoServidor* AdicionarCartaoServidor(QScrollArea* AScroll, const TServidor& AServidor,
                                             bool ACustomDrawColors);
// Removes and destroys whatever the scroll box shows.
void RemoverCartoes(QScrollArea* AScroll);
