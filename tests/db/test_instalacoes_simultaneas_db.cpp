// Terminals of one shop installed at the same moment against a server that has never seen an
// installation (no log table yet): every statement the installation sends the server (the
// terminal's row, the installation log, the emptied hardware table) must succeed for every
// one of them, whichever reaches the server first. A check followed by an action (is the log
// table there? then create it) once failed the terminals that lost the race.
#include "AmbienteDbTestSupport.h"
#include "Service.Ambiente.Erros.h"
#include "Service.Ambiente.Registro.h"
#include "Service.ConfFiles.h"

#include <latch>
#include <thread>
#include <vector>

namespace {

using namespace ambientetest;

class InstalacoesSimultaneas : public AmbienteDbTest {};

// What the installation does on the server, in its order, for one workstation; the failures
// it records.
TErrosInstalacao NoServidor(const TAmbienteParametros& Parametros, std::latch& Largada)
{
    TContextoAmbiente contexto(Parametros, nullptr, nullptr);
    TConfFiles conf(Parametros.Estacao.NomeComputador, Parametros.Estacao.MacAddress);
    conf.SetServidor(Parametros.Servidor);
    conf.SetAtalhos(Parametros.Atalhos);
    Largada.arrive_and_wait();
    try {
        conf.InserirTerminal();
    } catch (const std::exception& e) {
        contexto.AdicionarErro(TErrosAmbiente::RegistrarTerminal(ExceptionMessage(e)));
    }
    TAmbienteRegistro::FinalizarNoServidor(contexto);
    return contexto.Erros();
}

TEST_F(InstalacoesSimultaneas, EveryTerminalReachesAFreshServerWithoutAFailure)
{
    // Eight terminals released together, over and over on a new schema each time: the old
    // check-then-create of the log table failed at least one of them in most rounds.
    constexpr int KTerminais = 8;
    constexpr int KRodadas = 12;
    for (int rodada = 1; rodada <= KRodadas; ++rodada) {
        SCOPED_TRACE(rodada);
        const auto loja = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));
        ASSERT_FALSE(TDatabase::GetExists(*TestDatabase::Connect(loja->Name()),
                                          QStringLiteral("SHOW TABLES LIKE \"instalador_terminal_log\"")));
        std::latch largada(KTerminais);
        std::vector<TErrosInstalacao> erros(KTerminais);
        std::vector<std::thread> terminais;
        for (int i = 0; i < KTerminais; ++i) {
            TAmbienteParametros parametros = Parametros(TTipoServidor::tsLoja, loja->Name());
            parametros.Estacao = {QStringLiteral("10.1.2.%1").arg(10 + i), QStringLiteral("CAIXA%1").arg(10 + i),
                                  QStringLiteral("00155D0A1B%1").arg(10 + i)};
            terminais.emplace_back([&erros, &largada, i, parametros] { erros[i] = NoServidor(parametros, largada); });
        }
        for (std::thread& terminal : terminais)
            terminal.join();

        for (int i = 0; i < KTerminais; ++i) {
            QStringList titulos;
            for (const TerroInstalacao& erro : erros[i])
                titulos << erro.Titulo + QStringLiteral(": ") + erro.Descricao;
            EXPECT_TRUE(erros[i].isEmpty()) << "terminal " << i << ": " << titulos.join(QLatin1Char('\n')).toStdString();
        }
        const TConnectionPtr conn = TestDatabase::Connect(loja->Name());
        EXPECT_EQ(TDatabase::GetValue(*conn, QStringLiteral("SELECT COUNT(*) FROM identificacao_terminais")).toInt(), KTerminais);
        EXPECT_EQ(TDatabase::GetValue(*conn, QStringLiteral("SELECT COUNT(*) FROM instalador_terminal_log")).toInt(), KTerminais);
        EXPECT_EQ(TDatabase::GetValue(*conn, QStringLiteral("SELECT COUNT(*) FROM dados_hardware")).toInt(), 0);
        if (HasFailure())
            break;
    }
}

}  // namespace
