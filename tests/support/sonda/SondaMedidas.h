#pragma once
// What the probe measures on a window in the program's own process, with the program's own
// fonts: where its widgets are (for the test to aim a click) and what is clipped or overlaps.

#include <QJsonArray>
#include <QStringList>

class QWidget;

namespace sonda {

// The window's visible widgets that a test can name (an object name, a text or a class of the
// program's own): class, name, text and the rectangle in the window's coordinates.
QJsonArray WidgetsVisiveis(const QWidget& janela);

// What a user would see cut or covered on the window, one line each; empty when nothing is:
//   - a visible widget that reaches outside its parent's rectangle (outside the scrolled
//     content of a scroll area, which is clipped by design);
//   - a label whose text (QFontMetrics of its own font) or picture does not fit its contents,
//     a button whose text does not;
//   - two visible widgets placed by the same layout that overlap.
QStringList Problemas(const QWidget& janela);

}  // namespace sonda
