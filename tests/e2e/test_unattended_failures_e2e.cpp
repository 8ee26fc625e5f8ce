// Unattended installations during which one part of the terminal fails: a desktop shortcut, a
// configuration file, a DLL that regsvr32 does not register, a font, or a statement the server
// refuses. Each failure is printed with its
// reason as it happens, the rest of the terminal is built, the hardware table keeps its rows,
// and the run ends with exit code 1.
#include "E2eSupport.h"
#include "InstalacaoE2eSupport.h"

namespace {

using namespace e2e;

class UnattendedFailures : public ::testing::Test {
protected:
    void SetUp() override { REQUIRE_TESTDB(); }
};

TEST_F(UnattendedFailures, EachFailureIsPrintedAndTheRunEndsWithCodeOne)
{
    struct Caso {
        const char* nome;
        QString bloqueado;     // a folder put where this file of the sandbox must go
        const char* negado;    // the privilege the server account lacks
        QStringList falhas;    // the "Falha: " lines, in order
        QString motivo;        // the start of the first failure's description
        QStringList atalhos;   // the desktop afterwards
        QByteArray ini = {};   // added to the workstation.ini
    };
    QStringList semCaixa = KAtalhos;
    semCaixa.removeOne(QStringLiteral("Caixa.lnk"));
    const QString registrar = QStringLiteral("Erro ao registrar o terminal no servidor");
    const Caso casos[] = {
        {"a shortcut cannot be written", QStringLiteral("Desktop/Caixa.lnk"), nullptr,
         {QStringLiteral("Erro ao criar o atalho \"Caixa\"")},
         QStringLiteral("Ocorreu uma falha ao criar o atalho \"Caixa\" no Desktop. Motivo: "), semCaixa},
        {"connection.conf cannot be written", QStringLiteral("drives/C/SistemaVOQ/SistemaVOQ_ret/connection.conf"), nullptr,
         {QStringLiteral("Erro ao gravar o arquivo de configuração \"connection.conf\""), registrar},
         QStringLiteral("Motivo: "), KAtalhos},
        {"regsvr32 does not register grFingerX.dll", {}, nullptr, {QStringLiteral("Erro ao registrar a DLL grFinger.dll")},
         QStringLiteral("Ocorreu uma falha ao registrar a DLL grFinger.dll. Motivo: O regsvr32 terminou com o código 5 ao "
                        "registrar C:\\SistemaVOQ.Instalador\\SistemaVOQ_ret\\Verificados\\grFingerX.dll. "),
         KAtalhos, "[programs]\ngrFingerX.dll=5\n"},
        {"a font is refused", QStringLiteral("Windows/Fonts/ORATOR15.TTF"), nullptr,
         {QStringLiteral("Erro ao instalar a fonte ORATOR.TTF")},
         QStringLiteral("Ocorreu uma falha ao instalar a fonte ORATOR10.TTF. Motivo: ORATOR15.TTF não pôde ser adicionada"),
         KAtalhos},
        {"the server refuses the registration", {}, "DELETE", {registrar}, QStringLiteral("Motivo: "), KAtalhos},
        {"the server refuses the log table", {}, "CREATE",
         {QStringLiteral("Erro ao gravar o log da instalação no servidor")}, QStringLiteral("Motivo: "), KAtalhos},
        {"the server refuses to empty the hardware table", {}, "DROP",
         {QStringLiteral("Erro ao limpar os dados de hardware do servidor")}, QStringLiteral("Motivo: "), KAtalhos},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto loja = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));
        Estacao estacao;
        if (!caso.bloqueado.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(estacao.Caminho(caso.bloqueado)));
        }
        if (!caso.ini.isEmpty()) {
            QFile ini(estacao.Caminho(QStringLiteral("workstation.ini")));
            ASSERT_TRUE(ini.open(QIODevice::Append));
            ASSERT_EQ(ini.write(caso.ini), caso.ini.size());
        }
        const auto conta = ScratchUser::ForInstallation(loja->Name(), QString::fromLatin1(caso.negado));

        const TResultado r = Executar(estacao,
                                      ArgsServidor(loja->Name()) + QStringList{QStringLiteral("--db-user"), conta->Name(),
                                                                                QStringLiteral("--user"), QStringLiteral("2")},
                                      {{QStringLiteral("INSTALADOR_DB_PASSWORD"), conta->Password()},
                                       {QStringLiteral("INSTALADOR_PASSWORD"), QStringLiteral("caixa123")}});
        ASSERT_EQ(r.Codigo, 1) << Relato(r);
        const QStringList linhas = r.Saida.split(QLatin1Char('\n'));
        QStringList falhas;
        for (const QString& linha : linhas)
            if (linha.startsWith(QStringLiteral("Falha: ")))
                falhas << linha.mid(7);
        EXPECT_EQ(falhas, caso.falhas) << Relato(r);
        const qsizetype primeira = linhas.indexOf(QStringLiteral("Falha: ") + caso.falhas.value(0));
        ASSERT_GE(primeira, 0) << Relato(r);
        EXPECT_TRUE(linhas.value(primeira + 1).startsWith(QStringLiteral("  ") + caso.motivo)) << Relato(r);
        EXPECT_TRUE(r.Saida.contains(QStringLiteral("Problemas ao instalar o terminal, veja os detalhes.\n"))) << Relato(r);
        EXPECT_FALSE(r.Saida.contains(QStringLiteral("Caixa pré-instalado com sucesso"))) << Relato(r);
        EXPECT_FALSE(r.Saida.contains(conta->Password())) << "no password is printed";

        EXPECT_TRUE(QFile::exists(estacao.Caminho(QStringLiteral("drives/C/SistemaVOQ/SistemaVOQ_ret/Vendas.exe"))));
        EXPECT_EQ(estacao.Desktop(), caso.atalhos);
        EXPECT_EQ(Contar(loja->Name(), QStringLiteral("SELECT COUNT(*) FROM dados_hardware")), 2);
    }
}

}  // namespace
