#include "Database.SqlMarkers.h"

namespace {

bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

class TScanner {
public:
    explicit TScanner(const QString& sql) : FSql(sql) {}

    TSqlMarkers Run()
    {
        while (FPos < FSql.size()) {
            const QChar c = FSql.at(FPos);
            if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
                CopyQuoted(c);
            else if (c == QLatin1Char('#'))
                CopyUntilLineEnd();
            else if (c == QLatin1Char('-') && StartsLineComment())
                CopyUntilLineEnd();
            else if (c == QLatin1Char('/') && Peek(1) == QLatin1Char('*'))
                CopyBlockComment();
            else if (c == QLatin1Char(':'))
                TakeColon();
            else
                CopyChars(1);
        }
        return std::move(FResult);
    }

private:
    QChar Peek(qsizetype ahead) const
    {
        const qsizetype at = FPos + ahead;
        return at < FSql.size() ? FSql.at(at) : QChar();
    }

    void CopyChars(qsizetype count)
    {
        FResult.Text += FSql.mid(FPos, count);
        FPos += count;
    }

    // The server reads "--" as a comment only when a blank or control character follows.
    bool StartsLineComment() const
    {
        if (Peek(1) != QLatin1Char('-'))
            return false;
        const QChar after = Peek(2);
        return after.isNull() || after.isSpace() || after.category() == QChar::Other_Control;
    }

    void CopyQuoted(QChar quote)
    {
        qsizetype end = FPos + 1;
        while (end < FSql.size()) {
            const QChar c = FSql.at(end);
            if (c == QLatin1Char('\\') && quote != QLatin1Char('`')) {
                end += 2;
            } else if (c == quote) {
                if (end + 1 < FSql.size() && FSql.at(end + 1) == quote) {
                    end += 2;  // a doubled quote stays inside
                } else {
                    ++end;
                    break;
                }
            } else {
                ++end;
            }
        }
        CopyChars(qMin<qsizetype>(end, FSql.size()) - FPos);
    }

    void CopyUntilLineEnd()
    {
        qsizetype end = FSql.indexOf(QLatin1Char('\n'), FPos);
        end = end < 0 ? FSql.size() : end + 1;
        CopyChars(end - FPos);
    }

    void CopyBlockComment()
    {
        qsizetype end = FSql.indexOf(QLatin1String("*/"), FPos + 2);
        end = end < 0 ? FSql.size() : end + 2;
        CopyChars(end - FPos);
    }

    void TakeColon()
    {
        if (Peek(1) == QLatin1Char(':')) {
            CopyChars(2);
            return;
        }
        qsizetype end = FPos + 1;
        while (end < FSql.size() && IsNameChar(FSql.at(end)))
            ++end;
        if (end == FPos + 1) {
            CopyChars(1);
            return;
        }
        FResult.Names << FSql.mid(FPos + 1, end - FPos - 1);
        FResult.Text += QLatin1Char('?');
        FPos = end;
    }

    const QString& FSql;
    qsizetype FPos = 0;
    TSqlMarkers FResult;
};

}  // namespace

TSqlMarkers TSqlStatement::Rewrite(const QString& Sql)
{
    return TScanner(Sql).Run();
}
