#pragma once
// The wizard's message boxes in Qt: the hook behind Messages (Confirm, Error, Info, Warning).
// Installed at start-up; tests install one in script mode, where no box is shown, answers
// come from a queue and every text shown is kept for the test to read.

#include "Service.Messages.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <deque>
#include <memory>

enum class TTipoMensagem { tmConfirm, tmError, tmInfo, tmWarning };

struct TMensagemExibida {
    TTipoMensagem Tipo;
    QString Texto;
    bool DefaultYes = false;  // Confirm only

    friend bool operator==(const TMensagemExibida&, const TMensagemExibida&) = default;
};

class TMessagesQt final : public IMessagesHook {
public:
    // Creates a hook, installs it in Messages and returns it.
    static std::shared_ptr<TMessagesQt> Instalar(bool ARoteiro = false);

    explicit TMessagesQt(bool ARoteiro = false) : FRoteiro(ARoteiro) {}

    bool Confirm(const QString& Value, bool DefaultYes) override;
    void Error(const QString& Value) override;
    void Info(const QString& Value) override;
    void Warning(const QString& Value) override;

    // Script mode: the next confirmations answer these, in order; with the queue empty a
    // confirmation answers its default button, as pressing Enter would.
    void ProximaResposta(bool Sim);
    QList<TMensagemExibida> Exibidas() const;
    QStringList Textos() const;
    void LimparExibidas();

    // Title of the box of each kind: "Confirmação", "Erro", "Informação", "Atenção".
    static QString Titulo(TTipoMensagem Tipo);

private:
    bool Mostrar(TTipoMensagem Tipo, const QString& Value, bool DefaultYes);
    bool MostrarCaixa(TTipoMensagem Tipo, const QString& Value, bool DefaultYes);

    const bool FRoteiro;
    mutable QMutex FLock;
    std::deque<bool> FRespostas;
    QList<TMensagemExibida> FExibidas;
};
