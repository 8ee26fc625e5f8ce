// The main window itself: its parts, its creation and destruction, keys and closing.
// The moves between steps are in View.Principal.Transicoes.cpp.
#include "View.Principal.h"

#include "Helper.SistemaOperacionalObsoleto.h"
#include "Service.Messages.h"
#include "View.Estilo.h"
#include "View.Etapa.h"
#include "View.Imagens.h"
#include "View.Rotulo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

TViewPrincipal* GInstancia = nullptr;

constexpr int kLargura = 720;
constexpr int kAltura = 540;

}  // namespace

TViewPrincipal::TViewPrincipal(QWidget* parent) : QWidget(parent)
{
    GInstancia = this;
    setObjectName(QStringLiteral("ViewPrincipal"));
    setWindowTitle(QStringLiteral("Assistente de instalação"));
    setWindowIcon(TImagens::IconeAplicativo());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kLargura, kAltura);
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    Estilo::FundoBranco(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CriarCabecalho();
    PanelView = new QWidget(this);
    PanelView->setObjectName(QStringLiteral("PanelView"));
    auto* corpo = new QVBoxLayout(PanelView);
    corpo->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(LabelTitulo->parentWidget());
    layout->addWidget(PanelView, 1);
    CriarRodape();

    FormCreate();
}

TViewPrincipal::~TViewPrincipal()
{
    FormDestroy();
    if (GInstancia == this)
        GInstancia = nullptr;
}

TViewPrincipal* TViewPrincipal::Instancia()
{
    return GInstancia;
}

void TViewPrincipal::CriarCabecalho()
{
    auto* cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("PanelCabecalho"));
    cabecalho->setFixedHeight(56);
    auto* layout = new QHBoxLayout(cabecalho);
    layout->setContentsMargins(20, 16, 20, 0);
    LabelTitulo = new TRotulo(cabecalho);
    LabelTitulo->setObjectName(QStringLiteral("LabelTitulo"));
    LabelTitulo->setFont(Estilo::FonteTamanho(font(), 19));
    QPalette palette = LabelTitulo->palette();
    palette.setColor(QPalette::WindowText, QColor(0x2B, 0x2B, 0x2B));
    LabelTitulo->setPalette(palette);
    layout->addWidget(LabelTitulo);
}

void TViewPrincipal::CriarRodape()
{
    auto* linha = new QFrame(this);
    linha->setObjectName(QStringLiteral("ShapeLinha"));
    linha->setFixedHeight(1);
    Estilo::PintarFundo(linha, Estilo::CorVcl(Estilo::clLinhaRodape));

    auto* rodape = new QWidget(this);
    rodape->setObjectName(QStringLiteral("PanelRodape"));
    rodape->setFixedHeight(64);
    auto* layout = new QHBoxLayout(rodape);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(10);

    ImageLogo = new TRotulo(rodape);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->setPixmap(TImagens::Logo());

    ButtonAnterior = new QPushButton(TImagens::SetaEsquerda(), QStringLiteral("Passo anterior"), rodape);
    ButtonAnterior->setObjectName(QStringLiteral("ButtonAnterior"));
    ButtonAnterior->setHidden(true);
    ButtonAnterior->setAutoDefault(true);

    ButtonProximo = new QPushButton(TImagens::SetaDireita(), QStringLiteral("  Próximo passo"), rodape);
    ButtonProximo->setObjectName(QStringLiteral("ButtonProximo"));
    // The arrow goes after the text.
    ButtonProximo->setLayoutDirection(Qt::RightToLeft);
    ButtonProximo->setEnabled(false);
    // Enter on a focused footer button presses it (the steps move the focus here on Enter).
    ButtonProximo->setAutoDefault(true);

    ButtonFechar = new QPushButton(QStringLiteral("Fechar"), rodape);
    ButtonFechar->setObjectName(QStringLiteral("ButtonFechar"));
    ButtonFechar->setAutoDefault(true);

    for (QPushButton* botao : {ButtonAnterior, ButtonProximo, ButtonFechar})
        botao->setMinimumSize(botao == ButtonFechar ? 96 : 140, 34);

    layout->addWidget(ImageLogo);
    layout->addWidget(ButtonAnterior);
    layout->addStretch(1);
    layout->addWidget(ButtonProximo);
    layout->addWidget(ButtonFechar);

    auto* principal = static_cast<QVBoxLayout*>(this->layout());
    principal->addWidget(linha);
    principal->addWidget(rodape);

    connect(ButtonProximo, &QPushButton::clicked, this, [this] { Protegido([this] { ButtonProximoClick(ButtonProximo); }); });
    connect(ButtonAnterior, &QPushButton::clicked, this,
            [this] { Protegido([this] { ButtonAnteriorClick(ButtonAnterior); }); });
    connect(ButtonFechar, &QPushButton::clicked, this, [this] { Protegido([this] { ButtonFecharClick(ButtonFechar); }); });
}

void TViewPrincipal::FormCreate()
{
    if (!TSistemaOperacionalObsoletoHelper::VerificarSistemaOperacional()) {
        FVersaoAceita = false;
        return;
    }
    FEtapa = TEtapaInstalacao::eiInicial;
    Atualizar();
}

void TViewPrincipal::FormDestroy()
{
    if (!FView)
        return;
    TViewEtapa* view = FView;
    FView = nullptr;
    try {
        view->Cancelar();
    } catch (...) {
    }
    QCoreApplication::processEvents();
    delete view;
}

void TViewPrincipal::ButtonFecharClick(QObject*)
{
    close();
}

void TViewPrincipal::closeEvent(QCloseEvent* event)
{
    if (FFechando || FormClose()) {
        FFechando = true;
        event->accept();
    } else {
        event->ignore();
    }
}

bool TViewPrincipal::FormClose()
{
    if (!Messages::Confirm(QStringLiteral("Quer realmente finalizar o assistente?"), true))
        return false;
    ButtonFechar->setEnabled(false);
    ButtonProximo->setEnabled(false);
    ButtonAnterior->setEnabled(false);
    if (FView) {
        // The step stops its work (and waits for it) before the window goes.
        Protegido([this] {
            if (const TNotifyEvent encerrar = FView->Encerrar())
                encerrar(FView);
        });
    }
    return true;
}

void TViewPrincipal::keyPressEvent(QKeyEvent* event)
{
    if (FormKeyDown(event->key()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

bool TViewPrincipal::FormKeyDown(int Key)
{
    if (Key != Qt::Key_Escape)
        return false;
    if (ButtonFechar->isEnabled() && ButtonFechar->isVisibleTo(this))
        ButtonFechar->click();
    return true;
}

void TViewPrincipal::MostrarExcecao(std::exception_ptr Erro)
{
    try {
        std::rethrow_exception(Erro);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        Messages::Error(ExceptionMessage(e));
    } catch (...) {
        Messages::Error(QStringLiteral("Ocorreu um erro inesperado."));
    }
}

void TViewPrincipal::Protegido(const std::function<void()>& Handler)
{
    try {
        Handler();
    } catch (...) {
        MostrarExcecao(std::current_exception());
    }
}
