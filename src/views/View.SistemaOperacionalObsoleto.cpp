#include "View.SistemaOperacionalObsoleto.h"

#include "Helper.SistemaOperacionalObsoleto.h"
#include "Platform.h"
#include "View.Enderecos.h"
#include "View.Estilo.h"
#include "View.LabelClicavel.h"
#include "View.Rotulo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TViewSistemaOperacionalObsoleto::TViewSistemaOperacionalObsoleto(QWidget* AOwner, const QString& AMensagem)
    : QDialog(AOwner)
{
    setObjectName(QStringLiteral("ViewSistemaOperacionalObsoleto"));
    setWindowTitle(QStringLiteral("Aviso"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    Estilo::FundoBranco(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* corpo = new QHBoxLayout;
    corpo->setContentsMargins(22, 22, 22, 22);
    corpo->setSpacing(16);
    ImageIcone = new TRotulo(this);
    ImageIcone->setObjectName(QStringLiteral("ImageIcone"));
    ImageIcone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    ImageIcone->setAlignment(Qt::AlignTop);
    LabelMensagem = new TRotulo(AMensagem, this);
    LabelMensagem->setObjectName(QStringLiteral("LabelMensagem"));
    LabelMensagem->setWordWrap(true);
    LabelMensagem->setFixedWidth(360);
    corpo->addWidget(ImageIcone, 0, Qt::AlignTop);
    corpo->addWidget(LabelMensagem, 1);

    auto* faixa = new QWidget(this);
    faixa->setObjectName(QStringLiteral("PanelRodape"));
    Estilo::PintarFundo(faixa, Estilo::CorVcl(0xF0F0F0));
    auto* rodape = new QHBoxLayout(faixa);
    rodape->setContentsMargins(22, 12, 16, 12);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(1);
    auto* pergunta = new TRotulo(QStringLiteral("Porque estou vendo essa mensagem?"), faixa);
    pergunta->setFont(Estilo::FonteNegrito(pergunta->font()));
    auto* linha1 = new QHBoxLayout;
    linha1->setSpacing(0);
    LabelCliqueAqui = TLabelClicavel::Link(QStringLiteral("Clique aqui"), faixa);
    LabelCliqueAqui->setObjectName(QStringLiteral("LabelCliqueAqui"));
    linha1->addWidget(LabelCliqueAqui);
    linha1->addWidget(new TRotulo(QStringLiteral(", e leia o artigo sobre o uso de sistemas"), faixa));
    linha1->addStretch(1);
    textos->addWidget(pergunta);
    textos->addLayout(linha1);
    textos->addWidget(new TRotulo(QStringLiteral("operacionais obsoletos."), faixa));
    ButtonOk = new QPushButton(QStringLiteral("Ok"), faixa);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setMinimumSize(88, 30);
    ButtonOk->setDefault(true);
    rodape->addLayout(textos, 1);
    rodape->addWidget(ButtonOk, 0, Qt::AlignBottom);

    layout->addLayout(corpo);
    layout->addWidget(faixa);
    setFixedSize(sizeHint());

    connect(LabelCliqueAqui, &TLabelClicavel::Clicked, this, [this] { LabelCliqueAquiClick(); });
    // Its only button ends the dialog as Cancel, like the title-bar button does.
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::reject);
}

void TViewSistemaOperacionalObsoleto::LabelCliqueAquiClick()
{
    try {
        platform::current().openUrl(TEnderecosAjuda::SistemaOperacionalObsoleto());
    } catch (...) {
    }
}

bool TViewSistemaOperacionalObsoleto::Show(QWidget* AOwner, const QString& AMensagem)
{
    TViewSistemaOperacionalObsoleto dialogo(AOwner, AMensagem);
    return dialogo.exec() == QDialog::Accepted;
}

void TViewSistemaOperacionalObsoleto::Instalar()
{
    TSistemaOperacionalObsoletoHelper::SetExibirHook(
        [](const QString& mensagem) { return Show(nullptr, mensagem); });
}
