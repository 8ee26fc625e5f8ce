#pragma once
// The wizard's message boxes in Qt: the hook behind Messages (Confirm, Error, Info, Warning),
// installed at start-up. A box asked for on a worker thread is shown by the user-interface
// thread while the worker waits for the answer.

#include "Service.Messages.h"

#include <QString>

#include <memory>

class TMessagesQt final : public IMessagesHook {
public:
    // Creates a hook, installs it in Messages and returns it.
    static std::shared_ptr<TMessagesQt> Instalar();

    bool Confirm(const QString& Value, bool DefaultYes) override;
    void Error(const QString& Value) override;
    void Info(const QString& Value) override;
    void Warning(const QString& Value) override;

    // Title of the box of each kind: "Confirmação", "Erro", "Informação", "Atenção".
    static QString Titulo(TTipoMensagem Tipo);

private:
    static bool Mostrar(TTipoMensagem Tipo, const QString& Value, bool DefaultYes);
    static bool MostrarCaixa(TTipoMensagem Tipo, const QString& Value, bool DefaultYes);
};
