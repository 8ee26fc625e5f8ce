#pragma once
// Input that a test sends to the program through the probe, delivered where the platform
// delivers a real keyboard's and mouse's: Qt's window-system queue, so that the program's own
// widgets get spontaneous key and mouse events, modality and focus applied by Qt as usual.
// Only where no keyboard driver can be fed from outside (the Windows build under Wine); the
// Linux probe leaves input to Qt's evdev keyboard and says so.

#include <QPoint>
#include <QString>

class QWindow;

namespace sonda {

// Whether this build of the probe delivers input at all.
bool EntregaEntrada();

// Presses and releases one key (a Qt::Key) on the window, with the text it types.
void EntregarTecla(QWindow* janela, int tecla, const QString& texto);

// Moves the mouse to the point (in the window's own coordinates) and clicks its left button.
void EntregarClique(QWindow* janela, const QPoint& ponto);

}  // namespace sonda
