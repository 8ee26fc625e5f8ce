#pragma once
// Rebuilds the single command-line text that Windows hands a process, from the argument
// list that a posix process receives, so that the tag parser sees the same text on both.

#include <QString>
#include <QStringList>

namespace platform {

// One argument as CommandLineToArgvW reads it back: left bare unless empty or holding blanks,
// tabs, line breaks or double quotes; otherwise enclosed in double quotes, with the
// backslashes before a quote (or before the closing quote) doubled.
QString QuoteWindowsArgument(const QString& argument);

// The program path in double quotes, then every argument quoted as above, one blank between.
QString BuildWindowsCommandLine(const QString& programPath, const QStringList& arguments);

// The absolute path of the running program from argv[0]: taken as a path when it holds a
// separator, otherwise looked up on PATH like the shell did.
QString ResolveProgramPath(const QString& argv0);

}  // namespace platform
