#include "View.Etapa.Servidores.Automatico.h"

#include "Service.Messages.h"
#include "Threading.HandOver.h"
#include "View.EntregaUltimo.h"
#include "View.Estilo.h"
#include "View.Frame.Servidores.h"
#include "View.Principal.Fabricas.h"
#include "View.Principal.h"
#include "View.Propagandas.h"
#include "View.Rotulo.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using Types::Servidores::TTipoServidor;

namespace {
const QString TextoAguarde = QStringLiteral("Aguarde, buscando os servidores disponíveis na rede...");

// The waits for a scan to stop now running on the user-interface thread, innermost last;
// touched on that thread only. A worker's last act quits them all and each looks at its own
// flag again: one wait may run inside another (a view destroyed while another one waits), and
// a wake-up meant for the outer one must not be used up by the inner one.
QList<QEventLoop*> Esperas;

void AcordarEsperas()
{
    HandOver::Post(QCoreApplication::instance(), [] {
        for (QEventLoop* espera : std::as_const(Esperas))
            espera->quit();
    });
}
}  // namespace

TViewEtapaServidoresAutomatico::TViewEtapaServidoresAutomatico(QWidget* AOwner, TPesquisa APesquisa)
    : TViewEtapaServidoresAutomatico(AOwner, [APesquisa = std::move(APesquisa)](
                                                 const std::shared_ptr<ICancelToken>& Token,
                                                 const ServerService::TAvisoSondagem&) { return APesquisa(Token); })
{
}

