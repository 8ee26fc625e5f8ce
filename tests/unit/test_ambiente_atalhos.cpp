// The shortcut task: every shortcut is tried and each refusal is a failure record of its own;
// a desktop tag that does not name a user's desktop gets no shortcut at all, and every
// shortcut's record (the video shortcut's too) says why.
#include "FakeCommandLineTest.h"
#include "Helper.Constantes.h"
#include "QtPrinters.h"
#include "Service.Ambiente.Atalhos.h"
#include "Service.Ambiente.Contexto.h"
#include "Service.Ambiente.Registro.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Types::Servidores::TTipoServidor;

const QStringList KNomes{QStringLiteral("Balcão"), QStringLiteral("Caixa"), QStringLiteral("VendasNFe"),
                         QStringLiteral("SistemaVOQ")};

// The platform's desktop is a real folder, since the desktop is checked on the drive.
class AmbienteAtalhos : public FakeCommandLineTest {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(Desktop())); }
    QString Desktop() const { return FPasta.filePath(QStringLiteral("Users/caixa/Desktop")); }

    // The shortcut task and the registration task (only its video shortcut here: there is no
    // install folder) under the command line's desktop tag, if any.
    TErrosInstalacao Executar(FakePlatform& Fake, bool Registro = false)
    {
        Fake.desktop = Desktop();
        TAmbienteParametros parametros;
        parametros.Servidor.Tipo = TTipoServidor::tsLoja;
        parametros.Local = QStringLiteral("C:\\SistemaVOQ\\");
        TContextoAmbiente contexto(parametros, nullptr, nullptr);
        TAmbienteAtalhos::CriarAtalhos(contexto);
        if (Registro)
            TAmbienteRegistro::RegistrarDLLs(contexto);
        return contexto.Erros();
    }
    FakePlatform& Iniciar(const QString& Tag)
    {
        const QString linha = QStringLiteral("\"C:\\Instalador\\instalador.exe\"")
            + (Tag.isNull() ? QString() : QStringLiteral(" <DesktopUsuario>") + Tag + QStringLiteral("</DesktopUsuario>"));
        return Start(linha, Desktop());
    }
    static QStringList Tentados(const FakePlatform& Fake)
    {
        QStringList tentados;
        for (const platform::ShellLinkRequest& pedido : Fake.links)
            tentados << pedido.linkPath;
        return tentados;
    }

    QTemporaryDir FPasta;
};

TEST_F(AmbienteAtalhos, ShortcutsTheSystemRefusesAreEachRecordedAndAllAreTried)
{
    FakePlatform& fake = Iniciar(Desktop() + QDir::separator());
    fake.actionsSucceed = false;

    const TErrosInstalacao erros = Executar(fake);

    const QString desktop = Desktop() + QDir::separator();
    const QStringList tentados = Tentados(fake);
    EXPECT_EQ(tentados, (QStringList{desktop + QStringLiteral("Balcão.lnk"), desktop + QStringLiteral("Caixa.lnk"),
                                     desktop + QStringLiteral("VendasNFe.lnk"), desktop + QStringLiteral("SistemaVOQ.lnk")}));
    ASSERT_EQ(erros.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(erros.at(i).Titulo, QStringLiteral("Erro ao criar o atalho \"%1\"").arg(KNomes.at(i)));
        EXPECT_EQ(erros.at(i).Descricao,
                  QStringLiteral("Ocorreu uma falha ao criar o atalho \"%1\" no Desktop. Motivo: Cannot create file \"%2\". "
                                 "The system did not save the shortcut. Verifique se o usuário possui as permissões "
                                 "necessárias ou consulte o artigo no link abaixo.")
                      .arg(KNomes.at(i), tentados.at(i)));
        EXPECT_EQ(erros.at(i).LinkArtigo, TConstantesVoqClass::GetUrlDicaVesk());
    }
}

