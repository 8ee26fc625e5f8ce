#include "Helper.Configuracao.h"

#include "BuildSettings.h"
#include "Platform.h"
#include "UCrypt.h"

#include <QMutex>
#include <QRegularExpression>

#include <optional>

namespace {

// The scan's workers read the tags while the user-interface thread may read them too.
QMutex Lock;
std::optional<QString> ParamStringLine;

bool ContainsTag(const QString& tag)
{
    return TConfiguracao::GetParamStringLine().contains(tag, Qt::CaseInsensitive);
}

// Trim as Delphi's Trim does: every character up to the blank counts as white space.
QString TrimControl(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 0x20)
        --last;
    return text.mid(first, last - first);
}

// A tag with its value, the shortest match, any letter case, across line breaks.
QRegularExpression TagExpression(const QString& openTag, const QString& closeTag)
{
    return QRegularExpression(QStringLiteral("(?si)") + openTag + QStringLiteral(".*?") + closeTag);
}

}  // namespace

QString TConfiguracao::GetParamStringLine()
{
    QMutexLocker lock(&Lock);
    if (!ParamStringLine)
        ParamStringLine = platform::current().rawCommandLine();
    return *ParamStringLine;
}

void TConfiguracao::ResetCache()
{
    QMutexLocker lock(&Lock);
    ParamStringLine.reset();
}

QString TConfiguracao::GetResultStringParam(const QString& ParamName, const QString& DefaultValue)
{
    const QString openTag = QLatin1Char('<') + ParamName + QLatin1Char('>');
    const QString closeTag = QStringLiteral("</") + ParamName + QLatin1Char('>');
    const QRegularExpressionMatch match = TagExpression(openTag, closeTag).match(GetParamStringLine());
    if (!match.hasMatch() || match.capturedLength() == 0)
        return DefaultValue;
    QString value = match.captured();
    value.remove(openTag, Qt::CaseInsensitive);
    value.remove(closeTag, Qt::CaseInsensitive);
    return value;
}

QString TConfiguracao::RemoveParam(const QString& Line, const QString& ParamName)
{
    QString result = Line;
    result.remove(TagExpression(QLatin1Char('<') + ParamName + QLatin1Char('>'),
                                QStringLiteral("</") + ParamName + QLatin1Char('>')));
    return result;
}

bool TConfiguracao::Logger()
{
    return ContainsTag(QStringLiteral("<Log>"));
}

bool TConfiguracao::NoNetworkIPRange()
{
    return ContainsTag(QStringLiteral("<NoNetworkIPRange>"));
}

QString TConfiguracao::DatabaseUsuario()
{
    return GetResultStringParam(QStringLiteral("DatabaseUsuario"), QStringLiteral("root"));
}

QString TConfiguracao::DatabaseSenha()
{
    const QString cipher = GetResultStringParam(QStringLiteral("DatabaseSenha"),
                                                QString::fromUtf8(build_settings::kDbPasswordCipher));
    try {
        return Crypt(QStringLiteral("D"), cipher, QString::fromUtf8(build_settings::kPasswordKey));
    } catch (...) {
        return QString::fromUtf8(build_settings::kDbPasswordPlain);
    }
}

QString TConfiguracao::DesktopUsuario()
{
    return GetResultStringParam(QStringLiteral("DesktopUsuario"), QString());
}

QString TConfiguracao::AllParameters()
{
    QString line = GetParamStringLine();
    const QString quotedProgram = QLatin1Char('"') + platform::current().programFilePath() + QLatin1Char('"');
    line.remove(quotedProgram, Qt::CaseInsensitive);
    return TrimControl(line);
}
