#pragma once
// The message boxes of a test: installed as the Messages hook in place of the wizard's boxes,
// they show nothing, answer confirmations from a queue and keep every text shown for the
// test to read. Usable from any thread.
//
//     auto mensagens = std::make_shared<TMensagensRoteiro>();
//     const auto anteriores = Messages::SetHook(mensagens);
//     mensagens->ProximaResposta(false);        // the next confirmation answers No
//     ...
//     EXPECT_EQ(mensagens->Textos(), QStringList{...});
//     Messages::SetHook(anteriores);

#include "Service.Messages.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <deque>

struct TMensagemExibida {
    TTipoMensagem Tipo;
    QString Texto;
    bool DefaultYes = false;  // Confirm only

    friend bool operator==(const TMensagemExibida&, const TMensagemExibida&) = default;
};

class TMensagensRoteiro final : public IMessagesHook {
public:
    bool Confirm(const QString& Value, bool DefaultYes) override;
    void Error(const QString& Value) override { Registrar(TTipoMensagem::tmError, Value, false); }
    void Info(const QString& Value) override { Registrar(TTipoMensagem::tmInfo, Value, false); }
    void Warning(const QString& Value) override { Registrar(TTipoMensagem::tmWarning, Value, false); }

    // The next confirmations answer these, in order; with the queue empty a confirmation
    // answers its default button, as pressing Enter would.
    void ProximaResposta(bool Sim);
    QList<TMensagemExibida> Exibidas() const;
    QStringList Textos() const;
    void LimparExibidas();

private:
    void Registrar(TTipoMensagem Tipo, const QString& Value, bool DefaultYes);

    mutable QMutex FLock;
    std::deque<bool> FRespostas;
    QList<TMensagemExibida> FExibidas;
};
