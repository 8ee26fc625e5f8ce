#include "ULoginConfigSistemaHelper.h"

#include "BuildSettings.h"
#include "UCrypt.h"
#include "UStrUtils.h"

#include <array>
#include <string_view>

namespace {

// The daily code's layout is a build setting: ten pieces separated by blanks, "Cn" for the
// n-th CNPJ digit, "Dn" for the n-th character of "yyyy-mm-dd" and "F" for the filler. It is
// read while compiling, so a layout that could not match the codes in use stops the build.
struct TPiece {
    char Kind = 'F';  // 'C', 'D' or 'F'
    int Position = 0;  // 1-based
};

constexpr int kPieceCount = 10;
constexpr int kFillerPiece = 7;  // 1-based; the comparison skips it
constexpr int kCnpjDigitsUsable = 13;  // the last CNPJ digit is a check digit
constexpr std::string_view kDateMask = "yyyy-mm-dd";

using TLayout = std::array<TPiece, kPieceCount>;

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr TLayout ParseLayout(std::string_view text)
{
    TLayout layout{};
    int count = 0;
    int cnpjPieces = 0;
    bool dayTens = false;
    bool dayUnits = false;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        if (count == kPieceCount)
            throw "the daily layout has more than ten pieces";
        TPiece piece;
        piece.Kind = text[i++];
        while (i < text.size() && IsDigit(text[i]))
            piece.Position = piece.Position * 10 + (text[i++] - '0');
        if (i < text.size() && text[i] != ' ')
            throw "a piece of the daily layout is not Cn, Dn or F";
        switch (piece.Kind) {
        case 'F':
            if (piece.Position != 0 || count + 1 != kFillerPiece)
                throw "the filler must be the seventh piece of the daily layout, written F";
            break;
        case 'C':
            if (piece.Position < 1 || piece.Position > kCnpjDigitsUsable)
                throw "a CNPJ piece of the daily layout is outside the first thirteen digits";
            ++cnpjPieces;
            break;
        case 'D':
            if (piece.Position < 1 || piece.Position > static_cast<int>(kDateMask.size()) ||
                kDateMask[static_cast<std::size_t>(piece.Position - 1)] == '-')
                throw "a date piece of the daily layout is not a digit of yyyy-mm-dd";
            dayTens = dayTens || piece.Position == 9;
            dayUnits = dayUnits || piece.Position == 10;
            break;
        default:
            throw "a piece of the daily layout is not Cn, Dn or F";
        }
        layout[static_cast<std::size_t>(count++)] = piece;
    }
    if (count != kPieceCount || cnpjPieces != 4)
        throw "the daily layout needs four CNPJ pieces, five date pieces and the filler";
    if (!dayTens || !dayUnits)
        throw "the daily layout must use both digits of the day, or the code would not change daily";
    return layout;
}

constexpr TLayout kLayout = ParseLayout(build_settings::kDailyLayout);

static_assert(std::string_view(build_settings::kDailyFiller).size() == 1 && IsDigit(build_settings::kDailyFiller[0]),
              "the daily filler must be one decimal digit");

QString DailyKey()
{
    return QString::fromLatin1(build_settings::kDailyKey);
}

// Built by hand rather than with a format string so that no locale can change it.
QString DateText(QDate date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

// Position is 1-based; a position past the end contributes nothing, so a short CNPJ gives a
// shorter code.
QString CharAt(const QString& text, int position)
{
    return text.mid(position - 1, 1);
}

}  // namespace

QString TLoginConfigSistemaHelper::GetSenhaDoDia(const QString& CNPJ, const QDateTime& DataAtual, bool ACrypt)
{
    if (StrUtils::Trim(CNPJ).isEmpty() || !DataAtual.isValid())
        return {};
    const QString sData = DateText(DataAtual.date());
    const QString sCNPJ = SoNumero(CNPJ);
    QString code;
    for (const TPiece& piece : kLayout) {
        switch (piece.Kind) {
        case 'C':
            code += CharAt(sCNPJ, piece.Position);
            break;
        case 'D':
            code += CharAt(sData, piece.Position);
            break;
        default:
            code += GetValorRandomico();
            break;
        }
    }
    if (ACrypt)
        return Crypt(QStringLiteral("E"), code, DailyKey());
    return code;
}

bool TLoginConfigSistemaHelper::IsSenhaDoDia(const QString& ACNPJ, const QDateTime& ADataServidor,
                                             const QString& ADigitado)
{
    if (StrUtils::Trim(ACNPJ).isEmpty())
        return false;
    const QString SenhaRecuperada = GetSenhaDoDia(ACNPJ, ADataServidor, false);
    if (StrUtils::Trim(SenhaRecuperada).isEmpty())
        return false;
    if (StrUtils::Trim(ADigitado).isEmpty())
        return false;
    QString SenhaDigitada;
    try {
        SenhaDigitada = Crypt(QStringLiteral("D"), ADigitado, DailyKey());
    } catch (const std::exception&) {
        // Whatever was typed, a text that does not decipher is simply not the daily password.
        return false;
    }
    return GetSenhaFinal(SenhaDigitada) == GetSenhaFinal(SenhaRecuperada);
}

QString TLoginConfigSistemaHelper::GetSenhaFinal(const QString& Value)
{
    return Value.left(kFillerPiece - 1) + Value.mid(kFillerPiece, kPieceCount - kFillerPiece);
}

QString TLoginConfigSistemaHelper::SoNumero(const QString& txt)
{
    QString result;
    for (const QChar ch : txt) {
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            result += ch;
    }
    return result;
}

QString TLoginConfigSistemaHelper::GetValorRandomico()
{
    return QString::fromLatin1(build_settings::kDailyFiller);
}
