#pragma once
// A flat panel with its own background and a one-pixel border line, as the wizard draws its
// tiles and information boxes. Colours change at run time (pointer feedback, marking).

#include <QFrame>

class TPainelTile : public QFrame {
    Q_OBJECT
public:
    explicit TPainelTile(QWidget* parent = nullptr);

    QColor CorFundo() const { return FCorFundo; }
    QColor CorBorda() const { return FCorBorda; }
    void SetCorFundo(const QColor& cor);
    void SetCorBorda(const QColor& cor);

Q_SIGNALS:
    // The panel received, or lost, the keyboard focus by the user's own move (Tab, Shift+Tab, a
    // click, a shortcut); switching windows, popups and the program's own moves do not count.
    void Entrou();
    void Saiu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QColor FCorFundo;
    QColor FCorBorda;
};
