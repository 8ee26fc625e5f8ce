// One reconnection attempt of the connection-loss dialog. Only the connection attempt runs on
// a worker; the user-interface thread polls it every 50 milliseconds and keeps processing
// events meanwhile, so the window answers and the busy indicator turns.
#include "View.MensagemPerdaConexao.h"

#include "Service.Database.h"
#include "Threading.Task.h"
#include "ULogLibHelper.h"
#include "View.IndicadorOcupado.h"
#include "View.LabelClicavel.h"
#include "View.Estilo.h"
#include "View.Principal.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

#include <atomic>

namespace {
constexpr int kIntervaloConsulta = 50;
}

bool TViewMensagemPerdaConexao::RealizarTentativaDeConexao()
{
    try {
        if (!FConnection)
            return false;
        FConnection->Connect();
        return true;
    } catch (const std::exception& e) {
        TLogLibHelper::AddLogExcecao(FLog, e);
        return false;
    }
}

void TViewMensagemPerdaConexao::MostrarContagem(bool Contando)
{
    pnlMensagem->setVisible(Contando);
    imgCabo->setVisible(Contando);
    btnConfirmar->setVisible(Contando);
    lblSegundos->setVisible(Contando);
    pnlTentativa->setVisible(!Contando);
    if (Contando)
        Indicador->Parar();
    else
        Indicador->Iniciar();
    QFont fonte = lblTitulo->font();
    fonte.setBold(!Contando);
    lblTitulo->setFont(fonte);
    lblTitulo->setText(Contando ? QStringLiteral("Uma nova tentativa de conexão será realizada em")
                                : QStringLiteral("Evite fechar o software durante a tentativa de conexão."));
}

void TViewMensagemPerdaConexao::Confirmar()
{
    if (FTentando)
        return;
    FTentando = true;
    std::atomic<bool> conectou = false;
    std::shared_ptr<ITask> tarefa;
    try {
        tmrContador->stop();
        MostrarContagem(false);
        QCoreApplication::processEvents();
        tarefa = TTask::Run([this, &conectou] { conectou = RealizarTentativaDeConexao(); });
        while (!tarefa->Wait(0)) {
            QCoreApplication::processEvents();
            tarefa->Wait(kIntervaloConsulta);
        }
    } catch (...) {
        // The worker uses this dialog: it must be over before the dialog goes on.
        if (tarefa)
            tarefa->Wait();
        TViewPrincipal::MostrarExcecao(std::current_exception());
    }
    FTentando = false;
    if (conectou) {
        accept();
        return;
    }
    MostrarContagem(true);
    FSegundosRestantes = SegundosEspera;
    lblSegundos->setText(QStringLiteral("15 segundos"));
    tmrContador->start();
    QCoreApplication::processEvents();
    if (FCancelarPendente)
        reject();
}
