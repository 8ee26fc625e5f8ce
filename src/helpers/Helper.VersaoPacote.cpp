#include "Helper.VersaoPacote.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// The parts without their leading zeros; empty when the text is no version.
std::optional<QStringList> Partes(const QString& Texto)
{
    static const QRegularExpression parte(QStringLiteral("^\\s*0*([0-9]+)\\s*$"));
    QStringList partes;
    for (const QString& texto : Texto.split(QLatin1Char('.'))) {
        const QRegularExpressionMatch m = parte.match(texto);
        if (!m.hasMatch())
            return std::nullopt;
        partes << m.captured(1);
    }
    return partes;
}

// Digits of any length without leading zeros: the longer is the larger, else the text order
// of the digits is the numeric one. No conversion, so no part is too large to compare.
int CompararParte(const QString& A, const QString& B)
{
    if (A.size() != B.size())
        return A.size() < B.size() ? -1 : 1;
    return A.compare(B);
}

}  // namespace

std::optional<int> TVersaoPacote::Comparar(const QString& A, const QString& B)
{
    const std::optional<QStringList> a = Partes(A);
    const std::optional<QStringList> b = Partes(B);
    if (!a || !b)
        return std::nullopt;
    const qsizetype partes = std::max(a->size(), b->size());
    for (qsizetype i = 0; i < partes; ++i) {
        const int ordem = CompararParte(a->value(i, QStringLiteral("0")), b->value(i, QStringLiteral("0")));
        if (ordem != 0)
            return ordem < 0 ? -1 : 1;
    }
    return 0;
}

bool TVersaoPacote::Valida(const QString& Texto)
{
    return Partes(Texto).has_value();
}
