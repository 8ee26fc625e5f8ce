#pragma once
// Writes Windows shell links (.lnk) in the published Shell Link Binary File Format
// (MS-SHLLINK), so a shortcut made in the sandbox is the file Windows itself would read:
// the header, a LinkInfo block that locates the target by drive and local path, and the
// Unicode strings for description, working folder, arguments and icon. No item-ID list is
// written; Windows resolves such links through the LinkInfo block.

#include "Platform.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace platform {

struct ShellLink {
    QString localBasePath;     // the target as a Windows path, e.g. "C:\SistemaVOQ\x.exe"
    QString description;       // NAME_STRING
    QString workingDirectory;  // WORKING_DIR
    QString arguments;         // COMMAND_LINE_ARGUMENTS
    QString iconLocation;      // ICON_LOCATION
    int iconIndex = 0;
    bool runAsUser = false;    // the "run as administrator" flag of the link
    DriveKind driveKind = DriveKind::Fixed;
    std::uint32_t driveSerialNumber = 0;
    // Target's attributes, size and times as Windows records them; zero when it is missing.
    std::uint32_t fileAttributes = 0;
    std::uint32_t fileSize = 0;
    std::uint64_t creationTime = 0;
    std::uint64_t accessTime = 0;
    std::uint64_t writeTime = 0;
};

class ShellLinkWriter {
public:
    static constexpr std::uint32_t HasLinkInfo = 0x00000002;
    static constexpr std::uint32_t HasName = 0x00000004;
    static constexpr std::uint32_t HasWorkingDir = 0x00000010;
    static constexpr std::uint32_t HasArguments = 0x00000020;
    static constexpr std::uint32_t HasIconLocation = 0x00000040;
    static constexpr std::uint32_t IsUnicode = 0x00000080;
    static constexpr std::uint32_t RunAsUser = 0x00002000;

    static QByteArray Build(const ShellLink& link);
    // Replaces any file of that name; false when it cannot be written.
    static bool Write(const QString& linkPath, const ShellLink& link);
    // 100-nanosecond intervals since 1601-01-01 UTC; zero for an invalid date.
    static std::uint64_t ToFileTime(const QDateTime& moment);
};

}  // namespace platform
