// Names that come from the server decide where files are written: a file name of the package
// must be a plain name as the till's Windows reads it, and a zip entry must stay inside the
// install subfolder.
#include "QtPrinters.h"
#include "Service.Ambiente.Arquivos.h"
#include "Service.Ambiente.NomesWindows.h"
#include "Service.Ambiente.Pacote.h"
#include "Service.Ambiente.Zip.h"

#include <gtest/gtest.h>

namespace {

// Each name as the till's Windows reads it, whatever system runs the test: nullptr where
// Windows takes the name as a file of its own, else a piece of the reason given.
TEST(AmbienteNomes, NamesAreJudgedAsWindowsReadsThem)
{
    const QString longo(TNomesWindows::KMaximoComponente, QLatin1Char('a'));
    const struct {
        QString nome;
        const char* recusa;
    } casos[] = {
        // The four names of the package that installed on Linux and broke the till.
        {QStringLiteral("version.upd."), "termina com ponto ou espaço"},
        {QStringLiteral("NUL"), "\"NUL\" é o nome de um dispositivo do Windows"},
        {QStringLiteral("COM1.dll"), "\"COM1\" é o nome de um dispositivo do Windows"},
        {QStringLiteral("Leia.txt "), "termina com ponto ou espaço"},
        // Devices in any case, with one extension or more, the spaces before the dot ignored.
        {QStringLiteral("nul"), "\"NUL\" é o nome"},
        {QStringLiteral("Con.ini"), "\"CON\" é o nome"},
        {QStringLiteral("prn.txt"), "\"PRN\" é o nome"},
        {QStringLiteral("aux"), "\"AUX\" é o nome"},
        {QStringLiteral("nul.txt.bak"), "\"NUL\" é o nome"},
        {QStringLiteral("NUL .txt"), "\"NUL\" é o nome"},
        {QStringLiteral("com0"), "\"COM0\" é o nome"},
        {QStringLiteral("LPT9.log"), "\"LPT9\" é o nome"},
        {QStringLiteral("lpt0.x"), "\"LPT0\" é o nome"},
        {QStringLiteral("COM\u00B9"), "é o nome de um dispositivo"},
        {QStringLiteral("lpt\u00B3.txt"), "é o nome de um dispositivo"},
        {QStringLiteral("COM\u00B2.dll"), "é o nome de um dispositivo"},
        {QStringLiteral("CONIN$"), "\"CONIN$\" é o nome"},
        {QStringLiteral("conout$.log"), "\"CONOUT$\" é o nome"},
        // Trailing dots and spaces, which Windows drops.
        {QStringLiteral("Vendas.exe."), "termina com ponto ou espaço"},
        {QStringLiteral("Vendas.exe. ."), "termina com ponto ou espaço"},
        {QStringLiteral("   "), "termina com ponto ou espaço"},
        {QStringLiteral("..."), "termina com ponto ou espaço"},
        {QStringLiteral("COM1 "), "termina com ponto ou espaço"},
        // Streams, drives, folders and the characters Windows refuses.
        {QStringLiteral("a.exe:fluxo"), "\":\" indica uma unidade ou um fluxo alternativo"},
        {QStringLiteral("a.exe::$DATA"), "\":\" indica uma unidade"},
        {QStringLiteral("C:Vendas.exe"), "\":\" indica uma unidade"},
        {QStringLiteral("sub/Vendas.exe"), "\"/\" separa pastas"},
        {QStringLiteral("..\\Vendas.exe"), "\"\\\" separa pastas"},
        {QStringLiteral("/etc/passwd"), "separa pastas"},
        {QStringLiteral("a<b.txt"), "\"<\" não é permitido pelo Windows"},
        {QStringLiteral("a>b.txt"), "\">\" não é permitido"},
        {QStringLiteral("a\"b.txt"), "\"\"\" não é permitido"},
        {QStringLiteral("a|b.txt"), "\"|\" não é permitido"},
        {QStringLiteral("a?b.txt"), "\"?\" não é permitido"},
        {QStringLiteral("*.txt"), "\"*\" não é permitido"},
        {QStringLiteral("nome\x01.exe"), "caractere de controle (código 1)"},
        {QStringLiteral("nome\x1f"), "caractere de controle (código 31)"},
        {QString(QChar(0)) + QStringLiteral("a"), "caractere de controle (código 0)"},
        // Names that are no file, or too long for NTFS.
        {QString(), "o nome está vazio"},
        {QStringLiteral("."), "indica uma pasta"},
        {QStringLiteral(".."), "indica uma pasta"},
        {longo + QLatin1Char('a'), "mais de 255 caracteres"},
        // The form of a short name, which may open another file.
        {QStringLiteral("VERSIO~1.UPD"), "nome curto do Windows (8.3)"},
        {QStringLiteral("versio~1.upd"), "nome curto"},
        {QStringLiteral("PROGRA~2"), "nome curto"},
        {QStringLiteral("AB12~10.TXT"), "nome curto"},
        {QStringLiteral("~1"), "nome curto"},
        // Legal names, some close to the refused ones.
        {QStringLiteral("Vendas.exe"), nullptr},
        {QStringLiteral("app.zip"), nullptr},
        {QStringLiteral("Leia me.txt"), nullptr},
        {QStringLiteral(" Leia.txt"), nullptr},
        {QStringLiteral(".oculto"), nullptr},
        {QStringLiteral("CONSOLE.exe"), nullptr},
        {QStringLiteral("COM10.dll"), nullptr},
        {QStringLiteral("LPT10"), nullptr},
        {QStringLiteral("COM"), nullptr},
        {QStringLiteral("COMA.dll"), nullptr},
        {QStringLiteral("COM\u00B2x.dll"), nullptr},
        {QStringLiteral("NULL.txt"), nullptr},
        {QStringLiteral("auxiliar.dll"), nullptr},
        {QStringLiteral("xCON.txt"), nullptr},
        {QStringLiteral("CON_1.txt"), nullptr},
        {QStringLiteral("Leia~me.txt"), nullptr},
        {QStringLiteral("ARQUIVO~1.TXT"), nullptr},
        {QStringLiteral("VERSIO~1.UPDX"), nullptr},
        {QStringLiteral("a~1.b.c"), nullptr},
        {QStringLiteral("Relatório de Ação.pdf"), nullptr},
        {QStringLiteral("Straße.txt"), nullptr},
        {longo, nullptr},
    };
    for (const auto& caso : casos) {
        const std::optional<QString> recusa = TNomesWindows::Recusa(caso.nome);
        if (!caso.recusa)
            EXPECT_FALSE(recusa.has_value()) << caso.nome.toStdString() << ": " << recusa.value_or(QString()).toStdString();
        else
            EXPECT_TRUE(recusa.value_or(QString()).contains(QString::fromUtf8(caso.recusa)))
                << caso.nome.toStdString() << ": " << recusa.value_or(QStringLiteral("<accepted>")).toStdString();
    }
}

// The refusal reaches the package's row as a sentence of its own.
TEST(AmbienteNomes, PackageRowWithAWindowsRefusedNameIsNotValid)
{
    const auto linha = [](const QVariant& nome) {
        return TArquivoPacote{201, nome, 1, QStringLiteral("0123456789abcdef0123456789abcdef"), {}};
    };
    EXPECT_EQ(TPacoteAtualizacao::Validar(linha(QStringLiteral("Leia me.txt"))).Nome, QStringLiteral("Leia me.txt"));
    const struct {
        QVariant nome;
        const char* motivo;
    } casos[] = {
        {QStringLiteral("COM1.dll"), "Nome de arquivo inválido no Windows: \"COM1\" é o nome de um dispositivo do Windows."},
        {QStringLiteral("version.upd."),
         "Nome de arquivo inválido no Windows: o nome termina com ponto ou espaço, que o Windows remove."},
        {QVariant(), "Nome de arquivo inválido no Windows: o nome está vazio."},
    };
    for (const auto& caso : casos) {
        try {
            TPacoteAtualizacao::Validar(linha(caso.nome));
            ADD_FAILURE() << caso.nome.toString().toStdString() << " was accepted";
        } catch (const EArquivoPacote& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(caso.motivo));
        }
    }
}

