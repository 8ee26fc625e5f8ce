#include "View.Etapa.Configuracao.h"

#include "View.EntregaUltimo.h"
#include "View.Estilo.h"
#include "View.Principal.Fabricas.h"
#include "View.Principal.h"
#include "View.Propagandas.h"
#include "View.Rotulo.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Hands the engine's calls, made on its workers, to the user-interface thread and waits for
// them. The view may be gone by then (the engine keeps its observer to the end). Progress,
// told after every part, is not waited for: only its latest state is shown.
class TViewEtapaConfiguracao::TObservador final : public IAmbienteObserver {
public:
    explicit TObservador(TViewEtapaConfiguracao* View)
        : FView(View),
          FProgresso(TEntregaUltimo<TProgressoPacote>::Criar([View = QPointer<TViewEtapaConfiguracao>(View)](
                                                                  const TProgressoPacote& Estado) {
              if (View)
                  View->MostrarProgresso(Estado);
          }))
    {
    }

    void Progresso(const TProgressoPacote& Estado) override { FProgresso->Entregar(Estado, Estado.Fracao >= 1.0); }
    void SetStatus(const QString& Texto) override
    {
        TViewEtapa::Sincronizar([this, Texto] {
            if (FView)
                FView->SetStatus(Texto);
        });
    }
    void AdicionarErro(const TerroInstalacao& Erro) override
    {
        TViewEtapa::Sincronizar([this, Erro] {
            if (FView)
                FView->AdicionarErro(Erro);
        });
    }
    void Encerrar(bool Cancelado) override
    {
        TViewEtapa::Sincronizar([this, Cancelado] {
            if (FView)
                FView->NotifyTerminateExecucao(Cancelado);
        });
    }

private:
    QPointer<TViewEtapaConfiguracao> FView;  // read on the user-interface thread only
    const std::shared_ptr<TEntregaUltimo<TProgressoPacote>> FProgresso;
};

