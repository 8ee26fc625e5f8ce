#pragma once
// The four message boxes of the wizard. The boxes are windows of the user-interface library,
// which installs itself here as the hook at start-up; tests install their own. Without a
// hook nobody can answer: notices go to the log and a confirmation answers No.

#include <QString>

#include <memory>

// The four kinds of box.
enum class TTipoMensagem { tmConfirm, tmError, tmInfo, tmWarning };

class IMessagesHook {
public:
    virtual ~IMessagesHook() = default;
    virtual bool Confirm(const QString& Value, bool DefaultYes) = 0;  // "Confirmação"
    virtual void Error(const QString& Value) = 0;                     // "Erro"
    virtual void Info(const QString& Value) = 0;                      // "Informação"
    virtual void Warning(const QString& Value) = 0;                   // "Atenção"
};

class Messages {
public:
    static bool Confirm(const QString& Value, bool DefaultYes = true);
    static void Error(const QString& Value);
    static void Info(const QString& Value);
    static void Warning(const QString& Value);

    // Installs the boxes (null removes them); returns the previous hook.
    static std::shared_ptr<IMessagesHook> SetHook(std::shared_ptr<IMessagesHook> Hook);
};
