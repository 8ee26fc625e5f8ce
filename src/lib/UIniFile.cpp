#include "UIniFile.h"

#include "Platform.h"
#include "Platform.SaveFile.h"
#include "UStrUtils.h"

#include <QFile>

#include <limits>

namespace {

const QByteArray KBomUtf8("\xEF\xBB\xBF");

bool IsSectionHeader(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char('['));
}

QString SectionName(const QString& trimmed)
{
    const auto close = trimmed.indexOf(QLatin1Char(']'));
    return StrUtils::Trim(trimmed.mid(1, close < 0 ? -1 : close - 1));
}

// The key of a key line, or a null text when the line holds no "=".
QString KeyName(const QString& line)
{
    const auto equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return {};
    return StrUtils::Trim(line.left(equals));
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

QString OneLine(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

}  // namespace

TIniFile::TIniFile(const QString& FileName) : TIniFile(FileName, false) {}

TIniFile::TIniFile(const QString& FileName, bool GravarAoAtualizar)
    : FFileName(FileName), FGravarAoAtualizar(GravarAoAtualizar)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith(KBomUtf8)) {
        FUtf8 = true;
        FLines = SplitLines(QString::fromUtf8(bytes.mid(KBomUtf8.size())));
    } else {
        FLines = SplitLines(QString::fromLatin1(bytes));
    }
}

TIniFile::TPosicao TIniFile::Localizar(const QString& Section, const QString& Ident) const
{
    TPosicao pos;
    const QString section = StrUtils::Trim(Section);
    const QString ident = StrUtils::Trim(Ident);
    for (int i = 0; i < FLines.size(); ++i) {
        const QString trimmed = StrUtils::Trim(FLines.at(i));
        if (IsSectionHeader(trimmed)) {
            if (pos.SectionLine >= 0)
                break;  // the section we were in has ended
            if (SameName(SectionName(trimmed), section))
                pos.SectionLine = pos.LastLine = i;
            continue;
        }
        if (pos.SectionLine < 0 || trimmed.isEmpty())
            continue;
        pos.LastLine = i;
        if (pos.KeyLine < 0) {
            const QString key = KeyName(trimmed);
            if (!key.isNull() && SameName(key, ident))
                pos.KeyLine = i;
        }
    }
    return pos;
}

QString TIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) const
{
    const TPosicao pos = Localizar(Section, Ident);
    if (pos.KeyLine < 0)
        return Default;
    const QString& line = FLines.at(pos.KeyLine);
    QString value = StrUtils::Trim(line.mid(line.indexOf(QLatin1Char('=')) + 1));
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    return value;
}

int TIniFile::ReadInteger(const QString& Section, const QString& Ident, int Default) const
{
    return StrToIntDef(ReadString(Section, Ident, QString()), Default);
}

bool TIniFile::SectionExists(const QString& Section) const
{
    return Localizar(Section, QString()).SectionLine >= 0;
}

bool TIniFile::ValueExists(const QString& Section, const QString& Ident) const
{
    return Localizar(Section, Ident).KeyLine >= 0;
}

void TIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value)
{
    const TPosicao pos = Localizar(Section, Ident);
    const QString value = OneLine(Value);
    if (pos.KeyLine >= 0) {
        FLines[pos.KeyLine] = KeyName(FLines.at(pos.KeyLine)) + QLatin1Char('=') + value;
    } else if (pos.SectionLine >= 0) {
        FLines.insert(pos.LastLine + 1, StrUtils::Trim(Ident) + QLatin1Char('=') + value);
    } else {
        FLines << QLatin1Char('[') + StrUtils::Trim(Section) + QLatin1Char(']');
        FLines << StrUtils::Trim(Ident) + QLatin1Char('=') + value;
    }
    if (!FGravarAoAtualizar)
        UpdateFile();
}

void TIniFile::WriteInteger(const QString& Section, const QString& Ident, int Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

QString TIniFile::Text() const
{
    QString text;
    for (const QString& line : FLines)
        text += line + QStringLiteral("\r\n");
    return text;
}

void TIniFile::UpdateFile()
{
    const QByteArray bytes = FUtf8 ? KBomUtf8 + Text().toUtf8() : Text().toLatin1();
    QString motivo;
    if (!platform::SaveWhole(FFileName, bytes, &motivo))
        throw EIniFileException(QStringLiteral("Unable to write to %1. %2").arg(platform::current().toWindowsPath(FFileName), motivo));
}

int TIniFile::StrToIntDef(const QString& Text, int Default)
{
    QString text = StrUtils::Trim(Text);
    bool negative = false;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negative = text.front() == QLatin1Char('-');
        text.remove(0, 1);
    }
    int base = 10;
    if (text.startsWith(QLatin1Char('$'))) {
        base = 16;
        text.remove(0, 1);
    } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        text.remove(0, 2);
    }
    if (text.isEmpty())
        return Default;
    quint64 magnitude = 0;
    for (const QChar c : text) {
        const int digit = base == 16 ? QStringView(u"0123456789abcdef").indexOf(c.toLower())
                                     : QStringView(u"0123456789").indexOf(c);
        if (digit < 0)
            return Default;
        magnitude = magnitude * base + digit;
        if (magnitude > 0xFFFFFFFFull)
            return Default;
    }
    if (base == 16) {
        // Hexadecimal fills all 32 bits, as the run-time library reads it: $FFFFFFFF is -1.
        const auto bits = static_cast<quint32>(magnitude);
        return static_cast<qint32>(negative ? 0u - bits : bits);
    }
    const qint64 value = negative ? -static_cast<qint64>(magnitude) : static_cast<qint64>(magnitude);
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return Default;
    return static_cast<int>(value);
}
