// The guards of the elevated installer's writes, as the posix back-end stands them in: a link
// anywhere on a path is seen when the path is used, a held file reads what was opened, and
// the installer's own folder is remade when anyone else could write it.
#include "ArvoreArquivos.h"
#include "Platform.Guard.h"
#include "SandboxTestSupport.h"

#include "FakePlatform.h"
#include "posix/PosixPlatform.h"

#include <QDir>
#include <QTemporaryDir>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class PlatformGuard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FPlatform.emplace(std::make_unique<platform::PosixPlatform>(FDir.filePath(QStringLiteral("estacao")),
                                                                    QStringList{QStringLiteral("/bin/true")}));
        ASSERT_TRUE(QDir().mkpath(Vitima()));
        WriteText(Vitima(QStringLiteral("dados.txt")), "dados");
        ASSERT_TRUE(QDir().mkpath(Drive(QStringLiteral("SistemaVOQ/SistemaVOQ_ret"))));
    }

    QString Vitima(const QString& relativo = {}) const { return FDir.filePath(QStringLiteral("vitima/") + relativo); }
    QString Drive(const QString& relativo = {}) const { return FDir.filePath(QStringLiteral("estacao/drives/C/") + relativo); }
    static void Ligar(const QString& alvo, const QString& link)
    {
        ASSERT_EQ(::symlink(QFile::encodeName(alvo).constData(), QFile::encodeName(link).constData()), 0) << link.toStdString();
    }
    static mode_t Modo(const QString& caminho)
    {
        struct stat info {};
        EXPECT_EQ(::lstat(QFile::encodeName(caminho).constData(), &info), 0);
        return info.st_mode;
    }

    QTemporaryDir FDir;
    std::optional<ScopedPlatform> FPlatform;
};

TEST_F(PlatformGuard, APathWithALinkAnywhereBelowTheDriveIsRefusedAndNamed)
{
    Ligar(Vitima(), Drive(QStringLiteral("SistemaVOQ/SistemaVOQ_ret/j")));
    Ligar(Vitima(QStringLiteral("dados.txt")), Drive(QStringLiteral("SistemaVOQ/SistemaVOQ_ret/arquivo.dll")));
    const struct {
        const char* caminho;
        const char* link;  // nullptr: held
    } casos[] = {
        {"SistemaVOQ/SistemaVOQ_ret/Vendas.exe", nullptr},
        {"SistemaVOQ/SistemaVOQ_ret/nova/pasta/Vendas.exe", nullptr},
        {"SistemaVOQ/SistemaVOQ_ret", nullptr},
        {"SistemaVOQ/SistemaVOQ_ret/j/evil.dll", "C:\\SistemaVOQ\\SistemaVOQ_ret\\j"},
        {"SistemaVOQ/SistemaVOQ_ret/j", "C:\\SistemaVOQ\\SistemaVOQ_ret\\j"},
        {"SistemaVOQ/SistemaVOQ_ret/j/sub/", "C:\\SistemaVOQ\\SistemaVOQ_ret\\j"},
        {"SistemaVOQ/SistemaVOQ_ret/arquivo.dll", "C:\\SistemaVOQ\\SistemaVOQ_ret\\arquivo.dll"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caminho);
        QString motivo;
        const std::optional<platform::PathHold> guarda = platform::HoldPath(Drive(QString::fromUtf8(caso.caminho)), &motivo);
        EXPECT_EQ(guarda.has_value(), caso.link == nullptr) << motivo.toStdString();
        if (caso.link)
            EXPECT_TRUE(motivo.endsWith(QString::fromUtf8(caso.link) + QLatin1Char('.'))) << motivo.toStdString();
    }
    // The drive itself may be anything: the walk starts below it.
    EXPECT_TRUE(platform::HoldPath(Drive(QStringLiteral("SistemaVOQ"))).has_value());
}