TViewEtapaConfiguracao::TViewEtapaConfiguracao(QWidget* AOwner) : TViewEtapa(AOwner)
{
    setObjectName(QStringLiteral("ViewEtapaConfiguracao"));
    SetCaption(QStringLiteral("Passo 5 de 6 - Criando e configurando o terminal"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    LabelAguarde = new TRotulo(QStringLiteral("Aguarde, buscando os servidores disponíveis na rede..."), this);
    LabelAguarde->setObjectName(QStringLiteral("LabelAguarde"));
    LabelProgresso = new TRotulo(QString(), this);
    LabelProgresso->setObjectName(QStringLiteral("LabelProgresso"));
    LabelProgresso->hide();
    Progress = Estilo::BarraEspera(this);
    auto* borda = new QFrame(this);
    borda->setObjectName(QStringLiteral("ShapeBorda"));
    borda->setFrameShape(QFrame::Box);
    borda->setStyleSheet(QStringLiteral("QFrame#ShapeBorda { border: 1px solid #DCDCDC; }"));
    auto* bordaLayout = new QVBoxLayout(borda);
    bordaLayout->setContentsMargins(1, 1, 1, 1);
    PanelPropaganda = new QWidget(borda);
    PanelPropaganda->setObjectName(QStringLiteral("PanelPropaganda"));
    auto* propaganda = new QVBoxLayout(PanelPropaganda);
    propaganda->setContentsMargins(0, 0, 0, 0);
    bordaLayout->addWidget(PanelPropaganda);
    layout->addWidget(LabelAguarde);
    layout->addWidget(LabelProgresso);
    layout->addWidget(Progress);
    layout->addWidget(borda, 1);

    TimerExecutar = new QTimer(this);
    TimerExecutar->setObjectName(QStringLiteral("TimerExecutar"));
    TimerExecutar->setSingleShot(true);
    TimerExecutar->setInterval(500);
    connect(TimerExecutar, &QTimer::timeout, this,
            [this] { TViewPrincipal::Protegido([this] { TimerExecutarTimer(); }); });
    TimerExecutar->start();
}

TViewEtapaConfiguracao::~TViewEtapaConfiguracao()
{
    try {
        TimerExecutar->stop();
        // The wait below runs an event loop: a deletion the wizard left pending for this view
        // must not be delivered to it while it is being destroyed.
        QCoreApplication::removePostedEvents(this, QEvent::DeferredDelete);
        CancelarEAguardar();
        if (FView) {
            FView->Parar();
            delete FView;
            FView = nullptr;
        }
    } catch (...) {
        // A view going away never raises.
    }
}

void TViewEtapaConfiguracao::TimerExecutarTimer()
{
    TimerExecutar->stop();
    if (FIniciado)
        return;
    TViewPrincipal* principal = Principal();
    if (!principal)
        return;
    principal->ButtonAnterior->setEnabled(false);
    principal->ButtonFechar->setEnabled(false);
    principal->ButtonProximo->setEnabled(false);
    FView = new TViewPropagandas(PanelPropaganda);
    PanelPropaganda->layout()->addWidget(FView);
    FView->show();
    PanelPropaganda->repaint();

    TAmbienteParametros parametros;
    parametros.Servidor = principal->FServidor;
    parametros.Usuario = principal->FUsuario;
    parametros.Atalhos = principal->FAtalhos;
    parametros.Local = principal->FLocal;
    parametros.Estacao = TEstacao::Atual();
    FToken = TCancelToken::Create();
    FObservador = std::make_shared<TObservador>(this);
    FAmbiente = std::make_unique<TCriarAmbiente>(parametros, FObservador, FToken);
    FIniciado = true;
    FAmbiente->CriarAmbiente();
}

void TViewEtapaConfiguracao::SetStatus(const QString& Texto)
{
    // The download belongs to the status it came under; the next one ends its display.
    if (Texto != LabelAguarde->text() && LabelProgresso->isVisibleTo(this)) {
        LabelProgresso->hide();
        Progress->setRange(0, 0);
    }
    LabelAguarde->setText(Texto);
    Q_EMIT StatusAlterado(Texto);
}

void TViewEtapaConfiguracao::MostrarProgresso(const TProgressoPacote& Estado)
{
    constexpr int KEscala = 1000;
    const QString texto = Estado.Texto();
    LabelProgresso->setText(texto);
    LabelProgresso->show();
    Progress->setRange(0, KEscala);
    Progress->setValue(static_cast<int>(Estado.Fracao * KEscala));
    Q_EMIT ProgressoAlterado(texto, Estado.Percentual());
}

void TViewEtapaConfiguracao::AdicionarErro(const TerroInstalacao& Erro)
{
    if (TViewPrincipal* principal = Principal())
        principal->FErros.append(Erro);
}

void TViewEtapaConfiguracao::NotifyTerminateExecucao(bool Cancelado)
{
    FTerminado = true;
    if (FEspera)
        FEspera->quit();
    Q_EMIT AmbienteEncerrado(Cancelado);
    // A run stopped on request, or one that ends while the wizard is closing, moves nowhere.
    if (Cancelado || FEncerrando)
        return;
    if (TViewPrincipal* principal = Principal()) {
        principal->ButtonFechar->setEnabled(true);
        principal->ButtonProximoClick(nullptr);
    }
}

void TViewEtapaConfiguracao::CancelarEAguardar()
{
    FEncerrando = true;
    if (!FIniciado || FTerminado)
        return;
    FToken->Cancel();
    // Sleeps in the event loop: the engine's hand-overs still run, and its end wakes the loop.
    while (!FTerminado) {
        QEventLoop loop;
        FEspera = &loop;
        loop.exec();
        FEspera = nullptr;
    }
}

TNotifyEvent TViewEtapaConfiguracao::Encerrar()
{
    return [this](QObject*) { CancelarEAguardar(); };
}

void TViewEtapaConfiguracao::Cancelar()
{
    CancelarEAguardar();
}

TViewEtapa* CriarViewEtapaConfiguracao(QWidget* AOwner)
{
    return new TViewEtapaConfiguracao(AOwner);
}
