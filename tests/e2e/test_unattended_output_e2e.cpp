// Unattended runs whose own lines cannot be written: standard output or the --log file on a
// full device. The run does its work, then says on standard error which output failed and
// ends with exit code 7 instead of 0, so that a script never takes a run nobody could read for
// a clean one.
#include "E2eSupport.h"

namespace {

using namespace e2e;

class UnattendedOutput : public ::testing::Test {
protected:
    void SetUp() override { REQUIRE_TESTDB(); }
};

TEST_F(UnattendedOutput, LinesThatCannotBeWrittenEndTheRunWithCodeSeven)
{
    struct Caso {
        const char* nome;
        bool instalar;          // a whole installation, or only the help text
        bool saidaCheia;        // standard output on /dev/full
        bool logCheio;          // --log /dev/full
        QString mensagem;       // what standard error says
    };
    const QString saida = QStringLiteral("Não foi possível escrever na saída padrão: ");
    const QString log = QStringLiteral("Não foi possível escrever no arquivo de log /dev/full: ");
    const Caso casos[] = {
        {"help on a full standard output", false, true, false, saida},
        {"installation on a full standard output", true, true, false, saida},
        {"installation with a full log", true, false, true, log},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto loja = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));
        Estacao estacao;
        QStringList argumentos{QStringLiteral("--help")};
        if (caso.instalar)
            argumentos = ArgsServidor(loja->Name()) + QStringList{QStringLiteral("--user"), QStringLiteral("2")};
        if (caso.logCheio)
            argumentos << QStringLiteral("--log") << QStringLiteral("/dev/full");
        QProcess processo;
        if (caso.saidaCheia)
            processo.setStandardOutputFile(QStringLiteral("/dev/full"));
        Iniciar(processo, estacao, argumentos, {{QStringLiteral("INSTALADOR_PASSWORD"), QStringLiteral("caixa123")}});
        const TResultado r = Concluir(processo);

        EXPECT_EQ(r.Codigo, 7) << Relato(r);
        EXPECT_TRUE(r.Erros.contains(caso.mensagem)) << Relato(r);
        EXPECT_TRUE(r.Erros.contains(QStringLiteral("No space left on device"))) << Relato(r);
        if (caso.instalar) {
            // The work itself was done: only its report was lost.
            EXPECT_EQ(Contar(loja->Name(), QStringLiteral("SELECT COUNT(*) FROM identificacao_terminais")), 1);
            EXPECT_EQ(Contar(loja->Name(), QStringLiteral("SELECT COUNT(*) FROM instalador_terminal_log")), 1);
            EXPECT_TRUE(QFile::exists(estacao.Caminho(QStringLiteral("drives/C/SistemaVOQ/SistemaVOQ_ret/Vendas.exe"))));
        }
        if (!caso.saidaCheia) {
            EXPECT_TRUE(r.Saida.contains(QStringLiteral("Terminal do tipo: "))) << "standard output still gets every line";
        }
    }
}

}  // namespace
