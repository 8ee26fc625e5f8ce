#include "Helper.SistemaOperacionalObsoleto.h"

#include "Platform.h"

#include <QMutex>

namespace {

QMutex HookLock;
TSistemaOperacionalObsoletoHelper::TExibirHook ExibirHook;

}  // namespace

TSOVersao SOVersaoFrom(int platformId, int major, int minor)
{
    switch (platformId) {
    case 0:
        return TSOVersao::soWin32s;
    case 1:
        if (minor == 0)
            return TSOVersao::soWin95;
        if (minor == 10)
            return TSOVersao::soWin98;
        return TSOVersao::soWinME;
    case 2:
        if (major == 3)
            return TSOVersao::soWinNT3;
        if (major == 4)
            return TSOVersao::soWinNT4;
        if (major == 5) {
            switch (minor) {
            case 0: return TSOVersao::soWin2000;
            case 1: return TSOVersao::soWinXP;
            case 2: return TSOVersao::soWinServer2003_XP64Pro;
            default: return TSOVersao::soWinUnknown;
            }
        }
        if (major == 6) {
            switch (minor) {
            case 0: return TSOVersao::soWinVista;
            case 1: return TSOVersao::soWin7;
            case 2: return TSOVersao::soWin8;
            case 3: return TSOVersao::soWin8_1;
            default: return TSOVersao::soWinUnknown;
            }
        }
        if (major == 10 && minor == 0)
            return TSOVersao::soWin10;
        return TSOVersao::soWinUnknown;
    default:
        return TSOVersao::soWinUnknown;
    }
}

TSOVersao TSistemaOperacionalObsoletoHelper::GetSOVersao()
{
    const platform::OsVersion version = platform::current().osVersion();
    return SOVersaoFrom(version.platformId, version.major, version.minor);
}

QString TSistemaOperacionalObsoletoHelper::SOVersaoToString(TSOVersao SOVersao)
{
    switch (SOVersao) {
    case TSOVersao::soWinUnknown: return QStringLiteral("Unknown");
    case TSOVersao::soWin32s: return QStringLiteral("Win32s");
    case TSOVersao::soWin95: return QStringLiteral("Windows 95");
    case TSOVersao::soWin98: return QStringLiteral("Windows 98");
    case TSOVersao::soWinME: return QStringLiteral("Windows ME");
    case TSOVersao::soWinNT3: return QStringLiteral("Windows NT 3");
    case TSOVersao::soWinNT4: return QStringLiteral("Windows NT 4.0");
    case TSOVersao::soWin2000: return QStringLiteral("Windows 2000");
    case TSOVersao::soWinXP: return QStringLiteral("Windows XP");
    case TSOVersao::soWinServer2003_XP64Pro:
        return QStringLiteral("Windows Server 2003, 2003 R2 ou XP Professional x64");
    case TSOVersao::soWinVista: return QStringLiteral("Windows Vista");
    case TSOVersao::soWin7: return QStringLiteral("Windows 7");
    case TSOVersao::soWin8: return QStringLiteral("Windows 8");
    case TSOVersao::soWin8_1: return QStringLiteral("Windows 8.1");
    case TSOVersao::soWin10: return QStringLiteral("Windows 10");
    }
    return QStringLiteral("Unknown");
}

QString TSistemaOperacionalObsoletoHelper::MontarMensagemObsoleto(const QString& SistemaOperacional)
{
    return QStringLiteral("Não será possível prosseguir com a instalação neste computador. "
                          "O instalador de terminais não é compatível com ")
        + SistemaOperacional + QLatin1Char('.');
}

bool TSistemaOperacionalObsoletoHelper::ExibirSistemaOperacionalObsoleto(const QString& SistemaOperacional)
{
    TExibirHook hook;
    {
        QMutexLocker lock(&HookLock);
        hook = ExibirHook;
    }
    // No dialog to ask: a refused version stays refused.
    if (!hook)
        return false;
    return hook(MontarMensagemObsoleto(SistemaOperacional));
}

bool TSistemaOperacionalObsoletoHelper::VerificarSistemaOperacional()
{
    const TSOVersao versao = GetSOVersao();
    if (!SO_OBSOLETOS.Contains(versao))
        return true;
    return ExibirSistemaOperacionalObsoleto(SOVersaoToString(versao));
}

void TSistemaOperacionalObsoletoHelper::SetExibirHook(TExibirHook hook)
{
    QMutexLocker lock(&HookLock);
    ExibirHook = std::move(hook);
}
