// The driver's moves between steps: which view each step gets, what leaving a step forwards
// keeps of it, the back moves and the side moves (manual entry, retry, failure details).
#include "View.Principal.h"

#include "View.Etapa.Autenticacao.h"
#include "View.ErrosInstalacao.h"
#include "View.Etapa.Feedback.h"
#include "View.Etapa.InformacoesAdicionais.h"
#include "View.Etapa.Inicial.h"
#include "View.Etapa.SelUsuario.h"
#include "View.Etapa.Servidores.h"
#include "View.RadioGroup.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

using Types::Instalador::TEtapaInstalacao;

void TViewPrincipal::Atualizar()
{
    DescartarView();
    ColocarView(CriarView(FEtapa));
    AtualizarRodape();
}

TViewEtapa* TViewPrincipal::CriarView(TEtapaInstalacao AEtapa)
{
    switch (AEtapa) {
    case TEtapaInstalacao::eiInicial:
        return new TViewEtapaInicial(PanelView);
    case TEtapaInstalacao::eiEtapa1_Servidores: {
        FServidor.Reset();
        if (FModo == TModoInstalacao::miAutomatico) {
            TViewEtapa* view = Fabricas.ServidoresAutomatico(PanelView);
            view->SetOnTerminate([this](QObject* Sender) { NotifyOnTerminate(Sender); });
            return view;
        }
        return Fabricas.ServidoresAvancado(PanelView);
    }
    case TEtapaInstalacao::eiEtapa2_SelUsuario:
        return new TViewEtapaSelTipoUsuario(PanelView, FServidor);
    case TEtapaInstalacao::eiEtapa3_Autenticacao:
        return new TViewEtapaAutenticacao(PanelView, FServidor, FTipoUsuario);
    case TEtapaInstalacao::eiEtapa4_InformacoesAdicionais:
        return new TViewEtapaInfoAdicional(PanelView, FServidor, FModo);
    case TEtapaInstalacao::eiEtapa5_Configuracao: {
        TViewEtapa* view = Fabricas.Configuracao(PanelView);
        view->SetOnTerminate([this](QObject* Sender) { NotifyOnTerminate(Sender); });
        return view;
    }
    case TEtapaInstalacao::eiEtapa6_Feedback:
        return new TViewEtapaConclusao(PanelView, FServidor, FUsuario, FErros, FAtalhos);
    }
    return new TViewEtapaInicial(PanelView);
}

void TViewPrincipal::DescartarView()
{
    if (!FView)
        return;
    // The request may come from a handler of this very view: hide it now, delete it once
    // control is back in the event loop.
    TViewEtapa* antiga = FView;
    FView = nullptr;
    antiga->disconnect(this);
    antiga->hide();
    PanelView->layout()->removeWidget(antiga);
    antiga->deleteLater();
}

void TViewPrincipal::ColocarView(TViewEtapa* AView)
{
    FView = AView;
    PanelView->layout()->addWidget(AView);
    AView->show();
    AView->FormShow();
    LabelTitulo->setText(AView->Caption());
    connect(AView, &TViewEtapa::CaptionAlterado, this, [this, AView](const QString& ACaption) {
        if (FView == AView)
            LabelTitulo->setText(ACaption);
    });
    if (AView->ProcessaAoIniciar())
        AView->SetOnTerminate([this](QObject* Sender) { NotifyOnTerminate(Sender); });
    ImageLogo->setVisible(FEtapa == TEtapaInstalacao::eiInicial);
}

void TViewPrincipal::AtualizarRodape()
{
    const bool inicial = FEtapa == TEtapaInstalacao::eiInicial;
    const bool feedback = FEtapa == TEtapaInstalacao::eiEtapa6_Feedback;
    ImageLogo->setVisible(inicial);
    ButtonAnterior->setVisible(!inicial && !feedback);
    ButtonProximo->setVisible(!feedback);
}

void TViewPrincipal::HabilitarProximoConformeView()
{
    ButtonProximo->setEnabled(FView && FView->CanContinue());
}

