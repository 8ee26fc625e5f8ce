#include "View.Etapa.Servidores.Automatico.h"

#include "Service.Messages.h"
#include "View.Estilo.h"
#include "View.Frame.Servidores.h"
#include "View.IndicadorOcupado.h"
#include "View.Principal.Fabricas.h"
#include "View.Principal.h"
#include "View.Propagandas.h"
#include "View.Rotulo.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using Types::Servidores::TTipoServidor;

TViewEtapaServidoresAutomatico::TViewEtapaServidoresAutomatico(QWidget* AOwner, TPesquisa APesquisa)
    : TViewEtapaServidoresAutomatico(
          AOwner, [APesquisa = std::move(APesquisa)](const std::shared_ptr<ICancelToken>& Token,
                                                     const ServerService::TAvisoSondagem&,
                                                     const ServerService::TAvisoEncontrados&) { return APesquisa(Token); })
{
}

TViewEtapaServidoresAutomatico::TViewEtapaServidoresAutomatico(QWidget* AOwner, TPesquisaComAviso APesquisa)
    : TViewEtapaServidoresAutomatico(
          AOwner, [APesquisa = std::move(APesquisa)](const std::shared_ptr<ICancelToken>& Token,
                                                     const ServerService::TAvisoSondagem& Aviso,
                                                     const ServerService::TAvisoEncontrados&) {
              return APesquisa(Token, Aviso);
          })
{
}

