// The temporary folders of the package copy are emptied and removed by the elevated
// installer inside a folder that other users may write to: a link planted there, as the folder
// itself or anywhere inside it, is removed itself and never followed.
#include "ArvoreArquivos.h"
#include "SandboxTestSupport.h"
#include "Service.Ambiente.Arquivos.h"

#include "FakePlatform.h"
#include "posix/PosixPlatform.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include <unistd.h>

namespace {

class AmbientePastas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FPlatform.emplace(std::make_unique<platform::PosixPlatform>(FDir.filePath(QStringLiteral("estacao")),
                                                                    QStringList{QStringLiteral("/bin/true")}));
        // What a link could lead to: files of someone else's that must survive.
        ASSERT_TRUE(QDir().mkpath(Vitima(QStringLiteral("sub"))));
        WriteText(Vitima(QStringLiteral("dados.txt")), "dados");
        WriteText(Vitima(QStringLiteral("sub/mais.txt")), "mais");
        ASSERT_TRUE(QDir().mkpath(Instalacao()));
    }

    QString Vitima(const QString& relativo = {}) const { return FDir.filePath(QStringLiteral("vitima/") + relativo); }
    QString Instalacao(const QString& relativo = {}) const { return FDir.filePath(QStringLiteral("SistemaVOQ/") + relativo); }
    static void Ligar(const QString& alvo, const QString& link)
    {
        ASSERT_EQ(::symlink(QFile::encodeName(alvo).constData(), QFile::encodeName(link).constData()), 0) << link.toStdString();
    }
    void ConferirVitimaIntacta() const
    {
        EXPECT_EQ(Arvore(Vitima()), (QStringList{QStringLiteral("dados.txt"), QStringLiteral("sub/mais.txt")}));
    }

    QTemporaryDir FDir;
    std::optional<ScopedPlatform> FPlatform;
};

TEST_F(AmbientePastas, LinksAtAnyDepthAreRemovedNeverFollowed)
{
    // The paths as the copy step names them: with their trailing separator.
    const QString temp = Instalacao(QStringLiteral("UpdateTemp/"));
    const QString unzip = temp + QStringLiteral("Unzip/");
    struct Caso {
        const char* nome;
        std::function<void()> plantar;
    };
    const Caso casos[] = {
        {"UpdateTemp is a link", [&] { Ligar(Vitima(), Instalacao(QStringLiteral("UpdateTemp"))); }},
        {"Unzip is a link",
         [&] {
             ASSERT_TRUE(QDir().mkpath(temp));
             Ligar(Vitima(), temp + QStringLiteral("Unzip"));
         }},
        {"links deeper inside",
         [&] {
             ASSERT_TRUE(QDir().mkpath(unzip + QStringLiteral("pasta")));
             Ligar(Vitima(), unzip + QStringLiteral("pasta/para-pasta"));
             Ligar(Vitima(QStringLiteral("dados.txt")), unzip + QStringLiteral("para-arquivo"));
             Ligar(Vitima(QStringLiteral("sumiu")), temp + QStringLiteral("quebrado"));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.plantar();
        TArquivosAmbiente::PrepararPasta(temp);
        TArquivosAmbiente::PrepararPasta(unzip);
        ConferirVitimaIntacta();
        EXPECT_FALSE(QFileInfo(Instalacao(QStringLiteral("UpdateTemp"))).isSymLink());
        EXPECT_EQ(Arvore(temp), QStringList{}) << "fresh, empty folders";

        // Planted while the copy runs: the removal at the end follows nothing either.
        TArquivosAmbiente::RemoverPasta(temp);
        c.plantar();
        TArquivosAmbiente::RemoverPasta(unzip);
        TArquivosAmbiente::RemoverPasta(temp);
        ConferirVitimaIntacta();
        EXPECT_FALSE(QFileInfo::exists(Instalacao(QStringLiteral("UpdateTemp")))) << "the folder itself is gone";
        EXPECT_FALSE(QFileInfo(Instalacao(QStringLiteral("UpdateTemp"))).isSymLink());
    }
}

// What a killed run left of a file written whole is removed from the install subfolder only:
// a subfolder swapped for a link leaves the files it leads to alone.
TEST_F(AmbientePastas, LeftoversAreNeverRemovedThroughALink)
{
    WriteText(Vitima(QStringLiteral("version.upd.abc123")), "de outro");
    Ligar(Vitima(), Instalacao(QStringLiteral("SistemaVOQ_ret")));
    TArquivosAmbiente::RemoverSobras(Instalacao(QStringLiteral("SistemaVOQ_ret/")), {QStringLiteral("version.upd")});
    EXPECT_TRUE(QFileInfo::exists(Vitima(QStringLiteral("version.upd.abc123"))));

    ASSERT_TRUE(QDir().mkpath(Instalacao(QStringLiteral("SistemaVOQ_esc"))));
    WriteText(Instalacao(QStringLiteral("SistemaVOQ_esc/version.upd.abc123")), "sobra");
    TArquivosAmbiente::RemoverSobras(Instalacao(QStringLiteral("SistemaVOQ_esc/")), {QStringLiteral("version.upd")});
    EXPECT_EQ(Arvore(Instalacao(QStringLiteral("SistemaVOQ_esc"))), QStringList{});
}

}  // namespace
