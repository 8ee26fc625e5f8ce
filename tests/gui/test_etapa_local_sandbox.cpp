// The install-location step on the posix back-end's workstation sandbox.
#include "EtapaLocalTestSupport.h"

#include "posix/PosixPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace {

// In the workstation sandbox the person sees the drives and the folder as Windows names them,
// while the folder handed on, created and journaled, stays the sandbox's own.
TEST_F(EtapaLocal, SandboxDrivesAreShownInTheWindowsForm)
{
    const QString raiz = FTemp.filePath(QStringLiteral("estacao"));
    QDir().mkpath(raiz);
    QFile ini(raiz + QStringLiteral("/workstation.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[drives]\nC=fixed\nD=cdrom\nE=fixed\n");
    ini.close();
    const ScopedPlatform sandbox(std::make_unique<platform::PosixPlatform>(raiz, QStringList{QStringLiteral("instalador")}));
    const QString e = raiz + QStringLiteral("/drives/E/SistemaVOQ/");

    auto& view = Abrir(e);
    EXPECT_EQ(Itens(view.ComboLocal), (QStringList{QStringLiteral("C:\\"), QStringLiteral("E:\\")}));
    EXPECT_EQ(view.ComboLocal->currentText(), QStringLiteral("E:\\")) << "the previous folder's drive";
    EXPECT_EQ(view.LabelLocal->text(), QStringLiteral("E:\\SistemaVOQ\\"));
    EXPECT_EQ(view.Local(), e);

    view.ComboLocal->setCurrentIndex(0);
    EXPECT_EQ(view.LabelLocal->text(), QStringLiteral("C:\\SistemaVOQ\\"));
    Mensagens().ProximaResposta(true);
    EXPECT_TRUE(view.Prosseguir());
    EXPECT_TRUE(QFileInfo(raiz + QStringLiteral("/drives/C/SistemaVOQ")).isDir()) << "created where the sandbox keeps drive C";
    EXPECT_EQ(view.Local(), raiz + QStringLiteral("/drives/C/SistemaVOQ/"));
}

}  // namespace
