#pragma once
// The user-interface side of the server service: the panel that shows one failure of the
// installation in the failure list, and the opening of the help article its link names.

#include "Types.Instalador.h"

class QObject;
class QFrame;
class TViewEtapa;

class ServerServicePainel {
public:
    // A new panel for the failure, owned by nobody until it is placed. View gives the red
    // failure mark; Index becomes the panel's tag (property "Tag").
    static QFrame* GetPanelErro(const TerroInstalacao& Erro, const TViewEtapa* View, int Index);

    // Opens the address held in the hint (tool tip) of the clicked label; a failure is ignored.
    static void LabelAbreChamadoClick(QObject* Sender);

    static constexpr int AlturaPainel = 80;
};
