#pragma once
// The discovery trace: "Log.txt" beside the program, written only when the process was
// started with "<Log>". One entry per line, no time stamp. Safe from any thread.
// Logging never breaks its caller: a line that cannot be written is lost.
//
// The program folder may be written by any user of the workstation, and the trace is written
// elevated: the file is opened without following links (platform::OpenForAppend) and kept
// under a size bound by rotation, "Log.txt" becoming "Log.1.txt" and so on.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <exception>

class LoggerService {
public:
    // 8 MiB: a line of the trace is 30 to 100 bytes, so a file holds about a hundred thousand
    // lines, a whole /16 scan with its errors, and still opens at once in Notepad on a till.
    // With the generations kept, the trace takes at most 32 MiB of the program's drive,
    // however wide the scan (a /8 writes millions of lines).
    static constexpr std::int64_t KTamanhoMaximo = 8 * 1024 * 1024;
    static constexpr int KGeracoes = 3;  // Log.1.txt (the newest) to Log.3.txt

    static void Add(const QString& Line);
    // Two lines: the method, then "ERROR=<class>|MESSAGE=<message on one line>".
    static void AddError(const QString& Method, const std::exception& E);

    // Appends Bytes to the file at Path, opened without following links. When they would take
    // a file that is not empty past Bound, the file is rotated first: Path "name.ext" becomes
    // "name.1.ext", "name.1.ext" "name.2.ext" and so on up to Generations; the oldest is
    // dropped. False when nothing was written. The caller serialises the calls for one file.
    static bool AppendBounded(const QString& Path, const QByteArray& Bytes, std::int64_t Bound = KTamanhoMaximo,
                              int Generations = KGeracoes);
};
