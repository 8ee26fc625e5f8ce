// The probe's input through QWindowSystemInterface: the entry point of every platform plugin's
// input, queued like a real device's events and handled by the program's event loop.
#include "SondaEntrada.h"

#include <QWindow>
#include <private/qhighdpiscaling_p.h>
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
    // The platform speaks in the screen's own pixels, which Qt's scaling (125 %, 150 %) maps
    // back to the widgets' coordinates.
    const QPointF local = QHighDpi::toNativeLocalPosition(QPointF(ponto), janela);
    const QPointF global = QHighDpi::toNativePixels(QPointF(janela->mapToGlobal(ponto)), janela);
    QWindowSystemInterface::handleMouseEvent(janela, local, global, Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
    QWindowSystemInterface::handleMouseEvent(janela, local, global, Qt::LeftButton, Qt::LeftButton,
                                             QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent(janela, local, global, Qt::NoButton, Qt::LeftButton,
                                             QEvent::MouseButtonRelease);
}

}  // namespace sonda
