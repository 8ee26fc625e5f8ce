#include "UCrypt.h"

#include "Exceptions.h"

#include <QRandomGenerator>

namespace {

constexpr int Range = 256;

int NextKeyPos(int keyPos, int keyLen)
{
    return keyPos < keyLen ? keyPos + 1 : 1;
}

// Reads up to two characters as one hexadecimal number, like StrToInt('$' + ...).
int HexValue(const QString& Src, int pos /* 1-based */)
{
    const QString digits = Src.mid(pos - 1, 2);
    if (digits.isEmpty())
        throw EConvertError(QStringLiteral("'' is not a valid hexadecimal value"));
    int value = 0;
    for (const QChar c : digits) {
        const auto digit = QStringView(u"0123456789abcdef").indexOf(c.toLower());
        if (digit < 0)
            throw EConvertError(QStringLiteral("'%1' is not a valid hexadecimal value").arg(digits));
        value = value * 16 + static_cast<int>(digit);
    }
    return value;
}

QString Encipher(const QString& Src, const QString& Key, int OffSet)
{
    const int KeyLen = static_cast<int>(Key.size());
    QString Dest = QStringLiteral("%1").arg(OffSet, 2, 16, QChar(u'0')).toUpper();
    int KeyPos = 0;
    for (const QChar ch : Src) {
        int SrcAsc = (ch.unicode() + OffSet) % 255;
        KeyPos = NextKeyPos(KeyPos, KeyLen);
        SrcAsc ^= Key.at(KeyPos - 1).unicode();
        Dest += QStringLiteral("%1").arg(SrcAsc, 2, 16, QChar(u'0')).toUpper();
        OffSet = SrcAsc;
    }
    return Dest;
}

QString Decipher(const QString& Src, const QString& Key)
{
    const int KeyLen = static_cast<int>(Key.size());
    int OffSet = HexValue(Src, 1);
    if (Src.size() < 3)
        throw EConvertError(QStringLiteral("'%1' is not a valid enciphered text").arg(Src));
    QString Dest;
    int SrcPos = 3;
    int KeyPos = 0;
    do {
        const int SrcAsc = HexValue(Src, SrcPos);
        KeyPos = NextKeyPos(KeyPos, KeyLen);
        int TmpSrcAsc = SrcAsc ^ (KeyLen > 0 ? Key.at(KeyPos - 1).unicode() : 0);
        if (TmpSrcAsc <= OffSet)
            TmpSrcAsc = 255 + TmpSrcAsc - OffSet;
        else
            TmpSrcAsc = TmpSrcAsc - OffSet;
        Dest += QChar(static_cast<char16_t>(TmpSrcAsc));
        OffSet = SrcAsc;
        SrcPos += 2;
    } while (SrcPos < Src.size());
    return Dest;
}

}  // namespace

QString Crypt(const QString& Action, const QString& Src, const QString& Key, std::optional<int> seed)
{
    if (Action == QLatin1String("E")) {
        if (Key.isEmpty())
            return {};
        const int OffSet = seed ? (*seed % Range + Range) % Range
                                : static_cast<int>(QRandomGenerator::global()->bounded(Range));
        return Encipher(Src, Key, OffSet);
    }
    if (Action == QLatin1String("D"))
        return Decipher(Src, Key);
    return {};
}

QString Decrypt(const QString& Src, const QString& Key)
{
    if (Src.trimmed().isEmpty())
        return {};
    return Crypt(QStringLiteral("D"), Src, Key);
}
