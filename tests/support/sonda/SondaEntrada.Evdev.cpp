// The Linux probe takes no input: the tests type on Qt's evdev keyboard driver, which the
// program loads beside it (tests/e2e/ProgramaNaTela.h).
#include "SondaEntrada.h"

namespace sonda {

bool EntregaEntrada()
{
    return false;
}

void EntregarTecla(QWindow*, int, const QString&) {}

void EntregarClique(QWindow*, const QPoint&) {}

}  // namespace sonda
