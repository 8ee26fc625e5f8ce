#include "View.Etapa.Pendente.h"

#include <QLabel>
#include <QVBoxLayout>

TViewEtapaPendente::TViewEtapaPendente(QWidget* AOwner, const QString& ACaption) : TViewEtapaServidores(AOwner)
{
    SetCaption(ACaption);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Esta etapa não está disponível nesta versão do assistente."), this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
}
