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
#include <memory>

class QFileDevice;

class LoggerService {
public:
    // 8 MiB: a line of the trace is 30 to 100 bytes, so a file holds about a hundred thousand
    // lines, a whole /16 search with its errors, and still opens at once in Notepad on a till.
    // With the generations kept, the trace takes at most 32 MiB of the program's drive,
    // however wide the search (a /8 writes a line for each of its sixteen million addresses).
    static constexpr std::int64_t KTamanhoMaximo = 8 * 1024 * 1024;
    static constexpr int KGeracoes = 3;  // Log.1.txt (the newest) to Log.3.txt

    static void Add(const QString& Line);
    // Two lines: the method, then "ERROR=<class>|MESSAGE=<message on one line>".
    static void AddError(const QString& Method, const std::exception& E);
};

// A log file appended to without following links and kept under a size bound: when Bytes
// would take a file that is not empty past Bound, it is rotated first, "name.ext" becoming
// "name.1.ext", "name.1.ext" "name.2.ext" and so on up to Generations (at least 1), the
// oldest dropped. The file stays open between writes, since each open checks every folder of
// its path and a wide search writes a line per address; it is opened again after a rotation,
// a failed write, or when its name no longer names a file. Not thread-safe: the owner
// serialises the calls.
class TArquivoLogLimitado {
public:
    TArquivoLogLimitado(const QString& Path, std::int64_t Bound, int Generations);
    ~TArquivoLogLimitado();
    TArquivoLogLimitado(const TArquivoLogLimitado&) = delete;
    TArquivoLogLimitado& operator=(const TArquivoLogLimitado&) = delete;

    // False when nothing was written.
    bool Append(const QByteArray& Bytes);
    const QString& Path() const { return FPath; }

private:
    bool CabeNoLimite(qint64 Bytes) const;
    void Rodar();

    QString FPath;
    std::int64_t FBound;
    int FGenerations;
    std::unique_ptr<QFileDevice> FArquivo;
};
