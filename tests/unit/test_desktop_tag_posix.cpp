// The desktop tag in the workstation sandbox, where "Users/<name>/Desktop" stand for the
// desktops of the workstation's profiles. A standard user who starts the installer may put any
// folder in the tag; the elevated copy writes its shortcuts only into a profile's desktop
// whose path holds no link.
#include "FakeCommandLineTest.h"
#include "QtPrinters.h"
#include "Service.Ambiente.Atalhos.h"
#include "Service.Ambiente.Contexto.h"
#include "Service.Ambiente.Registro.h"

#include "posix/PosixPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Types::Servidores::TTipoServidor;

class DesktopTagPosix : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FPasta.isValid());
        for (const char* pasta : {"Users/ana/Desktop", "Users/Public/Desktop", "Users/bia", KInicializar,
                                  "drives/C/ProgramData/Microsoft/Windows/Start Menu/Programs/Desktop"})
            ASSERT_TRUE(QDir().mkpath(Caminho(QString::fromUtf8(pasta))));
        // A profile whose desktop is a link to the Startup folder, one whose folder is a link to
        // a folder with a "Desktop" in it, and a link elsewhere to a real desktop.
        ASSERT_TRUE(QDir().mkpath(Caminho(QStringLiteral("Users/mal"))));
        ASSERT_TRUE(QFile::link(Caminho(KInicializar), Caminho(QStringLiteral("Users/mal/Desktop"))));
        ASSERT_TRUE(QFile::link(Caminho(QStringLiteral("drives/C/ProgramData/Microsoft/Windows/Start Menu/Programs")),
                                Caminho(QStringLiteral("Users/eve"))));
        ASSERT_TRUE(QFile::link(Caminho(QStringLiteral("Users/ana/Desktop")), Caminho(QStringLiteral("atalho-desktop"))));
    }
    void TearDown() override { TConfiguracao::ResetCache(); }

    QString Caminho(const QString& Relativo) const { return FPasta.path() + QLatin1Char('/') + Relativo; }
    QStringList Arquivos(const QString& Relativo) const
    {
        return QDir(Caminho(Relativo)).entryList(QDir::Files | QDir::System, QDir::Name);
    }

    // The shortcut and registration tasks of a run whose command line carries Tag.
    TErrosInstalacao Executar(const QString& Tag)
    {
        const QStringList argumentos{QStringLiteral("/opt/instalador/instalador"),
                                     QStringLiteral("<DesktopUsuario>") + Tag + QStringLiteral("</DesktopUsuario>")};
        ScopedPlatform plataforma(std::make_unique<platform::PosixPlatform>(FPasta.path(), argumentos));
        TConfiguracao::ResetCache();
        TAmbienteParametros parametros;
        parametros.Servidor.Tipo = TTipoServidor::tsLoja;
        parametros.Local = Caminho(QStringLiteral("drives/C/SistemaVOQ/"));
        TContextoAmbiente contexto(parametros, nullptr, nullptr);
        TAmbienteAtalhos::CriarAtalhos(contexto);
        TAmbienteRegistro::RegistrarDLLs(contexto);
        TConfiguracao::ResetCache();
        return contexto.Erros();
    }

    static constexpr const char* KInicializar = "drives/C/ProgramData/Microsoft/Windows/Start Menu/Programs/StartUp";
    QTemporaryDir FPasta;
};

const QStringList KArquivos{QStringLiteral("Balcão.lnk"), QStringLiteral("Caixa.lnk"), QStringLiteral("SistemaVOQ.lnk"),
                            QStringLiteral("VendasNFe.lnk"), QStringLiteral("Vesk Farma Voq - YouTube.URL")};

TEST_F(DesktopTagPosix, TheDesktopsOfTheProfilesTakeTheShortcuts)
{
    for (const char* desktop : {"Desktop/", "Users/ana/Desktop", "Users/Public/Desktop/", "users/ANA/desktop/"}) {
        SCOPED_TRACE(desktop);
        const TErrosInstalacao erros = Executar(Caminho(QString::fromUtf8(desktop)));
        // Only the install folder, which this test does not make.
        ASSERT_EQ(erros.size(), 1) << erros.value(0).Descricao.toStdString();
        EXPECT_EQ(erros.at(0).Titulo, QStringLiteral("Erro ao registrar DLLs e fontes"));
        // Judged as Windows names it, written where the profile has it.
        const QString onde = QString::fromUtf8(desktop) == QLatin1String("users/ANA/desktop/")
            ? QStringLiteral("Users/ana/Desktop")
            : QString::fromUtf8(desktop);
        EXPECT_EQ(Arquivos(onde), KArquivos);
        for (const QString& arquivo : KArquivos)
            ASSERT_TRUE(QFile::remove(Caminho(onde + QLatin1Char('/') + arquivo)));
    }
}

TEST_F(DesktopTagPosix, AFolderThatIsNoProfilesDesktopFreeOfLinksGetsNothing)
{
    const struct {
        const char* nome;
        QString tag;
        QString motivo;  // what the records say
    } casos[] = {
        {"the all-users Startup folder", Caminho(KInicializar) + QLatin1Char('/'),
         QStringLiteral("\"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\StartUp\\\" não é a área de "
                        "trabalho de um usuário deste computador.")},
        {"a link to a profile's desktop", Caminho(QStringLiteral("atalho-desktop")),
         QStringLiteral("não é a área de trabalho de um usuário deste computador.")},
        {"a profile's desktop that is a link", Caminho(QStringLiteral("Users/mal/Desktop/")),
         QStringLiteral("passa por um link: %1").arg(Caminho(QStringLiteral("Users/mal/Desktop")))},
        {"a profile folder that is a link", Caminho(QStringLiteral("Users/eve/Desktop")),
         QStringLiteral("passa por um link: %1").arg(Caminho(QStringLiteral("Users/eve")))},
        {"a profile without a desktop", Caminho(QStringLiteral("Users/bia/Desktop")), QStringLiteral("não existe.")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TErrosInstalacao erros = Executar(caso.tag);

        // Four shortcuts, the install folder, the video shortcut: each shortcut says why.
        ASSERT_EQ(erros.size(), 6);
        for (const int i : {0, 1, 2, 3, 5})
            EXPECT_TRUE(erros.at(i).Descricao.contains(caso.motivo)) << erros.at(i).Descricao.toStdString();
        EXPECT_TRUE(erros.at(0).Titulo.startsWith(QStringLiteral("Erro ao criar o atalho \"")));
        EXPECT_EQ(erros.at(5).Titulo, QStringLiteral("Erro ao criar o atalho para o #DICAVESK"));
        for (const char* pasta : {"Desktop", "Users/ana/Desktop", "Users/Public/Desktop", KInicializar,
                                  "drives/C/ProgramData/Microsoft/Windows/Start Menu/Programs/Desktop"})
            EXPECT_EQ(Arquivos(QString::fromUtf8(pasta)), QStringList{}) << pasta;
        EXPECT_FALSE(QFileInfo::exists(Caminho(QStringLiteral("Users/bia/Desktop"))));
    }
}

}  // namespace
