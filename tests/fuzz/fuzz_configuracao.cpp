// The command-line tags: the raw command line is whatever the process was started with. On
// posix that text is rebuilt from the argument list, so the same bytes, cut at every NUL into
// arguments, are also rebuilt into a command line that must read back, by the rules with
// which Windows splits it, into the same arguments.
#include "FuzzSupport.h"

#include "Helper.Configuracao.h"
#include "posix/WindowsCommandLine.h"

namespace {

bool HasTag(const QString& line, const char* tag)
{
    return line.contains(QLatin1String(tag), Qt::CaseInsensitive);
}

// CommandLineToArgvW's reading of the arguments after the program: blanks and tabs separate
// them outside quotes; 2n backslashes before a quote give n and the quote opens or closes;
// 2n+1 give n and a literal quote; other backslashes are themselves.
QStringList SplitLikeWindows(const QString& arguments)
{
    QStringList result;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QChar c = arguments.at(i);
        if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (inArgument)
                result << current;
            current.clear();
            inArgument = false;
            continue;
        }
        inArgument = true;
        if (c == QLatin1Char('\\')) {
            qsizetype count = 0;
            while (i < arguments.size() && arguments.at(i) == QLatin1Char('\\')) {
                ++count;
                ++i;
            }
            if (i < arguments.size() && arguments.at(i) == QLatin1Char('"')) {
                current += QString(count / 2, QLatin1Char('\\'));
                if (count % 2 == 1)
                    current += QLatin1Char('"');
                else
                    quoted = !quoted;
            } else {
                current += QString(count, QLatin1Char('\\'));
                --i;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else {
            current += c;
        }
    }
    if (inArgument)
        result << current;
    return result;
}

void CheckTags(const QString& line)
{
    fuzz::Platform().commandLine = line;
    TConfiguracao::ResetCache();

    if (TConfiguracao::Logger() != HasTag(line, "<Log>"))
        fuzz::Fail("Logger disagrees with the text");
    if (TConfiguracao::NoNetworkIPRange() != HasTag(line, "<NoNetworkIPRange>"))
        fuzz::Fail("NoNetworkIPRange disagrees with the text");
    const QString usuario = TConfiguracao::DatabaseUsuario();
    if (!HasTag(line, "<DatabaseUsuario>") && usuario != QLatin1String("root"))
        fuzz::Fail("DatabaseUsuario without its tag", usuario);
    const QString desktop = TConfiguracao::DesktopUsuario();
    if (!HasTag(line, "</DesktopUsuario>") && !desktop.isEmpty())
        fuzz::Fail("DesktopUsuario without its tag", desktop);
    (void)TConfiguracao::DatabaseSenha();
    const QString all = TConfiguracao::AllParameters();
    if (!all.isEmpty() && (all.front().unicode() <= 0x20 || all.back().unicode() <= 0x20))
        fuzz::Fail("AllParameters not trimmed", all);
}

void CheckRebuiltLine(const QString& text)
{
    const QStringList arguments = text.split(QChar(u'\0'));
    const QString program = fuzz::Platform().programFile;
    const QString line = platform::BuildWindowsCommandLine(program, arguments);
    const QString prefix = QLatin1Char('"') + program + QLatin1String("\" ");
    if (!line.startsWith(prefix))
        fuzz::Fail("rebuilt line does not start with the quoted program", line);
    if (SplitLikeWindows(line.mid(prefix.size())) != arguments)
        fuzz::Fail("rebuilt line reads back as other arguments", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::Utf8(data, size);
    CheckTags(text);
    CheckRebuiltLine(text);
    return 0;
}
