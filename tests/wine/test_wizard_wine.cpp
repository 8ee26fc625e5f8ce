// The Windows executable on its wizard's road under Wine, on Qt's offscreen platform: driven
// by clicks and keys from its first window to the conclusion against the fixture server, a
// real installation into the prefix's C:\SistemaVOQ\.
#include "WizardWine.h"

#include "TestDatabase.h"

namespace {

using namespace e2e;

TEST(WizardWine, OffscreenRoadInstallsTheTerminalIntoTheWorkstationsDriveC)
{
    REQUIRE_TESTDB();
    const auto loja = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));
    const qint64 antes = TerminaisNoSchema(loja->Name());
    LimparInstalacaoWine();

    ProgramaWine programa({QStringLiteral("offscreen")});
    ASSERT_TRUE(programa.Falha().isEmpty()) << programa.Falha().toStdString();
    QStringList passos;
    ASSERT_NO_FATAL_FAILURE(PercorrerAssistente(programa, loja->Name(), [&](const QString& passo, const Janela&) { passos << passo; }));
    EXPECT_EQ(passos.size(), 6) << passos.join(QLatin1Char(' ')).toStdString();
    ConferirInstalacaoWine(loja->Name(), antes);
}

}  // namespace
