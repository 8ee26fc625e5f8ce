// Process entry. With --unattended, --check, --list-servers or --help the installer runs
// without a window and ends with an exit code. Otherwise a process started by hand relaunches
// itself elevated and ends; the elevated copy (or one under a debugger) runs the wizard.
#include "App.Iniciar.h"
#include "Desassistido.Opcoes.h"
#include "Desassistido.h"
#include "Helper.Inicializacao.h"
#include "Platform.h"
#include "Service.Ambiente.Atualizacao.h"
#include "View.QtCompat.h"

#include <QApplication>
#include <QCoreApplication>

int main(int argc, char** argv)
{
    platform::prepareProcess();
    QtCompat::EscalarComoQt6();
    bool worker = false;
    {
        QCoreApplication launcher(argc, argv);
        if (OpcoesDesassistido::Pedido(QCoreApplication::arguments()))
            return ExecutarDesassistido(QCoreApplication::arguments());
        worker = DeveIniciarAplicacao();
        if (!worker)
            IniciarAplicacaoComTratamentoAreaTrabalhoUsuarioNaoAdministrador();
    }
    if (!worker)
        return 0;
    TAtualizacaoPasta::RetomarInterrompidas();
    QApplication app(argc, argv);
    IniciarAplicacao(app);
    return 0;
}
