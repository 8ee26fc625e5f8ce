#include "BuildSettings.h"
#include "Helper.Constantes.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(ConstantesTest, EachPageOnItsSiteWithItsPath)
{
    struct Case {
        const char* name;
        std::function<QString()> getter;
        const char* site;
        const char* path;
    };
    const Case cases[] = {
        {"GrFinger", TConstantesVoqClass::GetUrlGrFinger, build_settings::kProductSite, "/portal/artigos_tela.aspx?art=330"},
        {"Midas", TConstantesVoqClass::GetUrlMidas, build_settings::kProductSite, "/portal/artigos_tela.aspx?art=3881"},
        {"FonteOrator", TConstantesVoqClass::GetUrlFonteOrator, build_settings::kProductSite,
         "/portal/artigos_tela.aspx?art=5991"},
        {"DicaVesk", TConstantesVoqClass::GetUrlDicaVesk, build_settings::kProductSite, "/portal/artigos_tela.aspx?art=1371"},
        {"SuporteTecnico", TConstantesVoqClass::GetUrlSuporteTecnico, build_settings::kCompanySite,
         "/area-do-cliente-e-suporte/"},
        {"AjudaIpServidor", TConstantesVoqClass::GetUrlAjudaIpServidor, build_settings::kWikiSite,
         "/pages/viewpage.action?pageId=18552760"},
    };
    for (const Case& c : cases) {
        QString site = QString::fromUtf8(c.site);
        while (site.endsWith(QLatin1Char('/')))
            site.chop(1);
        const QString url = c.getter();
        EXPECT_EQ(url, site + QString::fromLatin1(c.path)) << c.name;
        EXPECT_TRUE(QUrl(url, QUrl::StrictMode).isValid()) << c.name;
    }
}

TEST(ConstantesTest, ArticlesUsePlainWebAndTheOthersTheSecureOne)
{
    for (const QString& url : {TConstantesVoqClass::GetUrlGrFinger(), TConstantesVoqClass::GetUrlMidas(),
                               TConstantesVoqClass::GetUrlFonteOrator(), TConstantesVoqClass::GetUrlDicaVesk()})
        EXPECT_EQ(QUrl(url).scheme(), QStringLiteral("http")) << url.toStdString();
    for (const QString& url : {TConstantesVoqClass::GetUrlSuporteTecnico(), TConstantesVoqClass::GetUrlAjudaIpServidor()})
        EXPECT_EQ(QUrl(url).scheme(), QStringLiteral("https")) << url.toStdString();
}

}  // namespace