TEST_F(PlatformGuard, AHeldFileReadsWhatWasOpenedAndNeverALinkOrAFolder)
{
    const QString dll = Drive(QStringLiteral("SistemaVOQ/SistemaVOQ_ret/grFingerX.dll"));
    WriteText(dll, "verificada");
    const std::unique_ptr<platform::FileHold> segura = platform::HoldFile(dll);
    ASSERT_NE(segura, nullptr);
    // Another file renamed over the name afterwards does not change what the hold reads.
    WriteText(dll + QStringLiteral(".troca"), "trocada");
    ASSERT_EQ(::rename(QFile::encodeName(dll + QStringLiteral(".troca")).constData(), QFile::encodeName(dll).constData()), 0);
    EXPECT_EQ(segura->device().readAll(), QByteArray("verificada"));
    EXPECT_EQ(segura->path(), dll);

    Ligar(Vitima(QStringLiteral("dados.txt")), Drive(QStringLiteral("link.dll")));
    QString motivo;
    EXPECT_EQ(platform::HoldFile(Drive(QStringLiteral("link.dll")), &motivo), nullptr);
    EXPECT_EQ(motivo, QStringLiteral("O arquivo C:\\link.dll não pôde ser aberto."));
    EXPECT_EQ(platform::HoldFile(Drive(QStringLiteral("SistemaVOQ"))), nullptr);
}

TEST_F(PlatformGuard, TheInstallersFolderIsMadeAnewWhenAnyoneElseCouldWriteIt)
{
    const QString privada = Drive(QStringLiteral("SistemaVOQ.Instalador"));
    const auto plantar = [&](const char* caso) -> bool {
        SCOPED_TRACE(caso);
        const QString tipo = QString::fromUtf8(caso);
        if (tipo == QLatin1String("nothing"))
            return true;
        if (tipo == QLatin1String("a link to someone else's folder")) {
            Ligar(Vitima(), privada);
            return true;
        }
        EXPECT_TRUE(QDir().mkpath(privada + QStringLiteral("/SistemaVOQ_ret")));
        WriteText(privada + QStringLiteral("/SistemaVOQ_ret/UpdateTemp.journal"), "plantado");
        const mode_t modo = tipo == QLatin1String("a folder all may write") ? 0777 : 0775;
        return ::chmod(QFile::encodeName(privada).constData(), modo) == 0;
    };
    for (const char* caso : {"nothing", "a link to someone else's folder", "a folder all may write",
                             "a folder its group may write"}) {
        SCOPED_TRACE(caso);
        ASSERT_TRUE(plantar(caso));
        EXPECT_FALSE(platform::IsPrivateDirectory(privada));
        QString motivo;
        ASSERT_TRUE(platform::EnsurePrivateDirectory(privada, &motivo)) << motivo.toStdString();
        EXPECT_TRUE(platform::IsPrivateDirectory(privada));
        EXPECT_TRUE(S_ISDIR(Modo(privada)));
        EXPECT_EQ(Modo(privada) & 07777, mode_t(0755));
        EXPECT_EQ(Arvore(privada), QStringList{}) << "what was planted is gone";
        EXPECT_EQ(Arvore(Vitima()), QStringList{QStringLiteral("dados.txt")}) << "nothing followed";
        // Kept as it is when it is right.
        WriteText(privada + QStringLiteral("/proprio"), "do instalador");
        ASSERT_TRUE(platform::EnsurePrivateDirectory(privada));
        EXPECT_EQ(Arvore(privada), QStringList{QStringLiteral("proprio")});
        ASSERT_TRUE(QDir(privada).removeRecursively());
    }
}

TEST_F(PlatformGuard, TheInstallersFolderIsNeverMadeThroughALink)
{
    // The drive's install folder swapped for a link: its installer's folder would land elsewhere.
    ASSERT_TRUE(QDir(Drive(QStringLiteral("SistemaVOQ"))).removeRecursively());
    Ligar(Vitima(), Drive(QStringLiteral("SistemaVOQ")));
    const QString privada = Drive(QStringLiteral("SistemaVOQ/SistemaVOQ_ret.Instalador"));
    QString motivo;
    EXPECT_FALSE(platform::EnsurePrivateDirectory(privada, &motivo));
    EXPECT_EQ(motivo, QStringLiteral("O caminho C:\\SistemaVOQ passa por um link: C:\\SistemaVOQ."));
    EXPECT_FALSE(platform::IsPrivateDirectory(privada));
    EXPECT_EQ(Arvore(Vitima()), QStringList{QStringLiteral("dados.txt")});
}

}  // namespace
