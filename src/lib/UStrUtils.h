#pragma once
// Text routines whose exact rules the stored data depends on.

#include <QString>

namespace StrUtils {

// Removes leading and trailing characters of code 32 or below: blanks and control characters,
// but not the no-break space or other Unicode spaces (QString::trimmed would take those too).
QString Trim(const QString& text);

}  // namespace StrUtils
