// The Windows executable's modes that only read: the server list, from one named server and
// from the automatic search, and its help. The search runs in the stage's workstation
// namespace (198.18.0.1/24), where the fixture server 198.18.0.77 is the only other machine.
#include "WineE2eSupport.h"

namespace {

using namespace wine;

class ServersWine : public TesteWine {
protected:
    ServersWine() : TesteWine(false) {}
};

const QStringList KServidores{QStringLiteral("escritorio_matriz\tescritorio\t1\tEscritório Matriz\t11222333000181"),
                              QStringLiteral("loja_centro\tloja\t2\tLoja Centro\t00345678000190"),
                              QStringLiteral("loja_desativada\tloja\t4\tLoja Desativada\t77888999000166")};

// Each way of naming the servers: the list the Windows program prints is the fixture server's
// schemas on the address it was reached at, as the Linux build prints it in the same place.
TEST_F(ServersWine, ListsTheFixtureServerAsTheLinuxBuildDoes)
{
    struct Caso {
        const char* nome;
        QStringList argumentos;
        QString endereco;  // the first column of each line
    };
    const Caso casos[] = {
        {"named server", {QStringLiteral("--list-servers"), QStringLiteral("--server"), TestDatabase::Servidor()}, TestDatabase::Servidor()},
        // Without --server the list comes from the automatic search of the local network.
        {"automatic search", {QStringLiteral("--list-servers")}, TestDatabase::Host()},
    };
    const EstacaoLinux referencia(QStringLiteral("CAIXA07"), QStringLiteral("00155D0A1B2C"), QStringLiteral("198.18.0.1"),
                             QStringLiteral("255.255.255.0"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TResultado r = FPrograma.Executar(caso.argumentos);
        ASSERT_EQ(r.Codigo, 0) << Relato(r);
        EXPECT_EQ(FPrograma.ErrosDoPrograma(), QString()) << Relato(r);
        QStringList esperadas;
        for (const QString& servidor : KServidores)
            esperadas << caso.endereco + QLatin1Char('\t') + servidor;
        EXPECT_EQ(Linhas(r.Saida), esperadas) << Relato(r);

        const TResultado rl = referencia.Executar(caso.argumentos);
        EXPECT_EQ(Linhas(r.Saida), rl.Saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) << Relato(rl);
    }
}

// The help names the options of this build: a Windows program has no workstation sandbox, so
// neither the help nor the parser knows "--sandbox" (an option taken and ignored would let a
// technician believe the real workstation was left alone).
TEST_F(ServersWine, HelpAndOptionsHaveNoSandbox)
{
    const TResultado ajuda = FPrograma.Executar({QStringLiteral("--help")});
    ASSERT_EQ(ajuda.Codigo, 0) << Relato(ajuda);
    const QStringList linhas = Linhas(ajuda.Saida);
    EXPECT_TRUE(linhas.contains(QStringLiteral("  instalador.exe --list-servers [--server HOST[:PORT]] [--json] [--log FILE]")))
        << Relato(ajuda);
    EXPECT_TRUE(linhas.contains(QStringLiteral("  --check                compara a versão do terminal (version.upd) com a do pacote")))
        << Relato(ajuda);
    EXPECT_FALSE(ajuda.Saida.contains(QStringLiteral("sandbox"), Qt::CaseInsensitive)) << Relato(ajuda);

    const QTemporaryDir outra;
    const TResultado r = FPrograma.Executar({QStringLiteral("--list-servers"), QStringLiteral("--sandbox"), outra.path(),
                                             QStringLiteral("--server"), TestDatabase::Servidor()});
    EXPECT_EQ(r.Codigo, 2) << Relato(r);
    EXPECT_TRUE(FPrograma.ErrosDoPrograma().startsWith(QStringLiteral("Unknown option 'sandbox'."))) << FPrograma.ErrosDoPrograma().toStdString();
    EXPECT_EQ(r.Saida, QString()) << Relato(r);
}

}  // namespace
