// The automatic step's search: started by the timer on a worker, its news handed to the
// user-interface thread (addresses probed, servers found, its end), and the waits for it
// to stop when the step is left.
#include "View.Etapa.Servidores.Automatico.h"

#include "Service.Messages.h"
#include "Threading.HandOver.h"
#include "View.EntregaUltimo.h"
#include "View.Frame.Servidores.h"
#include "View.Principal.h"
#include "View.Propagandas.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLayout>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>

namespace {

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

// Each server once, in display order: the search's result repeats the servers it told of.
void Acrescentar(TServidores& Lista, const TServidores& Novos)
{
    for (const TServidor& novo : Novos) {
        const bool presente = std::any_of(Lista.cbegin(), Lista.cend(), [&novo](const TServidor& s) {
            return s.IP == novo.IP && s.Database == novo.Database;
        });
        if (!presente)
            Lista.append(novo);
    }
    ServerService::Sort(Lista);
}

}  // namespace

QString TViewEtapaServidoresAutomatico::TextoAguarde()
{
    return QStringLiteral("Aguarde, buscando os servidores disponíveis na rede...");
}

void TViewEtapaServidoresAutomatico::MostrarSondagem(qint64 Sondados, qint64 Total)
{
    if (!FBuscaEmCurso)
        return;
    LabelSondagem->setText(QStringLiteral("%1 de %2 endereços verificados").arg(Sondados).arg(Total));
    LabelSondagem->show();
    Q_EMIT SondagemExibida(Sondados, Total);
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
    FBuscaEmCurso = true;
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
    const QPointer<TViewEtapaServidoresAutomatico> view(this);
    // Each scan tells its own news; one cancelled and still ending leaves the page alone.
    using TContagem = std::pair<qint64, qint64>;
    const auto contagem = TEntregaUltimo<TContagem>::Criar([view, Token](const TContagem& c) {
        if (view && !Token->Canceled())
            view->MostrarSondagem(c.first, c.second);
    });
    const auto aviso = [contagem](qint64 Sondados, qint64 Total) {
        contagem->Entregar({Sondados, Total}, Sondados == Total);
    };
    // Every host's servers count, so each goes; a shop has few hosts, and the workers go on
    // without waiting for the window.
    const auto encontrados = [view, Token](const TServidores& Encontrados) {
        HandOver::Post(QCoreApplication::instance(), [view, Token, Encontrados] {
            if (view && !Token->Canceled())
                view->ListarEncontrados(Encontrados);
        });
    };
    try {
        servidores = FPesquisa(Token, aviso, encontrados);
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
    // Posted after every notice of servers found, so it reaches the window after them.
    Sincronizar([this, servidores, Token] {
        if (!Token->Canceled())
            EncerrarPesquisa(servidores);
    });
}

void TViewEtapaServidoresAutomatico::ListarEncontrados(const TServidores& Encontrados)
{
    if (!FBuscaEmCurso)
        return;
    Acrescentar(FServidores, Encontrados);
    ListarServidores();
    if (NaPaginaPesquisa())
        MostrarPagina(PageSelecao);
    else
        MostrarQuantidade();
    Q_EMIT EncontradosExibidos(int(FServidores.size()));
}

void TViewEtapaServidoresAutomatico::EncerrarPesquisa(const TServidores& Encontrados)
{
    FBuscaEmCurso = false;
    // A search that failed after finding some still shows them.
    Acrescentar(FServidores, Encontrados);
    ListarServidores();
    MostrarBusca(false);
    if (NaPaginaPesquisa())
        MostrarPagina(PageSelecao);
    else
        MostrarResultado(false);  // the focus stays where the user has put it meanwhile
}

void TViewEtapaServidoresAutomatico::ListarServidores()
{
    // The list already shown takes the longer list in place: it keeps its selection and the
    // keyboard focus, and nothing is rebuilt under the user's eyes.
    if (auto* frame = qobject_cast<TViewFrameServidores*>(ScrollServidores->widget())) {
        frame->SetServidores(FServidores);
        return;
    }
    if (FServidores.isEmpty())
        return;
    AddFrame(ScrollServidores, new TViewFrameServidores(ScrollServidores, FServidores, true,
                                                        [this](int Index, TServidor& Servidor) {
                                                            SetServidorSelecionado(Index, Servidor);
                                                        }));
}

void TViewEtapaServidoresAutomatico::InterromperBusca()
{
    // Nothing may change the choice, nor press on a second time, while the search stops.
    TViewPrincipal* principal = Principal();
    const QList<QPointer<QWidget>> controles{ScrollServidores, principal ? principal->ButtonProximo : nullptr};
    for (const QPointer<QWidget>& controle : controles)
        if (controle)
            controle->setEnabled(false);
    WaitForCancelPesquisa();
    for (const QPointer<QWidget>& controle : controles)
        if (controle)
            controle->setEnabled(true);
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
        LabelAguarde->setText(TextoAguarde());
    }
    FBuscaEmCurso = false;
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
    if (FEspera)
        FEspera->Cancelar();
    if (FCancelToken) {
        FCancelToken->Cancel();
        FCancelToken.reset();
    }
    FBuscaEmCurso = false;
    if (FTask) {
        try {
            FTask->Cancel();
        } catch (...) {
        }
        LiberarPesquisaNaoIniciada();
        FTask.reset();
    }
}
