#include "View.Enderecos.h"

#include "BuildSettings.h"
#include "Helper.Constantes.h"

QString TEnderecosAjuda::SistemaOperacionalObsoleto()
{
    return TConstantesVoqClass::NoSite(build_settings::kProductSite, QLatin1String("/portal/artigos_tela.aspx?art=16621"));
}

QString TEnderecosAjuda::PerdaConexao()
{
    return TConstantesVoqClass::NoSite(build_settings::kWikiSite, QLatin1String("/x/sy5RGg"));
}
