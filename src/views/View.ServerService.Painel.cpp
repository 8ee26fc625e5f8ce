#include "View.ServerService.Painel.h"

#include "Platform.h"
#include "View.Estilo.h"
#include "View.Etapa.h"
#include "View.LabelClicavel.h"
#include "View.Rotulo.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

QFrame* ServerServicePainel::GetPanelErro(const TerroInstalacao& Erro, const TViewEtapa* View, int Index)
{
    auto* painel = new QFrame;
    painel->setObjectName(QStringLiteral("PanelErro%1").arg(Index));
    painel->setProperty("Tag", Index);
    painel->setFixedHeight(AlturaPainel);
    painel->setFocusPolicy(Qt::StrongFocus);
    Estilo::PintarFundo(painel, Estilo::CorVcl(Estilo::clTile));
    auto* layout = new QHBoxLayout(painel);
    layout->setContentsMargins(5, 3, 3, 5);
    layout->setSpacing(6);

    auto* imagem = new TRotulo(painel);
    imagem->setObjectName(QStringLiteral("ImageErro"));
    imagem->setFixedSize(40, 68);
    imagem->setAlignment(Qt::AlignCenter);
    if (View)
        imagem->setPixmap(View->ImageErro());
    layout->addWidget(imagem, 0, Qt::AlignVCenter);

    auto* textos = new QVBoxLayout;
    textos->setContentsMargins(0, 2, 0, 0);
    textos->setSpacing(1);
    auto* titulo = new TRotulo(Erro.Titulo, painel);
    titulo->setObjectName(QStringLiteral("LabelTitulo"));
    titulo->setFont(Estilo::FonteNegrito(titulo->font()));
    auto* descricao = new TRotulo(Erro.Descricao, painel);
    descricao->setObjectName(QStringLiteral("LabelDescricao"));
    descricao->setWordWrap(true);
    descricao->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descricao->setFixedHeight(2 * descricao->fontMetrics().lineSpacing() + 2);
    textos->addWidget(titulo);
    textos->addWidget(descricao);
    if (!Erro.LinkArtigo.isEmpty()) {
        auto* link = TLabelClicavel::Link(QStringLiteral("Consulte o artigo"), painel);
        link->setObjectName(QStringLiteral("LabelLink"));
        link->setToolTip(Erro.LinkArtigo);
        QObject::connect(link, &TLabelClicavel::Clicked, link, [link] { LabelAbreChamadoClick(link); });
        textos->addWidget(link, 0, Qt::AlignLeft);
    }
    textos->addStretch(1);
    layout->addLayout(textos, 1);
    return painel;
}

void ServerServicePainel::LabelAbreChamadoClick(QObject* Sender)
{
    const auto* label = qobject_cast<const QWidget*>(Sender);
    if (!label)
        return;
    try {
        platform::current().openUrl(label->toolTip());
    } catch (...) {
    }
}
