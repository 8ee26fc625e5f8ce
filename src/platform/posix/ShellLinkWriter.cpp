#include "ShellLinkWriter.h"

#include "Platform.SaveFile.h"

#include <QFile>

namespace platform {
namespace {

constexpr std::uint32_t kHeaderSize = 0x4C;
// CLSID 00021401-0000-0000-C000-000000000046 in its stored byte order.
constexpr unsigned char kLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr std::uint32_t kSwShowNormal = 1;
constexpr std::uint32_t kVolumeIdAndLocalBasePath = 0x1;
constexpr std::uint32_t kLinkInfoHeaderAnsi = 0x1C;
constexpr std::uint32_t kLinkInfoHeaderUnicode = 0x24;
constexpr std::uint32_t kVolumeIdHeaderSize = 0x10;
constexpr std::uint64_t kFileTimeUnixEpoch = 116444736000000000ULL;

void Put16(QByteArray& out, std::uint16_t value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

void Put32(QByteArray& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((value >> shift) & 0xFF));
}

void Put64(QByteArray& out, std::uint64_t value)
{
    Put32(out, static_cast<std::uint32_t>(value));
    Put32(out, static_cast<std::uint32_t>(value >> 32));
}

void Set32(QByteArray& out, qsizetype at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.data()[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutUtf16(QByteArray& out, const QString& text)
{
    for (const QChar c : text)
        Put16(out, c.unicode());
}

// The ANSI copy of a path; Latin-1 is the Western code page's match for the letters a
// Portuguese path holds, and anything beyond it is in the Unicode copy as well.
QByteArray Ansi(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text)
        bytes.append(c.unicode() < 0x100 ? static_cast<char>(c.unicode()) : '?');
    return bytes;
}

bool IsAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7F)
            return false;
    return true;
}

QByteArray LinkInfo(const ShellLink& link)
{
    const bool unicode = !IsAscii(link.localBasePath);
    const std::uint32_t headerSize = unicode ? kLinkInfoHeaderUnicode : kLinkInfoHeaderAnsi;

    QByteArray volume;
    Put32(volume, 0);  // VolumeIDSize, set below
    Put32(volume, static_cast<std::uint32_t>(link.driveKind));
    Put32(volume, link.driveSerialNumber);
    Put32(volume, kVolumeIdHeaderSize);  // the (empty) label follows the header
    volume.append('\0');
    Set32(volume, 0, static_cast<std::uint32_t>(volume.size()));

    const std::uint32_t volumeOffset = headerSize;
    const std::uint32_t basePathOffset = volumeOffset + static_cast<std::uint32_t>(volume.size());
    const QByteArray basePath = Ansi(link.localBasePath) + '\0';
    const std::uint32_t suffixOffset = basePathOffset + static_cast<std::uint32_t>(basePath.size());
    const QByteArray suffix(1, '\0');
    const std::uint32_t basePathUnicodeOffset = suffixOffset + static_cast<std::uint32_t>(suffix.size());
    const std::uint32_t suffixUnicodeOffset =
        basePathUnicodeOffset + static_cast<std::uint32_t>(link.localBasePath.size() + 1) * 2;

    QByteArray info;
    Put32(info, 0);  // LinkInfoSize, set below
    Put32(info, headerSize);
    Put32(info, kVolumeIdAndLocalBasePath);
    Put32(info, volumeOffset);
    Put32(info, basePathOffset);
    Put32(info, 0);  // no network location
    Put32(info, suffixOffset);
    if (unicode) {
        Put32(info, basePathUnicodeOffset);
        Put32(info, suffixUnicodeOffset);
    }
    info += volume;
    info += basePath;
    info += suffix;
    if (unicode) {
        PutUtf16(info, link.localBasePath);
        Put16(info, 0);
        Put16(info, 0);
    }
    Set32(info, 0, static_cast<std::uint32_t>(info.size()));
    return info;
}

void StringData(QByteArray& out, const QString& text)
{
    const QString kept = text.left(0xFFFF);
    Put16(out, static_cast<std::uint16_t>(kept.size()));
    PutUtf16(out, kept);
}

}  // namespace

QByteArray ShellLinkWriter::Build(const ShellLink& link)
{
    std::uint32_t flags = HasLinkInfo | IsUnicode;
    if (!link.description.isEmpty())
        flags |= HasName;
    if (!link.workingDirectory.isEmpty())
        flags |= HasWorkingDir;
    if (!link.arguments.isEmpty())
        flags |= HasArguments;
    if (!link.iconLocation.isEmpty())
        flags |= HasIconLocation;
    if (link.runAsUser)
        flags |= RunAsUser;

    QByteArray out;
    Put32(out, kHeaderSize);
    out.append(reinterpret_cast<const char*>(kLinkClsid), sizeof kLinkClsid);
    Put32(out, flags);
    Put32(out, link.fileAttributes);
    Put64(out, link.creationTime);
    Put64(out, link.accessTime);
    Put64(out, link.writeTime);
    Put32(out, link.fileSize);
    Put32(out, static_cast<std::uint32_t>(link.iconIndex));
    Put32(out, kSwShowNormal);
    Put16(out, 0);  // no hot key
    Put16(out, 0);
    Put32(out, 0);
    Put32(out, 0);

    out += LinkInfo(link);
    // StringData, in the order the format fixes.
    if (flags & HasName)
        StringData(out, link.description);
    if (flags & HasWorkingDir)
        StringData(out, link.workingDirectory);
    if (flags & HasArguments)
        StringData(out, link.arguments);
    if (flags & HasIconLocation)
        StringData(out, link.iconLocation);
    Put32(out, 0);  // no extra data blocks: the terminal block
    return out;
}

bool ShellLinkWriter::Write(const QString& linkPath, const ShellLink& link)
{
    QFile::remove(linkPath);
    return platform::SaveWhole(linkPath, Build(link));
}

std::uint64_t ShellLinkWriter::ToFileTime(const QDateTime& moment)
{
    if (!moment.isValid())
        return 0;
    const qint64 ticks = static_cast<qint64>(kFileTimeUnixEpoch) + moment.toMSecsSinceEpoch() * 10000;
    return ticks > 0 ? static_cast<std::uint64_t>(ticks) : 0;
}

}  // namespace platform
