#pragma once
// A label that can be clicked, and the link style the wizard gives its link labels
// (hyperlink colour, underlined, hand cursor). A click is a press and a release of the left
// button over the label, as on a push button.

#include "View.Rotulo.h"

class TLabelClicavel : public TRotulo {
    Q_OBJECT
public:
    explicit TLabelClicavel(const QString& texto = {}, QWidget* parent = nullptr);

    // A link-styled label; its hint (tool tip) may carry the address it opens.
    static TLabelClicavel* Link(const QString& texto, QWidget* parent, bool negrito = false);

    // Clicks it as the user would (keyboard shortcuts and tests).
    void Click();

Q_SIGNALS:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FPressionado = false;
};
