#pragma once
// The server list: the servers of a search as a vertical list of cards, one per server, in
// the order given. The user selects a card with the mouse or the keyboard (arrows move the
// current card; Enter, Space and clicks select it again) and the owner's handler hears of
// every selection. The first server is selected as soon as the list is built. A search that
// goes on hands the list a longer one in place (SetServidores), and the selection stays on
// its server.
//
// Card colours: hot and selected 152,190,254; hot 230,230,230; selected with the focus
// 198,225,255; selected 234,244,255; otherwise 242,242,242; the current card while the left
// button is held 192,192,192. The current card has a border: dotted in 192,192,192 while the
// list has the focus and nothing is selected, else solid, in the hot-track colour once a
// server is selected.

#include "Types.Servidores.h"

#include <QList>
#include <QPen>
#include <QWidget>

class QScrollArea;

class TViewFrameServidores : public QWidget {
    Q_OBJECT
public:
    TViewFrameServidores(QWidget* AOwner, const QList<TServidor>& AServidores, bool ACustomDrawColors,
                         TNotifyServidorSelecionado ANotifyServidorSelecionado);

    int ServidorIndex() const { return FServidorIndex; }
    int Atual() const { return FAtual; }
    const QList<TServidor>& Servidores() const { return FServidores; }

    // What a card looks like now (index in the list).
    QColor CorCartao(int Index) const;
    QPen BordaCartao(int Index) const;
    QRect GetPanelBounds(int Index) const;

    void SelecionarServidor();
    void SetAtual(int Index);
    // The list replaced by another in display order, as servers are found: the selected
    // server stays selected and the current card stays on its server, wherever they now
    // stand, and the owner hears of nothing. A list without the selected server (or a list
    // that had none) selects its first server as at creation.
    void SetServidores(const QList<TServidor>& AServidores);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int CartaoEm(const QPoint& Ponto) const;
    void MostrarAtual();

    QList<TServidor> FServidores;
    bool FCustomDrawColors;
    TNotifyServidorSelecionado FNotifyServidorSelecionado;
    int FServidorIndex = -1;
    int FAtual = -1;
    bool FMouseDown = false;
    int FHot = -1;
};

// The step's scrolling container: places a frame in it, gives its list the focus, empties it.
void AddFrame(QScrollArea* AContainer, TViewFrameServidores* AFrame);
void FocusServidorControl(QScrollArea* AContainer);
void RemoveAllControls(QScrollArea* AContainer);
