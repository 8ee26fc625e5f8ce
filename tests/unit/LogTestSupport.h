#pragma once
// Reading log files back in tests, and a fake platform whose program folder is a temporary
// folder.

#include "FakePlatform.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace logtest {

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The file's lines as written (Latin-1, CR LF); the break after the last line adds no line.
inline QStringList ReadLines(const QString& path)
{
    QString text = QString::fromLatin1(ReadBytes(path));
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    return text.isEmpty() && !QFile::exists(path) ? QStringList{} : text.split(QStringLiteral("\r\n"));
}

// A log line: "dd/MM/yyyy[ HH:mm:ss]: text". Returns the text, or a null string when the line
// does not carry a time stamp.
inline QString Payload(const QString& line)
{
    static const QRegularExpression stamp(QStringLiteral(R"(^\d\d/\d\d/\d{4}(?: \d\d:\d\d:\d\d)?: (.*)$)"));
    const QRegularExpressionMatch m = stamp.match(line);
    return m.hasMatch() ? m.captured(1) : QString();
}

inline QStringList Payloads(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines)
        out << Payload(line);
    return out;
}

// Creates a file of the given size without writing it byte by byte.
inline void MakeFile(const QString& path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

// A test whose program folder is a fresh temporary folder.
class ProgramFolderTest : public ::testing::Test {
protected:
    ProgramFolderTest() : FScoped(std::make_unique<FakePlatform>())
    {
        Fake().programDir = ProgramDir();
    }

    FakePlatform& Fake() { return FScoped.get<FakePlatform>(); }
    QString ProgramDir() const { return FTemp.path() + QLatin1Char('/'); }

    QTemporaryDir FTemp;
    ScopedPlatform FScoped;
};

}  // namespace logtest
