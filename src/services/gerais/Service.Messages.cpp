#include "Service.Messages.h"

#include "Service.Logger.h"

#include <QMutex>

namespace {

QMutex gLock;
std::shared_ptr<IMessagesHook> gHook;

std::shared_ptr<IMessagesHook> Hook()
{
    QMutexLocker lock(&gLock);
    return gHook;
}

void Unanswered(const QString& kind, const QString& value)
{
    LoggerService::Add(QStringLiteral("Messages.%1: %2").arg(kind, value));
}

}  // namespace

bool Messages::Confirm(const QString& Value, bool DefaultYes)
{
    if (const auto hook = Hook())
        return hook->Confirm(Value, DefaultYes);
    Unanswered(QStringLiteral("Confirm"), Value);
    return false;
}

void Messages::Error(const QString& Value)
{
    if (const auto hook = Hook())
        return hook->Error(Value);
    Unanswered(QStringLiteral("Error"), Value);
}

void Messages::Info(const QString& Value)
{
    if (const auto hook = Hook())
        return hook->Info(Value);
    Unanswered(QStringLiteral("Info"), Value);
}

void Messages::Warning(const QString& Value)
{
    if (const auto hook = Hook())
        return hook->Warning(Value);
    Unanswered(QStringLiteral("Warning"), Value);
}

std::shared_ptr<IMessagesHook> Messages::SetHook(std::shared_ptr<IMessagesHook> Hook)
{
    QMutexLocker lock(&gLock);
    std::swap(gHook, Hook);
    return Hook;
}
