#pragma once
// The few places where Qt 5.15 and Qt 6 need different calls for the same behaviour. The
// program is built against either (Qt 5.15 is the one that runs on Windows 7 and on 32-bit
// Windows); everything else in the sources uses only what both have.

#include <QtGlobal>
#include <QTextStream>
#include <QVariant>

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

// Whether a value stands for SQL NULL: no value at all, or nullptr. Qt 6's QVariant::isNull
// says exactly that; Qt 5's says true for a null string or byte array too, which the database
// stores and returns as an empty text or an empty binary, not as NULL.
inline bool Nulo(const QVariant& Valor)
{
    return !Valor.isValid() || Valor.userType() == QMetaType::Nullptr;
}

}  // namespace QtCompat
