#include "View.Etapa.Feedback.h"

#include "Helper.Conclusao.h"
#include "Helper.Constantes.h"
#include "Platform.h"
#include "View.CartaoServidor.h"
#include "View.Estilo.h"
#include "View.LabelClicavel.h"
#include "View.PainelTile.h"
#include "View.Principal.h"
#include "View.Rotulo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using Types::Instalador::TTipoTerminal;

TViewEtapaConclusao::TViewEtapaConclusao(QWidget* AOwner, const TServidor& Servidor, const TUsuario& Usuario,
                                         const TErrosInstalacao& Erros, TAtalhos Atalhos)
    : TViewEtapa(AOwner), FServidor(Servidor), FUsuario(Usuario), FErros(Erros), FAtalhos(Atalhos)
{
    setObjectName(QStringLiteral("ViewEtapaConclusao"));
    SetCaption(QStringLiteral("Passo 6 de 6 - Conclusão"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PanelFalha = CriarPanelFalha();
    PanelSucesso = CriarPanelSucesso();
    PanelInformacoes = CriarPanelInformacoes();
    layout->addWidget(PanelFalha);
    layout->addWidget(PanelSucesso);
    layout->addSpacing(18);
    layout->addWidget(PanelInformacoes);
    layout->addStretch(1);

    AdicionarCartaoServidor(ScrollServidor, FServidor, false);
    const bool caixa = FAtalhos.Contains(TTipoTerminal::ttCaixa);
    PanelCaixa->setVisible(caixa);
    LabelSucesso->setVisible(!caixa);
    LabelUsuarioResponsavel->setText(TextoUsuarioResponsavel(FUsuario));
    LabelTipoTerminal->setText(TextoTipoTerminal(FAtalhos));
    PanelFalha->setVisible(!FErros.isEmpty());
    PanelSucesso->setVisible(FErros.isEmpty());
}

TViewEtapaConclusao::~TViewEtapaConclusao()
{
    RemoverCartoes(ScrollServidor);
}

QWidget* TViewEtapaConclusao::CriarPanelFalha()
{
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("PanelFalha"));
    painel->setHidden(true);
    auto* layout = new QVBoxLayout(painel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* linha = new QHBoxLayout;
    linha->setSpacing(4);
    auto* texto = new TRotulo(TConclusao::TextoFalha(), painel);
    texto->setObjectName(QStringLiteral("LabelFalha"));
    QFont grande = Estilo::FonteTamanho(texto->font(), 15);
    texto->setFont(grande);
    LabelDetalhes = TLabelClicavel::Link(QStringLiteral("veja os detalhes."), painel);
    LabelDetalhes->setObjectName(QStringLiteral("LabelDetalhes"));
    QFont link = LabelDetalhes->font();
    link.setPixelSize(15);
    LabelDetalhes->setFont(link);
    linha->addWidget(texto);
    linha->addWidget(LabelDetalhes);
    linha->addStretch(1);
    ButtonTentarNovamente = new QPushButton(QStringLiteral("Tentar instalar o terminal novamente"), painel);
    ButtonTentarNovamente->setObjectName(QStringLiteral("ButtonTentarNovamente"));
    ButtonTentarNovamente->setMinimumSize(ButtonTentarNovamente->sizeHint().width() + 28, 32);
    layout->addLayout(linha);
    layout->addWidget(ButtonTentarNovamente, 0, Qt::AlignLeft);

    connect(LabelDetalhes, &TLabelClicavel::Clicked, this, [this] { TViewPrincipal::Protegido([this] { LabelDetalhesClick(); }); });
    connect(ButtonTentarNovamente, &QPushButton::clicked, this,
            [this] { TViewPrincipal::Protegido([this] { ButtonTentarNovamenteClick(); }); });
    return painel;
}

QWidget* TViewEtapaConclusao::CriarPanelSucesso()
{
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("PanelSucesso"));
    painel->setHidden(true);
    auto* layout = new QVBoxLayout(painel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    LabelSucesso = new TRotulo(TConclusao::TextoSucesso(), painel);
    LabelSucesso->setObjectName(QStringLiteral("LabelSucesso"));
    LabelSucesso->setFont(Estilo::FonteTamanho(LabelSucesso->font(), 16, true));

    PanelCaixa = new QWidget(painel);
    PanelCaixa->setObjectName(QStringLiteral("PanelCaixa"));
    auto* caixa = new QVBoxLayout(PanelCaixa);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(2);
    const QStringList textos = TConclusao::TextosCaixa();
    auto* linha1 = new TRotulo(textos.at(0), PanelCaixa);
    linha1->setObjectName(QStringLiteral("LabelCaixa1"));
    auto* linha2 = new QHBoxLayout;
    linha2->setSpacing(0);
    auto* texto2 = new TRotulo(textos.at(1), PanelCaixa);
    texto2->setObjectName(QStringLiteral("LabelCaixa2"));
    LabelAbraChamado = TLabelClicavel::Link(textos.at(2), PanelCaixa);
    LabelAbraChamado->setObjectName(QStringLiteral("LabelAbraChamado"));
    auto* texto3 = new TRotulo(textos.at(3), PanelCaixa);
    texto3->setObjectName(QStringLiteral("LabelCaixa3"));
    linha2->addWidget(texto2);
    linha2->addSpacing(4);
    linha2->addWidget(LabelAbraChamado);
    linha2->addWidget(texto3);
    linha2->addStretch(1);
    caixa->addWidget(linha1);
    caixa->addLayout(linha2);

    layout->addWidget(LabelSucesso);
    layout->addWidget(PanelCaixa);
    connect(LabelAbraChamado, &TLabelClicavel::Clicked, this, [this] { LabelAbraChamadoClick(); });
    return painel;
}

TPainelTile* TViewEtapaConclusao::CriarPanelInformacoes()
{
    auto* painel = new TPainelTile(this);
    painel->setObjectName(QStringLiteral("PanelInformacoes"));
    painel->SetCorBorda(Estilo::CorLink());
    auto* layout = new QVBoxLayout(painel);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(6);
    LabelTipoTerminal = new TRotulo(painel);
    LabelTipoTerminal->setObjectName(QStringLiteral("LabelTipoTerminal"));
    LabelUsuarioResponsavel = new TRotulo(painel);
    LabelUsuarioResponsavel->setObjectName(QStringLiteral("LabelUsuarioResponsavel"));
    ScrollServidor = CriarScrollServidor(painel);
    Estilo::PintarFundo(ScrollServidor->viewport(), Estilo::CorVcl(Estilo::clTile));
    layout->addWidget(LabelTipoTerminal);
    layout->addWidget(LabelUsuarioResponsavel);
    layout->addSpacing(4);
    layout->addWidget(ScrollServidor);
    return painel;
}

QString TViewEtapaConclusao::TextoTipoTerminal(TAtalhos Atalhos)
{
    return TConclusao::TextoTipoTerminal(Atalhos);
}

QString TViewEtapaConclusao::TextoUsuarioResponsavel(const TUsuario& Usuario)
{
    return TConclusao::TextoUsuarioResponsavel(Usuario);
}

void TViewEtapaConclusao::LabelDetalhesClick()
{
    if (TViewPrincipal* principal = Principal())
        principal->MostrarErros();
}

void TViewEtapaConclusao::ButtonTentarNovamenteClick()
{
    if (TViewPrincipal* principal = Principal())
        principal->SolicitarNovaTentativa();
}

void TViewEtapaConclusao::LabelAbraChamadoClick()
{
    try {
        platform::current().openUrl(TConstantesVoqClass::GetUrlSuporteTecnico());
    } catch (...) {
    }
}
