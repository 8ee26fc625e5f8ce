#include "View.Enderecos.h"

#include "BuildSettings.h"

namespace {

QString NoSite(const char* site, QLatin1String caminho)
{
    QString endereco = QString::fromUtf8(site);
    while (endereco.endsWith(QLatin1Char('/')))
        endereco.chop(1);
    return endereco + caminho;
}

}  // namespace

QString TEnderecosAjuda::SistemaOperacionalObsoleto()
{
    return NoSite(build_settings::kProductSite, QLatin1String("/portal/artigos_tela.aspx?art=16621"));
}

QString TEnderecosAjuda::PerdaConexao()
{
    return NoSite(build_settings::kWikiSite, QLatin1String("/x/sy5RGg"));
}
