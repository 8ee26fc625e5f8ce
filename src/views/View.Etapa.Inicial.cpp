#include "View.Etapa.Inicial.h"

#include "Service.Messages.h"
#include "View.Estilo.h"
#include "View.Imagens.h"
#include "View.LabelClicavel.h"
#include "View.PainelTile.h"
#include "View.Principal.h"
#include "View.Rotulo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TViewEtapaInicial::TViewEtapaInicial(QWidget* AOwner) : TViewEtapa(AOwner)
{
    setObjectName(QStringLiteral("ViewEtapaInicial"));
    SetCaption(QStringLiteral("Olá, seja bem-vindo ao assistente de instalação de terminais"));

    // Holds the focus when the view is shown, so that no tile starts marked. It sits outside
    // the visible area and comes first in the tab order.
    PanelFoco = new QWidget(this);
    PanelFoco->setObjectName(QStringLiteral("PanelFoco"));
    PanelFoco->setFocusPolicy(Qt::StrongFocus);
    PanelFoco->setGeometry(-50, -50, 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(26);
    auto* subtitulo =
        new TRotulo(QStringLiteral("Agora ficou fácil instalar um novo terminal, selecione o tipo de instalação desejado:"), this);
    subtitulo->setObjectName(QStringLiteral("LabelSubtitulo"));
    subtitulo->setWordWrap(true);
    layout->addWidget(subtitulo);

    PanelAutomatico = CriarTile(TImagens::TileAutomatico(), QStringLiteral("Automático"),
                                QStringLiteral("Buscar servidores automaticamente"), QStringLiteral("Configuração rápida"),
                                LabelAutomatico);
    PanelAutomatico->setObjectName(QStringLiteral("PanelAutomatico"));
    LabelAutomatico->setObjectName(QStringLiteral("LabelAutomatico"));
    PanelAvancado = CriarTile(TImagens::TileAvancado(), QStringLiteral("Avançado"),
                              QStringLiteral("Incluir informações manualmente"), QStringLiteral("Configuração personalizada"),
                              LabelAvancado);
    PanelAvancado->setObjectName(QStringLiteral("PanelAvancado"));
    LabelAvancado->setObjectName(QStringLiteral("LabelAvancado"));

    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(24);
    tiles->addStretch(1);
    tiles->addWidget(PanelAutomatico);
    tiles->addWidget(PanelAvancado);
    tiles->addStretch(1);
    layout->addLayout(tiles);
    layout->addStretch(1);

    setTabOrder(PanelFoco, PanelAutomatico);
    setTabOrder(PanelAutomatico, PanelAvancado);

    connect(LabelAutomatico, &TLabelClicavel::Clicked, this, [this] { TViewPrincipal::Protegido([this] { LabelAutomaticoClick(); }); });
    connect(LabelAvancado, &TLabelClicavel::Clicked, this, [this] { TViewPrincipal::Protegido([this] { LabelAvancadoClick(); }); });
    connect(PanelAutomatico, &TPainelTile::Entrou, this, [this] { PanelAutomaticoEnter(); });
    connect(PanelAutomatico, &TPainelTile::Saiu, this, [this] { PanelAutomaticoExit(); });
    connect(PanelAvancado, &TPainelTile::Entrou, this, [this] { PanelAvancadoEnter(); });
    connect(PanelAvancado, &TPainelTile::Saiu, this, [this] { PanelAvancadoExit(); });
}

TPainelTile* TViewEtapaInicial::CriarTile(const QPixmap& Imagem, const QString& Titulo, const QString& Linha1,
                                          const QString& Linha2, TLabelClicavel*& Label)
{
    auto* tile = new TPainelTile(this);
    // The width is the design's; the height grows with the fonts (a larger display scaling,
    // another system font) so that the picture and the texts are never squeezed.
    tile->setFixedWidth(270);
    tile->setMinimumHeight(206);
    tile->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    tile->setFocusPolicy(Qt::TabFocus);
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(16, 20, 16, 20);
    layout->setSpacing(8);

    auto* imagem = new TRotulo(tile);
    imagem->setPixmap(Imagem);
    imagem->setAlignment(Qt::AlignCenter);
    auto* titulo = new TRotulo(Titulo, tile);
    titulo->setObjectName(QStringLiteral("LabelTitulo"));
    titulo->setFont(Estilo::FonteTamanho(font(), 17, true));
    titulo->setAlignment(Qt::AlignCenter);
    auto* linha = new QFrame(tile);
    linha->setFixedSize(150, 1);
    Estilo::PintarFundo(linha, Estilo::CorVcl(Estilo::clTileBorda));
    auto* descricao1 = new TRotulo(Linha1, tile);
    auto* descricao2 = new TRotulo(Linha2, tile);
    for (QLabel* texto : {descricao1, descricao2}) {
        texto->setAlignment(Qt::AlignCenter);
        QPalette palette = texto->palette();
        palette.setColor(QPalette::WindowText, QColor(0x55, 0x55, 0x55));
        texto->setPalette(palette);
    }
    layout->addWidget(imagem);
    layout->addWidget(titulo);
    layout->addWidget(linha, 0, Qt::AlignHCenter);
    layout->addWidget(descricao1);
    layout->addWidget(descricao2);
    layout->addStretch(1);

    // A transparent label of the tile's full size takes the clicks and the pointer feedback.
    Label = new TLabelClicavel(QString(), tile);
    Label->setAttribute(Qt::WA_TranslucentBackground);
    Label->setGeometry(tile->rect());
    Label->raise();
    SetFeedbackPonteiro(Label, true);
    return tile;
}

void TViewEtapaInicial::resizeEvent(QResizeEvent* event)
{
    TViewEtapa::resizeEvent(event);
    LabelAutomatico->setGeometry(PanelAutomatico->rect());
    LabelAvancado->setGeometry(PanelAvancado->rect());
}

void TViewEtapaInicial::FormShow()
{
    PanelFoco->setFocus(Qt::OtherFocusReason);
}

void TViewEtapaInicial::HabilitarProximo(bool Habilitar)
{
    if (TViewPrincipal* principal = Principal())
        principal->ButtonProximo->setEnabled(Habilitar);
}

void TViewEtapaInicial::Marcar(TPainelTile* Tile, TLabelClicavel* Label)
{
    Tile->SetCorFundo(Estilo::CorVcl(Estilo::clTileMarcado));
    Tile->SetCorBorda(Estilo::CorLink());
    // The marked colour stays while the pointer moves over the tile.
    SetFeedbackPonteiro(Label, false);
    HabilitarProximo(true);
}

void TViewEtapaInicial::Desmarcar(TPainelTile* Tile, TLabelClicavel* Label)
{
    Tile->SetCorFundo(Estilo::CorVcl(Estilo::clTile));
    Tile->SetCorBorda(Estilo::CorVcl(Estilo::clTileBorda));
    SetFeedbackPonteiro(Label, true);
    FModo = TModoInstalacao::miIndefinido;
    HabilitarProximo(false);
}

void TViewEtapaInicial::LabelAutomaticoClick()
{
    if (FModo == TModoInstalacao::miAutomatico) {
        Desmarcar(PanelAutomatico, LabelAutomatico);
        return;
    }
    Desmarcar(PanelAvancado, LabelAvancado);
    Marcar(PanelAutomatico, LabelAutomatico);
    FModo = TModoInstalacao::miAutomatico;
}

void TViewEtapaInicial::LabelAvancadoClick()
{
    if (FModo == TModoInstalacao::miAvancado) {
        Desmarcar(PanelAvancado, LabelAvancado);
        return;
    }
    Desmarcar(PanelAutomatico, LabelAutomatico);
    Marcar(PanelAvancado, LabelAvancado);
    FModo = TModoInstalacao::miAvancado;
}

void TViewEtapaInicial::PanelAutomaticoEnter()
{
    LabelAutomaticoClick();
}

bool TViewEtapaInicial::FocoNoProximo() const
{
    // A tile hears that it lost the focus once the focus is on its new widget.
    const TViewPrincipal* principal = Principal();
    return principal && QApplication::focusWidget() == principal->ButtonProximo;
}

void TViewEtapaInicial::PanelAutomaticoExit()
{
    // A click on "  Próximo passo" goes on with the tile marked, as Enter does.
    if (!FocoNoProximo())
        Desmarcar(PanelAutomatico, LabelAutomatico);
}

void TViewEtapaInicial::PanelAvancadoEnter()
{
    LabelAvancadoClick();
}

void TViewEtapaInicial::PanelAvancadoExit()
{
    if (!FocoNoProximo())
        Desmarcar(PanelAvancado, LabelAvancado);
}

void TViewEtapaInicial::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        TViewEtapa::keyPressEvent(event);
        return;
    }
    event->accept();
    TViewPrincipal* principal = Principal();
    if (FModo == TModoInstalacao::miIndefinido || !principal)
        return;
    QPushButton* proximo = principal->ButtonProximo;
    // The mark stays while the focus leaves the tile for the button.
    if (proximo->isEnabled() && proximo->isVisibleTo(principal))
        proximo->setFocus(Qt::OtherFocusReason);
}

bool TViewEtapaInicial::Prosseguir()
{
    if (FModo == TModoInstalacao::miIndefinido) {
        Messages::Info(QStringLiteral("Selecione o tipo de instalação para continuar."));
        return false;
    }
    return true;
}
