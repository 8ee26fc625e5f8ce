// The initialisation-file reader and writer over any file ("sistema_voq.ini",
// "connection.conf" and "conf_vendas.ini" are written by other programs too). After a value
// is written, a fresh read of the file gives it back as the profile functions would, and
// writing it again leaves the file as it was.
#include "FuzzSupport.h"

#include "UIniFile.h"
#include "UStrUtils.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

QString Latin1(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A name the program could use: the names it writes are its own constants, never a text
// that would read back as another line or another name.
bool UsableName(const QString& name)
{
    const QString trimmed = StrUtils::Trim(name);
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('[')))
        return false;
    for (const QChar c : trimmed)
        if (c.unicode() < 0x20 || c == QLatin1Char(']') || c == QLatin1Char('='))
            return false;
    return true;
}

// What ReadString gives for a written value: one line, trimmed, one pair of quotes taken off.
QString ExpectedValue(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    value = StrUtils::Trim(value);
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
        && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fuzz::Fail("written file cannot be read", path);
    return file.readAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const QString section = Latin1(provider.ConsumeRandomLengthString(16));
    const QString ident = Latin1(provider.ConsumeRandomLengthString(16));
    const QString value = Latin1(provider.ConsumeRandomLengthString(64));
    const std::string content = provider.ConsumeRemainingBytesAsString();

    const QString path = fuzz::Folder() + QStringLiteral("arquivo.ini");
    fuzz::WriteFile(path, QByteArray::fromStdString(content));

    TIniFile ini(path);
    for (const char* name : {"connection", "Configuracao", "sistema"}) {
        (void)ini.SectionExists(QLatin1String(name));
        (void)ini.ReadString(QLatin1String(name), QStringLiteral("DatabaseIP"), QString());
        (void)ini.ReadInteger(QLatin1String(name), QStringLiteral("CodFisica"), -1);
    }
    (void)ini.ReadString(section, ident, QString());
    (void)ini.ReadInteger(section, ident, 0);
    (void)ini.ValueExists(section, ident);
    (void)TIniFile::StrToIntDef(value, 7);

    if (!UsableName(section) || !UsableName(ident))
        return 0;
    ini.WriteString(section, ident, value);
    const QByteArray written = FileBytes(path);

    TIniFile again(path);
    if (!again.ValueExists(section, ident))
        fuzz::Fail("written key not found", section + QLatin1Char('/') + ident);
    const QString read = again.ReadString(section, ident, QStringLiteral("<missing>"));
    if (read != ExpectedValue(value))
        fuzz::Fail("written value reads back changed", value + QLatin1String(" -> ") + read);
    if (again.Text() != ini.Text())
        fuzz::Fail("file reads back with other lines", section + QLatin1Char('/') + ident);

    again.WriteString(section, ident, value);
    if (FileBytes(path) != written)
        fuzz::Fail("writing the same value again changed the file", section + QLatin1Char('/') + ident);
    return 0;
}
