#pragma once
// The discovery trace: "Log.txt" beside the program, written only when the process was
// started with "<Log>". One entry per line, no time stamp. Safe from any thread.
// Logging never breaks its caller: a line that cannot be written is lost.

#include <QString>

#include <exception>

class LoggerService {
public:
    static void Add(const QString& Line);
    // Two lines: the method, then "ERROR=<class>|MESSAGE=<message on one line>".
    static void AddError(const QString& Method, const std::exception& E);
};