// The desktop is named as Windows names folders: another case, the other separator, a
// trailing dot or none of the trailing separator is the same folder, and the shortcuts go
// into the folder as the profile spells it.
TEST_F(AmbienteAtalhos, TheDesktopIsJudgedAsWindowsNamesItAndWrittenAsTheProfileSpellsIt)
{
    const QString desktop = Desktop();
    const QString outraGrafia = QString(desktop).replace(QStringLiteral("Users/caixa/Desktop"),
                                                          QStringLiteral("USERS\\Caixa\\desktop.\\"));
    const QString casos[] = {QString(), desktop, desktop + QStringLiteral("/"), outraGrafia};
    for (const QString& tag : casos) {
        SCOPED_TRACE(tag.toStdString());
        FakePlatform& fake = Iniciar(tag);
        ASSERT_TRUE(QDir(desktop).removeRecursively() && QDir().mkpath(desktop));
        const TErrosInstalacao erros = Executar(fake, true);
        // Only the install folder that this test does not have.
        ASSERT_EQ(erros.size(), 1) << erros.value(0).Descricao.toStdString();
        EXPECT_EQ(erros.at(0).Titulo, QStringLiteral("Erro ao registrar DLLs e fontes"));
        EXPECT_EQ(Tentados(fake).value(1), desktop + QDir::separator() + QStringLiteral("Caixa.lnk"));
        EXPECT_EQ(fake.links.size(), 4);
        EXPECT_EQ(QDir(desktop).entryList(QDir::Files), QStringList{QStringLiteral("Vesk Farma Voq - YouTube.URL")});
    }
}

// A folder that is not a user's desktop (the all-users Startup folder, a system folder), or a
// desktop that does not exist: no shortcut is even tried, and each record says why.
TEST_F(AmbienteAtalhos, ATagThatIsNoUsersDesktopGetsNoShortcutAndEveryRecordSaysWhy)
{
    const QString inicializar =
        FPasta.filePath(QStringLiteral("ProgramData/Microsoft/Windows/Start Menu/Programs/StartUp"));
    ASSERT_TRUE(QDir().mkpath(inicializar));
    const QString ausente = FPasta.filePath(QStringLiteral("Users/caixa/Desktop"));
    const struct {
        const char* nome;
        QString tag;
        bool semDesktop;  // the profile's desktop folder is taken away
        QString motivo;
    } casos[] = {
        {"the all-users Startup folder", inicializar + QStringLiteral("/"), false,
         QStringLiteral("A pasta \"%1/\" não é a área de trabalho de um usuário deste computador.").arg(inicializar)},
        {"a folder above the desktop", FPasta.filePath(QStringLiteral("Users/caixa")), false,
         QStringLiteral("A pasta \"%1\" não é a área de trabalho de um usuário deste computador.")
             .arg(FPasta.filePath(QStringLiteral("Users/caixa")))},
        {"a relative folder", QStringLiteral("Desktop"), false,
         QStringLiteral("A pasta \"Desktop\" não é a área de trabalho de um usuário deste computador.")},
        {"the desktop, missing", ausente, true, QStringLiteral("A área de trabalho \"%1\" não existe.").arg(ausente)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(QDir().mkpath(Desktop()));
        if (caso.semDesktop) {
            ASSERT_TRUE(QDir(Desktop()).removeRecursively());
        }
        FakePlatform& fake = Iniciar(caso.tag);

        const TErrosInstalacao erros = Executar(fake, true);

        EXPECT_EQ(fake.links.size(), 0);
        EXPECT_TRUE(QDir(inicializar).isEmpty());
        // The four shortcuts, the missing install folder of the registration, the video shortcut.
        ASSERT_EQ(erros.size(), 6);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(erros.at(i).Titulo, QStringLiteral("Erro ao criar o atalho \"%1\"").arg(KNomes.at(i)));
            EXPECT_EQ(erros.at(i).Descricao,
                      QStringLiteral("Ocorreu uma falha ao criar o atalho \"%1\" no Desktop. Motivo: %2 Verifique se o "
                                     "usuário possui as permissões necessárias ou consulte o artigo no link abaixo.")
                          .arg(KNomes.at(i), caso.motivo));
            EXPECT_EQ(erros.at(i).LinkArtigo, TConstantesVoqClass::GetUrlDicaVesk());
        }
        EXPECT_EQ(erros.at(5).Titulo, QStringLiteral("Erro ao criar o atalho para o #DICAVESK"));
        EXPECT_EQ(erros.at(5).Descricao,
                  QStringLiteral("Ocorreu uma falha ao criar atalho para o #DICAVESK no Desktop. Motivo: %1 Verifique se "
                                 "o usuário possui as permissões necessárias ou consulte o artigo no link abaixo.")
                      .arg(caso.motivo));
        EXPECT_FALSE(QFileInfo::exists(caso.tag + QStringLiteral("/Vesk Farma Voq - YouTube.URL")));
    }
}

}  // namespace
