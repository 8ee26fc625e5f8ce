// The connection-loss dialog: its parts, colours and countdown. The reconnection attempt is in
// View.MensagemPerdaConexao.Tentativa.cpp.
#include "View.MensagemPerdaConexao.h"

#include "Platform.h"
#include "UIniFile.h"
#include "UMensagemPerdaConexaoServidorLib.h"
#include "View.Enderecos.h"
#include "View.Estilo.h"
#include "View.Imagens.h"
#include "View.IndicadorOcupado.h"
#include "View.LabelClicavel.h"
#include "View.Principal.h"
#include "View.Rotulo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr std::uint32_t kCorPadrao = 0x982467;
constexpr std::uint32_t kCorEnterPadrao = 0xAE2B76;

QLabel* Texto(const QString& texto, QWidget* parent, bool negrito = false)
{
    auto* label = new TRotulo(texto, parent);
    if (negrito)
        label->setFont(Estilo::FonteNegrito(label->font()));
    return label;
}

}  // namespace

TViewMensagemPerdaConexao::TViewMensagemPerdaConexao(QWidget* AOwner)
    : QDialog(AOwner), FColor(Estilo::CorVcl(kCorPadrao)), FColorEnter(Estilo::CorVcl(kCorEnterPadrao))
{
    setObjectName(QStringLiteral("FMensagemPerdaConexaoServidorLib"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    Estilo::PintarFundo(this, Estilo::CorVcl(0xDCDADA));
    CriarTela();

    tmrContador = new QTimer(this);
    tmrContador->setInterval(1000);
    connect(tmrContador, &QTimer::timeout, this, [this] { tmrContadorTimer(); });
    FSegundosRestantes = SegundosEspera;
    tmrContador->start();
}

TViewMensagemPerdaConexao::~TViewMensagemPerdaConexao() = default;

void TViewMensagemPerdaConexao::CriarTela()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);

    pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    auto* titulo = new QHBoxLayout(pnlTitulo);
    titulo->setContentsMargins(18, 14, 18, 14);
    lblMensagemTitulo = Texto(QStringLiteral("Ops! Parece que o sistema perdeu a conexão com o banco de dados. "), pnlTitulo, true);
    lblMensagemTitulo->setFont(Estilo::FonteTamanho(lblMensagemTitulo->font(), 15, true));
    QPalette branco = lblMensagemTitulo->palette();
    branco.setColor(QPalette::WindowText, Qt::white);
    lblMensagemTitulo->setPalette(branco);
    titulo->addWidget(lblMensagemTitulo);

    auto* contagem = new QWidget(this);
    Estilo::FundoBranco(contagem);
    auto* linha = new QHBoxLayout(contagem);
    linha->setContentsMargins(18, 14, 18, 4);
    linha->setSpacing(5);
    lblTitulo = Texto(QStringLiteral("Uma nova tentativa de conexão será realizada em"), contagem);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblSegundos = Texto(QStringLiteral("15 segundos"), contagem, true);
    lblSegundos->setObjectName(QStringLiteral("lblSegundos"));
    linha->addWidget(lblTitulo);
    linha->addWidget(lblSegundos);
    linha->addStretch(1);

    auto* centro = new QWidget(this);
    Estilo::FundoBranco(centro);
    centro->setFixedHeight(132);
    auto* areas = new QVBoxLayout(centro);
    areas->setContentsMargins(18, 6, 18, 6);
    pnlMensagem = new QWidget(centro);
    pnlMensagem->setObjectName(QStringLiteral("pnlMensagem"));
    auto* mensagem = new QHBoxLayout(pnlMensagem);
    mensagem->setContentsMargins(0, 0, 0, 0);
    mensagem->setSpacing(14);
    imgCabo = new TRotulo(pnlMensagem);
    imgCabo->setObjectName(QStringLiteral("imgCabo"));
    imgCabo->setPixmap(TImagens::Cabo());
    auto* textos = new QVBoxLayout;
    textos->setSpacing(10);
    memMensagem1 = Texto(QStringLiteral("Verifique se o cabo de rede está devidamente conectado tanto no servidor como nessa máquina.\n"
                                        "Ahh, e se for WIFI, garanta que está conectado."),
                         pnlMensagem);
    memMensagem2 = Texto(QStringLiteral("Por favor, evite fechar o software para garantir que suas inserções de dados sejam \n"
                                        "salvas assim que a conexão for restabelecida."),
                         pnlMensagem, true);
    for (QLabel* memo : {memMensagem1, memMensagem2}) {
        memo->setWordWrap(true);
        memo->setFont(Estilo::FonteTamanho(memo->font(), 12, memo == memMensagem2));
        memo->setTextInteractionFlags(Qt::NoTextInteraction);
        textos->addWidget(memo);
    }
    textos->addStretch(1);
    mensagem->addWidget(imgCabo, 0, Qt::AlignTop);
    mensagem->addLayout(textos, 1);

    pnlTentativa = new QWidget(centro);
    pnlTentativa->setObjectName(QStringLiteral("pnlTentativa"));
    pnlTentativa->setHidden(true);
    auto* tentativa = new QVBoxLayout(pnlTentativa);
    lblTentativa = Texto(QStringLiteral("Realizando tentativa de conexão. Aguarde..."), pnlTentativa, true);
    lblTentativa->setAlignment(Qt::AlignCenter);
    Indicador = new TIndicadorOcupado(pnlTentativa);
    tentativa->addStretch(1);
    tentativa->addWidget(lblTentativa);
    tentativa->addWidget(Indicador, 0, Qt::AlignHCenter);
    tentativa->addStretch(1);
    areas->addWidget(pnlMensagem);
    areas->addWidget(pnlTentativa);

    layout->addWidget(pnlTitulo);
    layout->addWidget(contagem);
    layout->addWidget(centro);
    layout->addWidget(CriarRodape());
    setFixedWidth(720);
}