void TViewPrincipal::ButtonProximoClick(QObject* Sender)
{
    if (!FView || !FView->Prosseguir())
        return;
    if (const TNotifyEvent proximo = FView->ProximoPasso()) {
        proximo(Sender);
    } else {
        TEtapaInstalacao nova = FEtapa;
        switch (FEtapa) {
        case TEtapaInstalacao::eiInicial:
            if (auto* view = qobject_cast<TViewEtapaInicial*>(FView))
                FModo = view->ModoInstalacao();
            nova = TEtapaInstalacao::eiEtapa1_Servidores;
            break;
        case TEtapaInstalacao::eiEtapa1_Servidores:
            if (auto* view = qobject_cast<TViewEtapaServidores*>(FView))
                FServidor = view->Servidor();
            nova = TEtapaInstalacao::eiEtapa2_SelUsuario;
            break;
        case TEtapaInstalacao::eiEtapa2_SelUsuario:
            nova = TEtapaInstalacao::eiEtapa3_Autenticacao;
            break;
        case TEtapaInstalacao::eiEtapa3_Autenticacao:
            if (auto* view = qobject_cast<TViewEtapaAutenticacao*>(FView))
                FUsuario = view->Usuario();
            nova = TEtapaInstalacao::eiEtapa4_InformacoesAdicionais;
            break;
        case TEtapaInstalacao::eiEtapa4_InformacoesAdicionais:
            if (auto* view = qobject_cast<TViewEtapaInfoAdicional*>(FView)) {
                FAtalhos = view->Atalhos();
                FLocal = view->Local();
            }
            FErros.clear();
            nova = TEtapaInstalacao::eiEtapa5_Configuracao;
            break;
        case TEtapaInstalacao::eiEtapa5_Configuracao:
        case TEtapaInstalacao::eiEtapa6_Feedback:
            nova = TEtapaInstalacao::eiEtapa6_Feedback;
            break;
        }
        if (nova == TEtapaInstalacao::eiEtapa3_Autenticacao) {
            if (auto* view = qobject_cast<TViewEtapaSelTipoUsuario*>(FView))
                FTipoUsuario = view->rgTipoUsuario->ItemIndex();
        }
        FEtapa = nova;
        Atualizar();
    }
    // The user-type step enabled the button when shown and keeps it so.
    if (FEtapa != TEtapaInstalacao::eiEtapa2_SelUsuario)
        HabilitarProximoConformeView();
}

void TViewPrincipal::ButtonAnteriorClick(QObject* Sender)
{
    if (!FView)
        return;
    try {
        if (const TNotifyEvent anterior = FView->PassoAnterior()) {
            anterior(Sender);
            return;
        }
    } catch (const EAbort&) {
        return;
    }
    switch (FEtapa) {
    case TEtapaInstalacao::eiInicial:
        break;
    case TEtapaInstalacao::eiEtapa1_Servidores:
    case TEtapaInstalacao::eiEtapa6_Feedback:
        FEtapa = TEtapaInstalacao::eiInicial;
        break;
    default:
        FEtapa = static_cast<TEtapaInstalacao>(static_cast<int>(FEtapa) - 1);
        break;
    }
    Atualizar();
}

void TViewPrincipal::SolicitarEntradaManual()
{
    if (!FView || !FView->Prosseguir())
        return;
    FModo = TModoInstalacao::miAvancado;
    FEtapa = TEtapaInstalacao::eiEtapa1_Servidores;
    Atualizar();
    HabilitarProximoConformeView();
}

void TViewPrincipal::SolicitarNovaTentativa()
{
    ButtonAnterior->setEnabled(true);
    FEtapa = TEtapaInstalacao::eiEtapa4_InformacoesAdicionais;
    Atualizar();
    HabilitarProximoConformeView();
}

void TViewPrincipal::MostrarErros()
{
    if (FEtapa != TEtapaInstalacao::eiEtapa6_Feedback)
        return;
    DescartarView();
    ColocarView(new TViewErrosInstalacao(PanelView, FErros));
}

void TViewPrincipal::RetornarViewFeedback()
{
    if (FEtapa != TEtapaInstalacao::eiEtapa6_Feedback)
        return;
    DescartarView();
    ColocarView(new TViewEtapaConclusao(PanelView, FServidor, FUsuario, FErros, FAtalhos));
}

void TViewPrincipal::NotifyOnTerminate(QObject*) {}
