// Names that come from the server decide where files are written: a file name of the package
// must be a plain name, and a zip entry must stay inside the install subfolder.
#include "QtPrinters.h"
#include "Service.Ambiente.Arquivos.h"
#include "Service.Ambiente.Pacote.h"
#include "Service.Ambiente.Zip.h"

#include <gtest/gtest.h>

namespace {

TEST(AmbienteNomes, PackageFileNamesMustBePlain)
{
    const struct {
        const char* nome;
        bool simples;
    } casos[] = {
        {"Vendas.exe", true},       {"app.zip", true},         {"Leia me.txt", true},   {".oculto", true},
        {"", false},                {"   ", false},            {".", false},            {"..", false},
        {"..\\Vendas.exe", false},  {"sub/Vendas.exe", false}, {"C:Vendas.exe", false}, {"C:\\Windows\\x.dll", false},
        {"/etc/passwd", false},     {"a.exe:fluxo", false},    {"nome\x01.exe", false},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(TArquivosAmbiente::NomeArquivoSimples(QString::fromUtf8(caso.nome)), caso.simples) << caso.nome;
}

TEST(AmbienteNomes, ZipEntriesStayInside)
{
    const struct {
        const char* entrada;
        const char* relativo;  // nullptr: refused
    } casos[] = {
        {"VendasBalcao.exe", "VendasBalcao.exe"},
        {"Ajuda/Leiame.txt", "Ajuda/Leiame.txt"},
        {"Ajuda\\Leiame.txt", "Ajuda/Leiame.txt"},
        {"./Ajuda//Leiame.txt", "Ajuda/Leiame.txt"},
        {"Ajuda/../Outra/x.txt", "Outra/x.txt"},
        {"Ajuda/", "Ajuda"},
        {"./", ""},
        {"../fora.txt", nullptr},
        {"Ajuda/../../fora.txt", nullptr},
        {"..\\fora.txt", nullptr},
        {"/etc/passwd", nullptr},
        {"\\Windows\\x.dll", nullptr},
        {"C:/x.dll", nullptr},
        {"C:x.dll", nullptr},
        {"a.txt:fluxo", nullptr},
    };
    for (const auto& caso : casos) {
        const std::optional<QString> relativo = TExtratorZip::CaminhoRelativo(QString::fromUtf8(caso.entrada));
        if (!caso.relativo)
            EXPECT_FALSE(relativo.has_value()) << caso.entrada << " -> " << relativo.value_or(QString()).toStdString();
        else
            EXPECT_EQ(relativo.value_or(QStringLiteral("<refused>")), QString::fromUtf8(caso.relativo)) << caso.entrada;
    }
}

TEST(AmbienteNomes, ZipByExtensionInAnyCase)
{
    EXPECT_TRUE(TPacoteAtualizacao::EhZip(QStringLiteral("app.zip")));
    EXPECT_TRUE(TPacoteAtualizacao::EhZip(QStringLiteral("APP.ZIP")));
    EXPECT_TRUE(TPacoteAtualizacao::EhZip(QStringLiteral("a.b.Zip")));
    EXPECT_FALSE(TPacoteAtualizacao::EhZip(QStringLiteral("app.zip.exe")));
    EXPECT_FALSE(TPacoteAtualizacao::EhZip(QStringLiteral("zip")));
    EXPECT_FALSE(TPacoteAtualizacao::EhZip(QStringLiteral("app.7z")));
}

}  // namespace
