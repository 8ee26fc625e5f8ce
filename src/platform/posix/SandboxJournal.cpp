#include "SandboxJournal.h"

#include <QFile>
#include <QMutex>

namespace platform {
namespace {

// Workers of the network scan and of the environment step may act at the same time; one
// lock for the whole process keeps their lines whole, whatever the number of sandboxes.
QMutex gJournalMutex;

}  // namespace

SandboxJournal::SandboxJournal(const QString& filePath) : FFilePath(filePath) {}

bool SandboxJournal::append(const QString& kind, const QString& text) const
{
    QString line = kind + QStringLiteral(": ") + text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line += QLatin1Char('\n');

    QMutexLocker lock(&gJournalMutex);
    QFile file(FFilePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = line.toUtf8();
    return file.write(bytes) == bytes.size();
}

QStringList SandboxJournal::lines() const
{
    QMutexLocker lock(&gJournalMutex);
    QFile file(FFilePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList result = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!result.isEmpty() && result.constLast().isEmpty())
        result.removeLast();
    return result;
}

}  // namespace platform