QWidget* TViewMensagemPerdaConexao::CriarRodape()
{
    auto* rodape = new QWidget(this);
    rodape->setObjectName(QStringLiteral("pnlRodape"));
    Estilo::FundoBranco(rodape);
    auto* layout = new QHBoxLayout(rodape);
    layout->setContentsMargins(18, 8, 18, 14);
    layout->setSpacing(10);
    auto* ajuda = new QVBoxLayout;
    ajuda->setSpacing(1);
    ajuda->addWidget(Texto(QStringLiteral("Ainda tem dúvidas?"), rodape));
    auto* link = new QHBoxLayout;
    link->setSpacing(4);
    lblCliqueAqui = TLabelClicavel::Link(QStringLiteral("Clique aqui"), rodape, true);
    lblCliqueAqui->setObjectName(QStringLiteral("lblCliqueAqui"));
    QFont sublinhado = lblCliqueAqui->font();
    sublinhado.setUnderline(false);
    lblCliqueAqui->setFont(sublinhado);
    QPalette azul = lblCliqueAqui->palette();
    azul.setColor(QPalette::WindowText, Qt::blue);
    lblCliqueAqui->setPalette(azul);
    lblCliqueAqui->setToolTip(TEnderecosAjuda::PerdaConexao());
    link->addWidget(lblCliqueAqui);
    link->addWidget(Texto(QStringLiteral("para visualizar o artigo."), rodape));
    link->addStretch(1);
    ajuda->addLayout(link);

    btnConfirmar = new TLabelClicavel(QStringLiteral("Tentar reconectar agora!"), rodape);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnConfirmar->setAlignment(Qt::AlignCenter);
    btnConfirmar->setFixedSize(190, 36);
    btnConfirmar->setFont(Estilo::FonteNegrito(btnConfirmar->font()));
    btnConfirmar->installEventFilter(this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), rodape);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setFixedSize(110, 36);
    btnCancelar->setFlat(true);
    btnCancelar->setAutoDefault(false);
    btnCancelar->setStyleSheet(QStringLiteral("QPushButton { background: #F0F0F1; color: black; border: none; }"
                                              "QPushButton:hover { background: #E1E2E3; }"));

    layout->addLayout(ajuda, 1);
    layout->addWidget(btnConfirmar, 0, Qt::AlignVCenter);
    layout->addWidget(btnCancelar, 0, Qt::AlignVCenter);

    connect(lblCliqueAqui, &TLabelClicavel::Clicked, this, [this] { lblCliqueAquiClick(); });
    connect(btnConfirmar, &TLabelClicavel::Clicked, this, [this] { Confirmar(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    return rodape;
}

std::uint32_t TViewMensagemPerdaConexao::AumentarTonalidadeCor(std::uint32_t CorBase, int Ajuste)
{
    // A system colour starts from its present value (black when the index names none, as the
    // system answers).
    const std::uint32_t rgb = Estilo::ParaVcl(Estilo::ResolverCor(CorBase).value_or(Qt::black));
    const auto componente = [Ajuste](std::uint32_t valor) {
        const int resultado = static_cast<int>(valor & 0xFF) - Ajuste;
        return static_cast<std::uint32_t>(resultado <= 0 ? 0 : resultado);
    };
    return componente(rgb) | (componente(rgb >> 8) << 8) | (componente(rgb >> 16) << 16);
}

void TViewMensagemPerdaConexao::PersonalizaTela()
{
    const TIniFile ini(platform::current().programDirectory() + QStringLiteral("sistema_voq.ini"));
    const auto cor = static_cast<std::uint32_t>(ini.ReadInteger(QStringLiteral("venda"), QStringLiteral("cor"), 0));
    // A system colour that names no colour leaves the dialog's own colours.
    const std::optional<QColor> base = cor != 0 ? Estilo::ResolverCor(cor) : std::nullopt;
    if (base) {
        FColor = *base;
        FColorEnter = Estilo::CorVcl(AumentarTonalidadeCor(Estilo::ParaVcl(*base), 30));
    } else {
        FColor = Estilo::CorVcl(kCorPadrao);
        FColorEnter = Estilo::CorVcl(kCorEnterPadrao);
    }
    Estilo::PintarFundo(pnlTitulo, FColor);
    PintarBotao(FColor);
    QPalette palette = lblSegundos->palette();
    palette.setColor(QPalette::WindowText, FColor);
    lblSegundos->setPalette(palette);
    Indicador->SetCor(FColor);
}

void TViewMensagemPerdaConexao::PintarBotao(const QColor& Cor)
{
    Estilo::PintarFundo(btnConfirmar, Cor);
    QPalette palette = btnConfirmar->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    btnConfirmar->setPalette(palette);
}

void TViewMensagemPerdaConexao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    PersonalizaTela();
    tmrContador->start();
}

void TViewMensagemPerdaConexao::closeEvent(QCloseEvent* event)
{
    // Only the dialog's own buttons end it.
    event->ignore();
}

void TViewMensagemPerdaConexao::keyPressEvent(QKeyEvent* event)
{
    // Neither Alt+F4 nor Escape closes it: the user decides with the buttons.
    if (event->key() == Qt::Key_F4 || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TViewMensagemPerdaConexao::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == btnConfirmar) {
        if (event->type() == QEvent::Enter)
            PintarBotao(FColorEnter);
        else if (event->type() == QEvent::Leave)
            PintarBotao(FColor);
    }
    return QDialog::eventFilter(watched, event);
}

void TViewMensagemPerdaConexao::MostrarSegundos()
{
    lblSegundos->setText(FSegundosRestantes > 1 ? QString::number(FSegundosRestantes) + QStringLiteral(" segundos")
                                                : QStringLiteral("1 segundo"));
}

void TViewMensagemPerdaConexao::tmrContadorTimer()
{
    --FSegundosRestantes;
    if (FSegundosRestantes <= 0) {
        Confirmar();
        return;
    }
    MostrarSegundos();
    QCoreApplication::processEvents();
}

void TViewMensagemPerdaConexao::btnCancelarClick()
{
    // During an attempt the answer waits for its end: a success still wins.
    if (FTentando) {
        FCancelarPendente = true;
        return;
    }
    reject();
}

void TViewMensagemPerdaConexao::lblCliqueAquiClick()
{
    try {
        platform::current().openUrl(lblCliqueAqui->toolTip());
    } catch (...) {
    }
}

void TViewMensagemPerdaConexao::Instalar()
{
    TFMensagemPerdaConexaoServidorLib::SetHook(
        [](std::shared_ptr<ILogLib> LogVoq, TConnection& Connection) {
            return RealizarTratativaDeConexao(std::move(LogVoq), Connection);
        });
}

bool TViewMensagemPerdaConexao::RealizarTratativaDeConexao(std::shared_ptr<ILogLib> LogVoq, TConnection& Connection)
{
    QWidget* dono = TViewPrincipal::Instancia();
    if (!dono)
        dono = QApplication::activeWindow();
    TViewMensagemPerdaConexao dialogo(dono);
    dialogo.SetConexao(std::move(LogVoq), &Connection);
    return dialogo.exec() == QDialog::Accepted;
}

void TViewMensagemPerdaConexao::SetConexao(std::shared_ptr<ILogLib> LogVoq, TConnection* Connection)
{
    FLog = std::move(LogVoq);
    FConnection = Connection;
}
