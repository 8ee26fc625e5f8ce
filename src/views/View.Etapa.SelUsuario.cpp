#include "View.Etapa.SelUsuario.h"

#include "View.CartaoServidor.h"
#include "View.Estilo.h"
#include "View.Principal.h"
#include "View.RadioGroup.h"
#include "View.Rotulo.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TViewEtapaSelTipoUsuario::TViewEtapaSelTipoUsuario(QWidget* AOwner, const TServidor& Servidor)
    : TViewEtapa(AOwner), FServidor(Servidor)
{
    setObjectName(QStringLiteral("ViewEtapaSelTipoUsuario"));
    SetCaption(QStringLiteral("Passo 2 de 6 - Selecione o Tipo de Usuário"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    LabelServidor = new TRotulo(QStringLiteral("Servidor selecionado:"), this);
    LabelServidor->setObjectName(QStringLiteral("LabelServidor"));
    ScrollServidor = CriarScrollServidor(this);
    AdicionarCartaoServidor(ScrollServidor, FServidor, true);

    rgTipoUsuario = new TRadioGroup(QStringLiteral("Selecione o tipo de usuário:"),
                                    {QStringLiteral("Usuário do Vesk Voq"), QStringLiteral("Time Vesk Voq")}, 2, this);
    rgTipoUsuario->setObjectName(QStringLiteral("rgTipoUsuario"));
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(13);
    rgTipoUsuario->setFont(fonte);
    Estilo::FundoBranco(rgTipoUsuario);
    rgTipoUsuario->SetItemIndex(0);

    layout->addWidget(LabelServidor);
    layout->addWidget(ScrollServidor);
    layout->addSpacing(14);
    layout->addWidget(rgTipoUsuario, 1);

    connect(rgTipoUsuario, &TRadioGroup::Click, this, [this] { FTipoUsuario = rgTipoUsuario->ItemIndex(); });
}

TViewEtapaSelTipoUsuario::~TViewEtapaSelTipoUsuario()
{
    RemoverCartoes(ScrollServidor);
}

void TViewEtapaSelTipoUsuario::FormShow()
{
    if (TViewPrincipal* principal = Principal())
        principal->ButtonProximo->setEnabled(true);
    FTipoUsuario = rgTipoUsuario->ItemIndex();
}
