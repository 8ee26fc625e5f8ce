#pragma once
// What the views' tests read differently from Qt 5.15 and Qt 6 (src/types/QtCompat.h holds
// the program's own differences).

#include <QLabel>
#include <QPixmap>
#include <QtGlobal>

namespace QtCompat {

// The picture a label shows: Qt 5 hands out a pointer to it (null when there is none), Qt 6 a copy.
inline QPixmap PixmapDe(const QLabel& Rotulo)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return Rotulo.pixmap(Qt::ReturnByValue);
#else
    return Rotulo.pixmap();
#endif
}

}  // namespace QtCompat
