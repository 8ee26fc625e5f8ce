#include "Helper.Constantes.h"

#include "BuildSettings.h"

namespace {

// A site configured with a trailing "/" must not give a doubled slash before the path.
QString OnSite(const char* site, QLatin1String path)
{
    QString address = QString::fromUtf8(site);
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address + path;
}

QString Article(QLatin1String path)
{
    return OnSite(build_settings::kProductSite, path);
}

}  // namespace

QString TConstantesVoqClass::GetUrlGrFinger()
{
    return Article(QLatin1String("/portal/artigos_tela.aspx?art=330"));
}

QString TConstantesVoqClass::GetUrlMidas()
{
    return Article(QLatin1String("/portal/artigos_tela.aspx?art=3881"));
}

QString TConstantesVoqClass::GetUrlFonteOrator()
{
    return Article(QLatin1String("/portal/artigos_tela.aspx?art=5991"));
}

QString TConstantesVoqClass::GetUrlDicaVesk()
{
    return Article(QLatin1String("/portal/artigos_tela.aspx?art=1371"));
}

QString TConstantesVoqClass::GetUrlSuporteTecnico()
{
    return OnSite(build_settings::kCompanySite, QLatin1String("/area-do-cliente-e-suporte/"));
}

QString TConstantesVoqClass::GetUrlAjudaIpServidor()
{
    return OnSite(build_settings::kWikiSite, QLatin1String("/pages/viewpage.action?pageId=18552760"));
}
