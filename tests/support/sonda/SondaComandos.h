#pragma once
// The requests a test sends the probe, one JSON object a line, and the answer to each
// ({"resposta": <the request's kind>, ...}). "janela" names a visible top-level window by its
// class; without it the request is for the active window, or else the topmost visible one.
//   {"tecla": <Qt::Key>, "texto": "<what it types>"}   one key pressed and released
//   {"digitar": "<text>"}                              a key for each character
//   {"clique": [x, y]}                                 a left click at that point of the window
//   {"medir": true}                 answer "problemas": what is clipped or overlaps (SondaMedidas.h),
//                                   and "dpi": the window's dots per inch, its scaling included
//   {"foto": "<file>"}              the window rendered into a PNG file; answer "ok"
// Input is refused ("ok": false, "erro") by a probe that delivers none (SondaEntrada.h).

#include <QJsonObject>

namespace sonda {

QJsonObject Atender(const QJsonObject& pedido);

}  // namespace sonda
