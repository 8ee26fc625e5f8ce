#pragma once
// Picks a server in a step's list as the user does: a click on its card.

#include "View.Frame.Servidores.h"

#include <QScrollArea>
#include <QTest>

// Clicks the card of this schema (on this host when one is named) in the list; the index of
// the card, or -1 when the list has no such card.
inline int ClicarCartaoServidor(QScrollArea& lista, const QString& database, const QString& host = {})
{
    auto* frame = lista.findChild<TViewFrameServidores*>();
    if (!frame)
        return -1;
    for (int i = 0; i < frame->Servidores().size(); ++i) {
        const TServidor& s = frame->Servidores().at(i);
        if (s.Database == database && (host.isEmpty() || s.IP == host)) {
            QTest::mouseClick(frame, Qt::LeftButton, {}, frame->GetPanelBounds(i).center());
            return frame->ServidorIndex() == i ? i : -1;
        }
    }
    return -1;
}
