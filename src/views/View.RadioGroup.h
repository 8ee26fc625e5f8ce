#pragma once
// A captioned group of mutually exclusive options laid out in columns; the choice is the
// index of the checked option (-1 for none).

#include <QGroupBox>
#include <QList>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& Caption, const QStringList& Items, int Columns, QWidget* parent = nullptr);

    int ItemIndex() const;
    void SetItemIndex(int Index);
    QRadioButton* Item(int Index) const { return FItens.value(Index); }
    int Count() const { return static_cast<int>(FItens.size()); }

Q_SIGNALS:
    // The user clicked an option.
    void Click();

private:
    QButtonGroup* FGrupo;
    QList<QRadioButton*> FItens;
};
