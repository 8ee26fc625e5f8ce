#pragma once
// The few places where Qt 5.15 and Qt 6 need different calls for the same behaviour. The
// program is built against either (Qt 5.15 is the one that runs on Windows 7 and on 32-bit
// Windows); everything else in the sources uses only what both have.

#include <QtGlobal>
#include <QTextStream>

namespace QtCompat {

// Text read from standard input (passwords of an unattended run) is UTF-8 whatever the
// system's code page: Qt 6 reads UTF-8 by default, Qt 5 would take the locale's codec (the
// ANSI code page on Windows, ASCII under the C locale).
inline void LerUtf8(QTextStream& Entrada)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    Entrada.setCodec("UTF-8");
#else
    Entrada.setEncoding(QStringConverter::Utf8);
#endif
}

}  // namespace QtCompat