TViewEtapaServidoresAutomatico::TViewEtapaServidoresAutomatico(QWidget* AOwner, TPesquisaComEncontrados APesquisa)
    : TViewEtapaServidores(AOwner), FPesquisa(std::move(APesquisa))
{
    setObjectName(QStringLiteral("ViewEtapaServidoresAutomatico"));
    SetCaption(QStringLiteral("Passo 1 de 6 - Selecione o servidor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The waiting text, the count and the marquee stand above both pages: the servers found
    // are listed while the search goes on.
    PanelBusca = new QWidget(this);
    PanelBusca->setObjectName(QStringLiteral("PanelBusca"));
    auto* busca = new QVBoxLayout(PanelBusca);
    busca->setContentsMargins(0, 0, 0, 0);
    LabelAguarde = new TRotulo(TextoAguarde(), PanelBusca);
    LabelAguarde->setObjectName(QStringLiteral("LabelAguarde"));
    LabelSondagem = new TRotulo(QString(), PanelBusca);
    LabelSondagem->setObjectName(QStringLiteral("LabelSondagem"));
    LabelSondagem->hide();
    Progress = Estilo::BarraEspera(PanelBusca);
    busca->addWidget(LabelAguarde);
    busca->addWidget(LabelSondagem);
    busca->addWidget(Progress);
    layout->addWidget(PanelBusca);
    Pages = new QStackedWidget(this);
    layout->addWidget(Pages, 1);

    PagePesquisa = new QWidget(Pages);
    auto* pesquisa = new QVBoxLayout(PagePesquisa);
    pesquisa->setContentsMargins(0, 0, 0, 0);
    PanelPropaganda = new QWidget(PagePesquisa);
    PanelPropaganda->setObjectName(QStringLiteral("PanelPropaganda"));
    auto* propaganda = new QVBoxLayout(PanelPropaganda);
    propaganda->setContentsMargins(0, 0, 0, 0);
    pesquisa->addWidget(PanelPropaganda, 1);

    PageSelecao = new QWidget(Pages);
    auto* selecao = new QVBoxLayout(PageSelecao);
    selecao->setContentsMargins(0, 0, 0, 0);
    LabelQuantidade = new TRotulo(QStringLiteral("Quantidade"), PageSelecao);
    LabelQuantidade->setObjectName(QStringLiteral("LabelQuantidade"));
    LabelQuantidade->setAlignment(Qt::AlignCenter);
    ScrollServidores = new QScrollArea(PageSelecao);
    ScrollServidores->setObjectName(QStringLiteral("ScrollServidores"));
    ScrollServidores->setFrameShape(QFrame::NoFrame);
    Estilo::FundoBranco(ScrollServidores->viewport());
    ButtonInformarManualmente = new QPushButton(QStringLiteral("Informar dados do servidor manualmente"), PageSelecao);
    ButtonInformarManualmente->setObjectName(QStringLiteral("ButtonInformarManualmente"));
    ButtonInformarManualmente->hide();
    IndicadorValidacao = new TIndicadorOcupado(PageSelecao);
    IndicadorValidacao->setObjectName(QStringLiteral("IndicadorValidacao"));
    IndicadorValidacao->hide();
    auto* quantidade = new QHBoxLayout;
    quantidade->addWidget(LabelQuantidade, 1);
    quantidade->addWidget(IndicadorValidacao);
    selecao->addLayout(quantidade);
    selecao->addWidget(ScrollServidores, 1);
    selecao->addWidget(ButtonInformarManualmente, 0, Qt::AlignHCenter);
    selecao->addStretch();
    Pages->addWidget(PagePesquisa);
    Pages->addWidget(PageSelecao);

    TimerPesquisar = new QTimer(this);
    TimerPesquisar->setObjectName(QStringLiteral("TimerPesquisar"));
    TimerPesquisar->setSingleShot(true);
    TimerPesquisar->setInterval(500);
    connect(TimerPesquisar, &QTimer::timeout, this, [this] { TViewPrincipal::Protegido([this] { TimerPesquisarTimer(); }); });
    connect(ButtonInformarManualmente, &QPushButton::clicked, this,
            [this] { TViewPrincipal::Protegido([this] { ButtonInformarManualmenteClick(); }); });

    FEspera = std::make_unique<TEsperaRede>(this, IndicadorValidacao);

    Pages->setCurrentWidget(PagePesquisa);
    PagePesquisaShow();
}

TViewEtapaServidoresAutomatico::~TViewEtapaServidoresAutomatico()
{
    try {
        FDestruindo = true;
        TimerPesquisar->stop();
        // A view the wizard let go (deleteLater) can be destroyed with its parent before that
        // deletion ran. The wait below runs an event loop, which would deliver the pending
        // deletion to this very object and destroy it a second time.
        QCoreApplication::removePostedEvents(this, QEvent::DeferredDelete);
        FEspera.reset();
        WaitForCancelPesquisa();
        Cancelar();
        RemoveAllControls(ScrollServidores);
    } catch (...) {
        // A view going away never raises.
    }
}

bool TViewEtapaServidoresAutomatico::NaPaginaPesquisa() const
{
    return Pages->currentWidget() == PagePesquisa;
}

void TViewEtapaServidoresAutomatico::MostrarPagina(QWidget* Pagina)
{
    if (Pages->currentWidget() == Pagina)
        return;
    if (Pages->currentWidget() == PagePesquisa)
        PagePesquisaExit();
    Pages->setCurrentWidget(Pagina);
    if (Pagina == PagePesquisa)
        PagePesquisaShow();
    else
        PageSelecaoShow();
}

void TViewEtapaServidoresAutomatico::MostrarBusca(bool Visivel)
{
    PanelBusca->setVisible(Visivel);
    if (Visivel) {
        Progress->setRange(0, 0);  // endless marquee
    } else {
        Progress->setRange(0, 1);
        Progress->setValue(0);
    }
}

void TViewEtapaServidoresAutomatico::PagePesquisaShow()
{
    LabelSondagem->hide();
    MostrarBusca(true);
    TimerPesquisar->start();
}

void TViewEtapaServidoresAutomatico::PagePesquisaExit()
{
    // Servers found while the search goes on leave the waiting page with the search still
    // showing above the list.
    if (!FBuscaEmCurso)
        MostrarBusca(false);
    if (FPropagandas) {
        FPropagandas->Parar();
        delete FPropagandas;
        FPropagandas = nullptr;
    }
}

void TViewEtapaServidoresAutomatico::PageSelecaoShow()
{
    MostrarResultado(true);
}

void TViewEtapaServidoresAutomatico::MostrarResultado(bool DarFoco)
{
    MostrarQuantidade();
    if (FServidores.isEmpty())
        RemoveAllControls(ScrollServidores);
    else if (DarFoco)
        FocusServidorControl(ScrollServidores);
    if (FBuscaEmCurso)
        return;
    NotificarTermino();
    Q_EMIT ResultadoExibido();
}

void TViewEtapaServidoresAutomatico::MostrarQuantidade()
{
    const int n = int(FServidores.size());
    if (n == 0)
        LabelQuantidade->setText(QStringLiteral("Nenhum servidor foi encontrado."));
    else if (n == 1)
        LabelQuantidade->setText(QStringLiteral("Foi encontrado 1 servidor disponível:"));
    else
        LabelQuantidade->setText(QStringLiteral("Foram encontrados ") + QString::number(n) +
                                 QStringLiteral(" servidores disponíveis:"));
    ScrollServidores->setVisible(n > 0);
    ButtonInformarManualmente->setVisible(n == 0 && !FBuscaEmCurso);
}

void TViewEtapaServidoresAutomatico::SetServidorSelecionado(int, const TServidor& Servidor)
{
    FServidorSelecionado = Servidor;
    if (TViewPrincipal* principal = Principal())
        principal->ButtonProximo->setEnabled(true);
}

TNotifyEvent TViewEtapaServidoresAutomatico::PassoAnterior()
{
    // A judgement of the chosen server under way is dropped: the user has turned back.
    FEspera->Cancelar();
    // With servers listed and the search still going on, going back stops the search too.
    if (NaPaginaPesquisa() || FBuscaEmCurso) {
        if (!Messages::Confirm(QStringLiteral("Gostaria de interromper a busca de servidores?"), true))
            Abort();
        TimerPesquisar->stop();
        WaitForCancelPesquisa();
        return {};
    }
    if (Messages::Confirm(QStringLiteral("Gostaria de executar a pesquisa novamente?"), true))
        return [this](QObject*) { MoverAnterior(); };
    return {};
}

void TViewEtapaServidoresAutomatico::MoverAnterior()
{
    MostrarPagina(PagePesquisa);
}

bool TViewEtapaServidoresAutomatico::Prosseguir()
{
    if (NaPaginaPesquisa() || FEspera->Executando())
        return false;
    if (FServidores.isEmpty())
        return true;
    const TServidor& s = FServidorSelecionado;
    if (s.IP.trimmed().isEmpty() || s.Database.trimmed().isEmpty() || s.Tipo == TTipoServidor::tsIndefinido ||
        s.Filial.ID <= 0) {
        Messages::Info(QStringLiteral("Selecione um servidor para continuar."));
        return false;
    }
    QList<QPointer<QWidget>> controles{ScrollServidores};
    if (TViewPrincipal* principal = Principal())
        controles.append(principal->ButtonProximo);
    FEspera->SetControles(controles);
    if (!ServidorValido(*FEspera, s, Validacao))
        return false;
    // The server was chosen from what has been found so far: the rest of the search is moot.
    if (FBuscaEmCurso)
        InterromperBusca();
    return true;
}

TNotifyEvent TViewEtapaServidoresAutomatico::Encerrar()
{
    return [this](QObject*) {
        FEspera->Cancelar();
        WaitForCancelPesquisa();
    };
}

void TViewEtapaServidoresAutomatico::ButtonInformarManualmenteClick()
{
    if (TViewPrincipal* principal = Principal())
        principal->SolicitarEntradaManual();
}

TViewEtapaServidores* CriarViewEtapaServidoresAutomatico(QWidget* AOwner)
{
    return new TViewEtapaServidoresAutomatico(AOwner);
}
