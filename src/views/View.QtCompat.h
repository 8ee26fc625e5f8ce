#pragma once
// The window side of what Qt 5.15 and Qt 6 do differently (src/types/QtCompat.h holds the
// rest): here, what must be settled before the application object exists.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGlobal>

namespace QtCompat {

// Qt 6 always scales windows and pictures to the screen's DPI, fractional factors (125 %, 150 %)
// as they are; Qt 5.15 only when asked, and before any application object exists. Without it
// a till at 125 % would show the wizard small and its pictures blurred.
inline void EscalarComoQt6()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#endif
}

}  // namespace QtCompat
