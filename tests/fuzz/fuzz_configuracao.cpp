// The command-line tags: the raw command line is whatever the process was started with.
#include "FuzzSupport.h"

#include "Helper.Configuracao.h"

namespace {

bool HasTag(const QString& line, const char* tag)
{
    return line.contains(QLatin1String(tag), Qt::CaseInsensitive);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString line = fuzz::Utf8(data, size);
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
    return 0;
}
