#include "Helper.Constantes.h"

#include "BuildSettings.h"

namespace {

QString Article(QLatin1String path)
{
    return TConstantesVoqClass::NoSite(build_settings::kProductSite, path);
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
    return NoSite(build_settings::kCompanySite, QLatin1String("/area-do-cliente-e-suporte/"));
}

QString TConstantesVoqClass::GetUrlAjudaIpServidor()
{
    return NoSite(build_settings::kWikiSite, QLatin1String("/pages/viewpage.action?pageId=18552760"));
}

QString TConstantesVoqClass::NoSite(const char* Site, QLatin1String Caminho)
{
    QString endereco = QString::fromUtf8(Site);
    while (endereco.endsWith(QLatin1Char('/')))
        endereco.chop(1);
    return endereco + Caminho;
}
