#include "WindowsCommandLine.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString QuoteWindowsArgument(const QString& argument)
{
    const bool needsQuotes = argument.isEmpty()
        || argument.contains(QLatin1Char(' ')) || argument.contains(QLatin1Char('\t'))
        || argument.contains(QLatin1Char('\n')) || argument.contains(QLatin1Char('\v'))
        || argument.contains(QLatin1Char('"'));
    if (!needsQuotes)
        return argument;

    QString quoted(QLatin1Char('"'));
    qsizetype backslashes = 0;
    for (const QChar c : argument) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        if (c == QLatin1Char('"')) {
            // Every backslash before a quote is escaped, and so is the quote itself.
            quoted += QString(backslashes * 2 + 1, QLatin1Char('\\'));
            quoted += c;
        } else {
            quoted += QString(backslashes, QLatin1Char('\\'));
            quoted += c;
        }
        backslashes = 0;
    }
    // Backslashes before the closing quote would otherwise escape it.
    quoted += QString(backslashes * 2, QLatin1Char('\\'));
    quoted += QLatin1Char('"');
    return quoted;
}

QString BuildWindowsCommandLine(const QString& programPath, const QStringList& arguments)
{
    QString line = QLatin1Char('"') + programPath + QLatin1Char('"');
    for (const QString& argument : arguments)
        line += QLatin1Char(' ') + QuoteWindowsArgument(argument);
    return line;
}

QString ResolveProgramPath(const QString& argv0)
{
    if (argv0.isEmpty())
        return {};
    if (!argv0.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(argv0);
        if (!found.isEmpty())
            return QDir::cleanPath(found);
    }
    return QDir::cleanPath(QFileInfo(argv0).absoluteFilePath());
}

}  // namespace platform
