// The probe's input through QWindowSystemInterface: the entry point of every platform plugin's
// input, queued like a real device's events and handled by the program's event loop.
#include "SondaEntrada.h"

#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace sonda {

bool EntregaEntrada()
{
    return true;
}

void EntregarTecla(QWindow* janela, int tecla, const QString& texto)
{
    QWindowSystemInterface::handleKeyEvent(janela, QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QWindowSystemInterface::handleKeyEvent(janela, QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
}

void EntregarClique(QWindow* janela, const QPoint& ponto)
{
    const QPointF local(ponto);
    const QPointF global(janela->mapToGlobal(ponto));
    QWindowSystemInterface::handleMouseEvent(janela, local, global, Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
    QWindowSystemInterface::handleMouseEvent(janela, local, global, Qt::LeftButton, Qt::LeftButton,
                                             QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent(janela, local, global, Qt::NoButton, Qt::LeftButton,
                                             QEvent::MouseButtonRelease);
}

}  // namespace sonda
