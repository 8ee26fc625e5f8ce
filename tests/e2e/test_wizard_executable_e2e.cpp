// The built installer on the wizard's road, as it ships: its start-up installs the real
// message boxes and the real refusal of an old Windows, and applies the version gate. The
// program runs on the offscreen screen; the test sees its windows through the probe and
// answers them with keys typed on Qt's keyboard driver (ProgramaNaTela.h).
#include "ProgramaNaTela.h"

namespace {

using namespace e2e;

const QString kPrincipal = QStringLiteral("TViewPrincipal");

// The desktop tag makes the process the one that runs the wizard: it does not relaunch.
QStringList ArgumentosDoAssistente(const Estacao& estacao)
{
    return {QStringLiteral("<DesktopUsuario>") + estacao.Caminho(QStringLiteral("Desktop/")) +
            QStringLiteral("</DesktopUsuario>")};
}

bool Ativa(const Tela& tela, const QString& classe)
{
    const auto ativa = tela.Ativa();
    return ativa && ativa->Classe == classe;
}

// The confirmation box of closing, active over the wizard.
void ConferirConfirmacao(const Tela& tela)
{
    const auto caixa = tela.Ativa();
    ASSERT_TRUE(caixa.has_value());
    EXPECT_EQ(caixa->Titulo, QStringLiteral("Confirmação"));
    EXPECT_TRUE(caixa->Modal);
    EXPECT_TRUE(caixa->Textos.contains(QStringLiteral("Quer realmente finalizar o assistente?"))) << caixa->Textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(caixa->Botoes, (QStringList{QStringLiteral("Sim"), QStringLiteral("Não")}));
    EXPECT_TRUE(tela.De(kPrincipal).has_value()) << "the wizard stays behind its box";
}

// Escape on the wizard asks whether to close it; the box's answer is a key on the box.
// The offscreen screen has no window manager, so once a box has gone nothing is active
// again and no further key would arrive: each answer gets a run of its own.
TEST(WizardExecutable, OpensOnItsFirstStepAndClosesOnlyThroughTheConfirmation)
{
    const struct {
        const char* Nome;
        unsigned short Tecla;
        bool Encerra;
    } casos[] = {
        {"Escape is the box's Não: the wizard stays", KEY_ESC, false},
        {"Enter is the box's default, Sim: the wizard ends", KEY_ENTER, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        const Estacao estacao;
        ProgramaNaTela programa(estacao, ArgumentosDoAssistente(estacao));
        ASSERT_TRUE(programa.Falha().isEmpty()) << programa.Falha().toStdString();

        const auto inicio = programa.Aguardar([](const Tela& t) { return Ativa(t, kPrincipal); });
        ASSERT_TRUE(inicio) << programa.Relato();
        ASSERT_EQ(inicio->Janelas.size(), 1) << programa.Relato();
        const Janela janela = *inicio->De(kPrincipal);
        EXPECT_EQ(janela.Titulo, QStringLiteral("Assistente de instalação"));
        EXPECT_TRUE(janela.Textos.contains(QStringLiteral("Olá, seja bem-vindo ao assistente de instalação de terminais")))
            << programa.Relato();
        EXPECT_TRUE(janela.BotoesAtivos.contains(QStringLiteral("Fechar")));
        EXPECT_FALSE(janela.BotoesAtivos.contains(QStringLiteral("  Próximo passo"))) << "no installation kind chosen yet";

        programa.Tecla(KEY_ESC);
        const auto pergunta = programa.Aguardar([](const Tela& t) { return Ativa(t, QStringLiteral("QMessageBox")); });
        ASSERT_TRUE(pergunta) << programa.Relato();
        ConferirConfirmacao(*pergunta);

        programa.Tecla(caso.Tecla);
        if (caso.Encerra) {
            EXPECT_EQ(programa.AguardarFim(), 0) << programa.Relato();
        } else {
            const auto depois = programa.Aguardar([](const Tela& t) { return !t.De(QStringLiteral("QMessageBox")); });
            ASSERT_TRUE(depois) << programa.Relato();
            EXPECT_TRUE(depois->De(kPrincipal).has_value()) << "the wizard closed on Não\n" << programa.Relato();
            EXPECT_TRUE(programa.EmExecucao());
        }
        // It was this process that ran the wizard: it never relaunched itself.
        EXPECT_TRUE(estacao.Journal().filter(QStringLiteral("runas")).isEmpty())
            << estacao.Journal().join(QLatin1Char('\n')).toStdString();
    }
}

TEST(WizardExecutable, RefusesAnOldWindowsWithTheRefusalDialogAndNeverOpensTheWizard)
{
    const Estacao estacao;
    // The workstation reports Windows XP (5.1).
    QFile ini(estacao.Caminho(QStringLiteral("workstation.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadWrite));
    QByteArray texto = ini.readAll();
    ASSERT_TRUE(texto.contains("major=10\nminor=0\n"));
    texto.replace("major=10\nminor=0\n", "major=5\nminor=1\n");
    ASSERT_TRUE(ini.resize(0));
    ASSERT_EQ(ini.write(texto), texto.size());
    ini.close();

    ProgramaNaTela programa(estacao, ArgumentosDoAssistente(estacao));
    ASSERT_TRUE(programa.Falha().isEmpty()) << programa.Falha().toStdString();
    const auto recusa =
        programa.Aguardar([](const Tela& t) { return Ativa(t, QStringLiteral("TViewSistemaOperacionalObsoleto")); });
    ASSERT_TRUE(recusa) << programa.Relato();
    const Janela dialogo = *recusa->Ativa();
    EXPECT_EQ(dialogo.Titulo, QStringLiteral("Aviso"));
    EXPECT_TRUE(dialogo.Modal);
    EXPECT_TRUE(dialogo.Textos.contains(QStringLiteral("Não será possível prosseguir com a instalação neste computador. "
                                                       "O instalador de terminais não é compatível com Windows XP.")))
        << programa.Relato();
    EXPECT_TRUE(dialogo.Textos.contains(QStringLiteral("Clique aqui")));
    EXPECT_EQ(dialogo.Botoes, QStringList{QStringLiteral("Ok")});

    // Enter presses its "Ok", which ends the dialog and the program.
    programa.Tecla(KEY_ENTER);
    EXPECT_EQ(programa.AguardarFim(), 0) << programa.Relato();
    for (const Tela& tela : programa.Telas())
        EXPECT_FALSE(tela.De(kPrincipal).has_value()) << "the wizard opened on a refused Windows\n" << programa.Relato();
    EXPECT_TRUE(estacao.Journal().filter(QStringLiteral("open ")).isEmpty()) << "the article opened without a click";
}

}  // namespace
