// Where midas.dll goes: the system folder its programs load it from, decided by the DLL's own
// machine. Through the environment step's registration and the workstation sandbox, with the
// mingw-built DLLs of tests/fixtures/pe standing for the package's midas.dll.
#include "SandboxTestSupport.h"
#include "Platform.Guard.h"
#include "Service.Ambiente.Registro.h"

#include "FakePlatform.h"
#include "posix/PosixPlatform.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

namespace {

const QString kX64Ini = QStringLiteral("[os]\nplatform=2\nmajor=10\nminor=0\narch=x64\n");

class MidasSistema : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    // A workstation described by ini (none: the default one), with the package's midas.dll
    // taken from source (empty: a text file in its place).
    platform::PosixPlatform& Estacao(const QString& ini, const QString& source)
    {
        const QString root = FDir.filePath(QStringLiteral("estacao"));
        if (!ini.isEmpty()) {
            QDir().mkpath(root);
            WriteText(root + QStringLiteral("/workstation.ini"), ini.toUtf8());
        }
        FPlatform.emplace(std::make_unique<platform::PosixPlatform>(root, QStringList{QStringLiteral("/bin/true")}));
        QDir().mkpath(Origem());
        if (source.isEmpty())
            WriteText(Origem() + QStringLiteral("midas.dll"), "midas em texto");
        else
            EXPECT_TRUE(QFile::copy(source, Origem() + QStringLiteral("midas.dll")));
        return FPlatform->get<platform::PosixPlatform>();
    }
    QString Origem() const { return FDir.filePath(QStringLiteral("SistemaVOQ/")); }

    QTemporaryDir FDir;
    std::optional<ScopedPlatform> FPlatform;
};

QString Fixture(const char* name)
{
    return QStringLiteral(INSTALADOR_PE_FIXTURE_DIR "/") + QLatin1String(name);
}

}  // namespace

TEST_F(MidasSistema, SandboxHasThe32BitSystemFolderOnlyOn64BitWindows)
{
    const struct {
        const char* name;
        QString ini;
        bool x64;
    } cases[] = {
        {"workstation.ini without arch (older files)", QString(), false},
        {"arch=x64", kX64Ini, true},
        {"arch=AMD64", QStringLiteral("[OS]\nArch=AMD64\n"), true},
        {"arch=x86", QStringLiteral("[os]\narch=x86\n"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(FDir.path()).removeRecursively();
        QDir().mkpath(FDir.path());
        const platform::PosixPlatform& p = Estacao(c.ini, Fixture("i386.dll"));
        const QString wow64 = p.sandbox().root() + QStringLiteral("/Windows/SysWOW64");
        EXPECT_EQ(p.wow64SystemDirectory(), c.x64 ? wow64 : QString());
        EXPECT_EQ(QFileInfo(wow64).isDir(), c.x64);
        EXPECT_EQ(p.systemDirectory(), p.sandbox().root() + QStringLiteral("/Windows/System32"));
        if (c.x64) {
            EXPECT_EQ(p.toWindowsPath(wow64 + QStringLiteral("/midas.dll")), QStringLiteral("C:\\Windows\\SysWOW64\\midas.dll"));
        }
        FPlatform.reset();
    }
}

TEST_F(MidasSistema, TheDllsMachineDecidesItsFolderAndItsRegsvr32)
{
    const struct {
        const char* name;
        QString ini;
        QString dll;
        const char* folder;  // under the sandbox's Windows folder
    } cases[] = {
        {"32-bit DLL on 64-bit Windows", kX64Ini, Fixture("i386.dll"), "SysWOW64"},
        {"64-bit DLL on 64-bit Windows", kX64Ini, Fixture("amd64.dll"), "System32"},
        {"32-bit DLL on 32-bit Windows", QString(), Fixture("i386.dll"), "System32"},
        {"64-bit DLL on a workstation that says x86", QStringLiteral("[os]\narch=x86\n"), Fixture("amd64.dll"), "System32"},
        {"no DLL at all: the system folder, as always", kX64Ini, QString(), "System32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(FDir.path()).removeRecursively();
        QDir().mkpath(FDir.path());
        const platform::PosixPlatform& p = Estacao(c.ini, c.dll);
        const QString windows = p.windowsDirectory() + QLatin1Char('/');
        const QString folder = windows + QLatin1String(c.folder) + QLatin1Char('/');

        TAmbienteRegistro::RegistrarMidas(*platform::HoldFile(Origem() + QStringLiteral("midas.dll")));

        EXPECT_EQ(Bytes(folder + QStringLiteral("midas.dll")), Bytes(Origem() + QStringLiteral("midas.dll")));
        const QString other = windows + QLatin1String(QLatin1String(c.folder) == QLatin1String("SysWOW64") ? "System32" : "SysWOW64");
        EXPECT_FALSE(QFileInfo::exists(other + QStringLiteral("/midas.dll"))) << "one copy only";
        EXPECT_EQ(p.sandbox().journal().lines(),
                  QStringList{QStringLiteral("exec: \"") + folder + QStringLiteral("regsvr32.exe\" /s \"") + folder
                              + QStringLiteral("midas.dll\"")});
        FPlatform.reset();
    }
}

TEST_F(MidasSistema, ACopyAlreadyInThe32BitFolderIsKeptAndRegisteredThere)
{
    const platform::PosixPlatform& p = Estacao(kX64Ini, Fixture("i386.dll"));
    const QString wow64 = p.wow64SystemDirectory() + QLatin1Char('/');
    WriteText(wow64 + QStringLiteral("midas.dll"), "midas da estação");

    TAmbienteRegistro::RegistrarMidas(*platform::HoldFile(Origem() + QStringLiteral("midas.dll")));

    EXPECT_EQ(Bytes(wow64 + QStringLiteral("midas.dll")), QByteArray("midas da estação"));
    EXPECT_EQ(p.sandbox().journal().lines(),
              QStringList{QStringLiteral("exec: \"") + wow64 + QStringLiteral("regsvr32.exe\" /s \"") + wow64
                          + QStringLiteral("midas.dll\"")});
}
