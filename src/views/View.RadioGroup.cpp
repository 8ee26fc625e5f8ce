#include "View.RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString& Caption, const QStringList& Items, int Columns, QWidget* parent)
    : QGroupBox(Caption, parent), FGrupo(new QButtonGroup(this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 20, 16, 16);
    const int colunas = qMax(1, Columns);
    const int linhas = (static_cast<int>(Items.size()) + colunas - 1) / colunas;
    for (int i = 0; i < Items.size(); ++i) {
        auto* botao = new QRadioButton(Items.at(i), this);
        FGrupo->addButton(botao, i);
        FItens.append(botao);
        // Filled column by column, as a radio group does.
        layout->addWidget(botao, i % linhas, i / linhas, Qt::AlignLeft | Qt::AlignTop);
    }
    layout->setRowStretch(linhas, 1);
    connect(FGrupo, &QButtonGroup::idClicked, this, [this](int) { Q_EMIT Click(); });
}

int TRadioGroup::ItemIndex() const
{
    return FGrupo->checkedId();
}

void TRadioGroup::SetItemIndex(int Index)
{
    if (QRadioButton* botao = Item(Index)) {
        botao->setChecked(true);
        return;
    }
    if (QAbstractButton* marcado = FGrupo->checkedButton()) {
        FGrupo->setExclusive(false);
        marcado->setChecked(false);
        FGrupo->setExclusive(true);
    }
}