// Two names are one file on Windows when their keys are equal.
TEST(AmbienteNomes, KeyIsTheSameForNamesWindowsTakesForOneFile)
{
    const struct {
        QString a;
        QString b;
        bool mesmo;
    } casos[] = {
        {QStringLiteral("Leia.txt"), QStringLiteral("LEIA.TXT"), true},
        {QStringLiteral("Docs/a.txt"), QStringLiteral("DOCS\\A.TXT"), true},
        {QStringLiteral("Docs//a.txt"), QStringLiteral("Docs/./a.txt"), true},
        {QStringLiteral("version.upd."), QStringLiteral("VERSION.UPD"), true},
        {QStringLiteral("Leia.txt "), QStringLiteral("leia.txt"), true},
        {QStringLiteral("Docs. /a.txt"), QStringLiteral("docs/a.txt"), true},
        {QStringLiteral("Ação.txt"), QStringLiteral("AÇÃO.TXT"), true},
        {QStringLiteral("\u03C2.txt"), QStringLiteral("\u03C3.txt"), true},  // final and plain sigma: one capital
        {QStringLiteral("UpdateTemp"), QStringLiteral("updatetemp"), true},
        // NTFS maps one unit to one unit and does not normalise.
        {QStringLiteral("Straße"), QStringLiteral("STRASSE"), false},
        {QStringLiteral("\u00E9.txt"), QStringLiteral("e\u0301.txt"), false},
        {QStringLiteral("a.txt"), QStringLiteral("a.txt.bak"), false},
        {QStringLiteral("Docs/a.txt"), QStringLiteral("Docsa.txt"), false},
        {QStringLiteral("../a.txt"), QStringLiteral("a.txt"), false},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(TNomesWindows::Chave(caso.a) == TNomesWindows::Chave(caso.b), caso.mesmo)
            << caso.a.toStdString() << " | " << caso.b.toStdString() << " -> " << TNomesWindows::Chave(caso.a).toStdString()
            << " | " << TNomesWindows::Chave(caso.b).toStdString();
}

// Files and folders of one tree, met in order: the second name of one file clashes with the
// first, and so do a file and a folder of one name.
TEST(AmbienteNomes, TreeRefusesTheSecondNameOfOneFile)
{
    enum Tipo { Arquivo, Pasta };
    const struct {
        Tipo tipo;
        const char* caminho;
        const char* primeiro;  // the clash answered, nullptr when new
    } passos[] = {
        {Arquivo, "Docs/Leia.txt", nullptr},
        {Arquivo, "docs/LEIA.TXT", "Docs/Leia.txt"},
        {Arquivo, "Docs/Leia.txt", "Docs/Leia.txt"},
        {Pasta, "DOCS", nullptr},  // the folder of the first file, met again
        {Arquivo, "docs/Outro.txt", nullptr},
        {Arquivo, "Docs", "Docs"},  // a file where there is a folder
        {Arquivo, "Leia.txt", nullptr},
        {Pasta, "leia.txt", "Leia.txt"},  // a folder where there is a file
        {Arquivo, "LEIA.TXT/x.txt", "Leia.txt"},
        {Arquivo, "leia.txt/x.txt", "Leia.txt"},  // nothing was taken by the clash before
        {Pasta, "Ajuda/Imagens", nullptr},
        {Arquivo, "AJUDA", "Ajuda"},
        {Arquivo, "ajuda/imagens", "Ajuda/Imagens"},
        {Arquivo, "Ajuda/Imagens.png", nullptr},
    };
    TNomesArvore arvore;
    for (const auto& passo : passos) {
        const QString caminho = QString::fromUtf8(passo.caminho);
        const std::optional<QString> outro = passo.tipo == Arquivo ? arvore.Arquivo(caminho) : arvore.Pasta(caminho);
        EXPECT_EQ(outro.value_or(QStringLiteral("<new>")), passo.primeiro ? QString::fromUtf8(passo.primeiro) : QStringLiteral("<new>"))
            << passo.caminho;
    }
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
