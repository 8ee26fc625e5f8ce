#pragma once
// What the fuzz targets share: the input as text, a folder of their own for the files they
// read, the fake platform that hands the code its command line and program folder, and a
// check that ends the run the way libFuzzer records as a crash, with the input kept.

#include "FakePlatform.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz {

// The bytes as UTF-8 text, the way the files and the command line reach the program (a
// malformed sequence becomes U+FFFD, as QString::fromUtf8 reads it everywhere else).
inline QString Utf8(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline QString Utf8(const std::string& bytes)
{
    return QString::fromStdString(bytes);
}

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A property of the code under test does not hold for this input.
[[noreturn]] inline void Fail(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, qUtf8Printable(detail));
    std::abort();
}

// A folder of this process, with a trailing "/", removed when the run ends normally.
inline const QString& Folder()
{
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/instalador-fuzz-XXXXXX"));
    static const QString path = dir.path() + QLatin1Char('/');
    if (!dir.isValid())
        Fail("no temporary folder", dir.errorString());
    return path;
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("cannot write the input file", path);
}

// The process-wide platform: a fake one, installed on first use, whose fields a target sets.
inline FakePlatform& Platform()
{
    static FakePlatform* const fake = [] {
        auto owned = std::make_unique<FakePlatform>();
        FakePlatform* raw = owned.get();
        platform::install(std::move(owned));
        return raw;
    }();
    return *fake;
}

}  // namespace fuzz
