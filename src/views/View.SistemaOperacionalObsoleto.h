#pragma once
// The refusal shown on a Windows version older than Windows 7: the message, a link to the
// article on obsolete systems and a button that ends the dialog with the result Cancel.

#include <QDialog>

class QLabel;
class QPushButton;
class TLabelClicavel;

class TViewSistemaOperacionalObsoleto : public QDialog {
    Q_OBJECT
public:
    TViewSistemaOperacionalObsoleto(QWidget* AOwner, const QString& AMensagem);

    // Shows the dialog modally; true only when it closed with the result OK.
    static bool Show(QWidget* AOwner, const QString& AMensagem);
    // Makes it the refusal dialog of the Windows version check.
    static void Instalar();

    void LabelCliqueAquiClick();

    QLabel* ImageIcone = nullptr;
    QLabel* LabelMensagem = nullptr;
    TLabelClicavel* LabelCliqueAqui = nullptr;
    QPushButton* ButtonOk = nullptr;
};