TViewEtapaServidoresAutomatico::TViewEtapaServidoresAutomatico(QWidget* AOwner, TPesquisaComAviso APesquisa)
    : TViewEtapaServidores(AOwner), FPesquisa(std::move(APesquisa))
{
    setObjectName(QStringLiteral("ViewEtapaServidoresAutomatico"));
    SetCaption(QStringLiteral("Passo 1 de 6 - Selecione o servidor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Pages = new QStackedWidget(this);
    layout->addWidget(Pages);

    PagePesquisa = new QWidget(Pages);
    auto* pesquisa = new QVBoxLayout(PagePesquisa);
    pesquisa->setContentsMargins(0, 0, 0, 0);
    LabelAguarde = new TRotulo(TextoAguarde, PagePesquisa);
    LabelAguarde->setObjectName(QStringLiteral("LabelAguarde"));
    LabelSondagem = new TRotulo(QString(), PagePesquisa);
    LabelSondagem->setObjectName(QStringLiteral("LabelSondagem"));
    LabelSondagem->hide();
    Progress = Estilo::BarraEspera(PagePesquisa);
    PanelPropaganda = new QWidget(PagePesquisa);
    PanelPropaganda->setObjectName(QStringLiteral("PanelPropaganda"));
    auto* propaganda = new QVBoxLayout(PanelPropaganda);
    propaganda->setContentsMargins(0, 0, 0, 0);
    pesquisa->addWidget(LabelAguarde);
    pesquisa->addWidget(LabelSondagem);
    pesquisa->addWidget(Progress);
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
    selecao->addWidget(LabelQuantidade);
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

void TViewEtapaServidoresAutomatico::MostrarSondagem(qint64 Sondados, qint64 Total)
{
    if (!NaPaginaPesquisa())
        return;
    LabelSondagem->setText(QStringLiteral("%1 de %2 endereços verificados").arg(Sondados).arg(Total));
    LabelSondagem->show();
    Q_EMIT SondagemExibida(Sondados, Total);
}

void TViewEtapaServidoresAutomatico::PagePesquisaShow()
{
    LabelSondagem->hide();
    Progress->setRange(0, 0);  // endless marquee
    TimerPesquisar->start();
}

void TViewEtapaServidoresAutomatico::PagePesquisaExit()
{
    Progress->setRange(0, 1);
    Progress->setValue(0);
    if (FPropagandas) {
        FPropagandas->Parar();
        delete FPropagandas;
        FPropagandas = nullptr;
    }
}

void TViewEtapaServidoresAutomatico::TimerPesquisarTimer()
{
    TimerPesquisar->stop();
    if (!FPropagandas) {
        FPropagandas = new TViewPropagandas(PanelPropaganda);
        PanelPropaganda->layout()->addWidget(FPropagandas);
        FPropagandas->show();
        PanelPropaganda->repaint();
    }
    if (FTask) {
        try {
            FTask->Cancel();
        } catch (...) {
        }
        FTask.reset();
    }
    if (TViewPrincipal* principal = Principal())
        principal->ButtonProximo->setEnabled(false);
    FServidores.clear();
    FServidorSelecionado = TServidor();
    RemoveAllControls(ScrollServidores);
    FCancelToken = TCancelToken::Create();
    const std::shared_ptr<ICancelToken> token = FCancelToken;
    // Raised here, not on the worker, so that a wait that starts at once already sees it. Each
    // scan has its own flag: an earlier worker still ending must not lower this one's.
    FEstado = std::make_shared<TEstado>();
    FEstado->Pesquisando = true;
    const std::shared_ptr<TEstado> estado = FEstado;
    FTask = TTaskWithCancelToken::Create(TTask::Create([this, token, estado] {
                                             try {
                                                 Pesquisar(token);
                                             } catch (...) {
                                             }
                                             estado->Pesquisando = false;
                                             AcordarEsperas();
                                         },
                                                       PoolPesquisa),
                                         token)
                ->Start();
}

void TViewEtapaServidoresAutomatico::Pesquisar(const std::shared_ptr<ICancelToken>& Token)
{
    TServidores servidores;
    // Each scan tells its own counts; one cancelled and still ending leaves the line alone.
    using TContagem = std::pair<qint64, qint64>;
    const auto contagem = TEntregaUltimo<TContagem>::Criar(
        [view = QPointer<TViewEtapaServidoresAutomatico>(this), Token](const TContagem& c) {
            if (view && !Token->Canceled())
                view->MostrarSondagem(c.first, c.second);
        });
    const auto aviso = [contagem](qint64 Sondados, qint64 Total) {
        contagem->Entregar({Sondados, Total}, Sondados == Total);
    };
    try {
        servidores = FPesquisa(Token, aviso);
    } catch (const EOperationCanceled&) {
    } catch (const EInstalador& e) {
        const QString texto = e.Message();
        Sincronizar([texto] { Messages::Error(texto); });
    } catch (const std::exception& e) {
        const QString texto = QString::fromUtf8(e.what());
        Sincronizar([texto] { Messages::Error(texto); });
    }
    if (Token->Canceled())
        return;
    ServerService::Sort(servidores);
    Sincronizar([this, servidores, Token] {
        if (Token->Canceled())
            return;
        FServidores = servidores;
        if (!FServidores.isEmpty())
            AddFrame(ScrollServidores,
                     new TViewFrameServidores(ScrollServidores, FServidores, true,
                                              [this](int Index, TServidor& Servidor) {
                                                  SetServidorSelecionado(Index, Servidor);
                                              }));
        MostrarPagina(PageSelecao);
    });
}

void TViewEtapaServidoresAutomatico::PageSelecaoShow()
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
    ButtonInformarManualmente->setVisible(n == 0);
    if (n == 0)
        RemoveAllControls(ScrollServidores);
    else
        FocusServidorControl(ScrollServidores);
    NotificarTermino();
    Q_EMIT ResultadoExibido();
}

void TViewEtapaServidoresAutomatico::SetServidorSelecionado(int, const TServidor& Servidor)
{
    FServidorSelecionado = Servidor;
    if (TViewPrincipal* principal = Principal())
        principal->ButtonProximo->setEnabled(true);
}

void TViewEtapaServidoresAutomatico::WaitForCancelPesquisa()
{
    // A view on its way out leaves the footer alone: it belongs to the step shown now.
    TViewPrincipal* principal = FDestruindo ? nullptr : Principal();
    if (principal)
        principal->ButtonAnterior->setEnabled(false);
    // Cancelar may have dropped the token already (the main window going away): a scan still
    // running is waited for all the same, so it never outlives the view.
    if (FCancelToken || FEstado->Pesquisando.load()) {
        if (FCancelToken)
            FCancelToken->Cancel();
        LiberarPesquisaNaoIniciada();
        LabelAguarde->setText(QStringLiteral("Aguarde, cancelando busca..."));
        // Sleeps in the event loop: the worker's hand-overs (an error box, the list) still run,
        // and its last act wakes the loop.
        while (FEstado->Pesquisando.load()) {
            QEventLoop loop;
            Esperas.append(&loop);
            if (FEstado->Pesquisando.load())
                loop.exec();
            Esperas.removeOne(&loop);
        }
        LabelAguarde->setText(TextoAguarde);
    }
    if (principal)
        principal->ButtonAnterior->setEnabled(true);
}

void TViewEtapaServidoresAutomatico::LiberarPesquisaNaoIniciada()
{
    // A task cancelled before a worker took it never runs, so its work never lowers the flag;
    // a task that has finished has lowered it already (or never started).
    if (FTask && FTask->Wait(0))
        FEstado->Pesquisando = false;
}

void TViewEtapaServidoresAutomatico::Cancelar()
{
    if (FCancelToken) {
        FCancelToken->Cancel();
        FCancelToken.reset();
    }
    if (FTask) {
        try {
            FTask->Cancel();
        } catch (...) {
        }
        LiberarPesquisaNaoIniciada();
        FTask.reset();
    }
}

TNotifyEvent TViewEtapaServidoresAutomatico::PassoAnterior()
{
    if (NaPaginaPesquisa()) {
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
    if (NaPaginaPesquisa())
        return false;
    if (FServidores.isEmpty())
        return true;
    const TServidor& s = FServidorSelecionado;
    if (s.IP.trimmed().isEmpty() || s.Database.trimmed().isEmpty() || s.Tipo == TTipoServidor::tsIndefinido ||
        s.Filial.ID <= 0) {
        Messages::Info(QStringLiteral("Selecione um servidor para continuar."));
        return false;
    }
    return ServerService::ServidorValido(s);
}

TNotifyEvent TViewEtapaServidoresAutomatico::Encerrar()
{
    return [this](QObject*) { WaitForCancelPesquisa(); };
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
