// Failures of the environment step that the conclusion must show: a desktop shortcut, a
// configuration file, the terminal's registration, and the server refusing the log row or the
// emptying of the hardware table. Each is a record of its own, the rest of the terminal is
// still built, and the hardware table keeps its rows.
#include "AmbienteDbTestSupport.h"
#include "Helper.Constantes.h"

#include <QDir>

namespace {

using namespace ambientetest;

class AmbienteFalhasDb : public AmbienteDbTest {
public:
    // A folder where the file must go: not even root can write the file there.
    void Bloquear(const QString& Caminho) { ASSERT_TRUE(QDir().mkpath(Caminho)); }

    void ConferirRestoDoTerminal(const TObservador& Observador, qint64 LogsAntes)
    {
        EXPECT_FALSE(Observador.Cancelado());
        EXPECT_EQ(Observador.Status(), KStatus) << "the run goes on to its normal end";
        EXPECT_EQ(Arvore(Local()).filter(QStringLiteral("/Vendas.exe")).size(), 1) << "the package is installed";
        EXPECT_EQ(DadosHardware(), 2) << "a failed installation keeps the hardware table";
        EXPECT_EQ(Logs(), LogsAntes + 1);
    }
};

// Each shortcut that cannot be written is its own record, with the reason and the article;
// the shortcuts after it are still made.
TEST_F(AmbienteFalhasDb, EachShortcutThatCannotBeWrittenIsRecordedAndTheOthersAreMade)
{
    struct Caso {
        const char* nome;
        Types::Servidores::TTipoServidor tipo;
        QStringList bloqueados;  // file names on the desktop
        QStringList feitos;
    };
    using Types::Servidores::TTipoServidor;
    const Caso casos[] = {
        {"the second of four", TTipoServidor::tsLoja, {QStringLiteral("Caixa.lnk")},
         {QStringLiteral("Balcão.lnk"), QStringLiteral("SistemaVOQ.lnk"), QStringLiteral("VendasNFe.lnk")}},
        {"the first and the last of four", TTipoServidor::tsLoja,
         {QStringLiteral("Balcão.lnk"), QStringLiteral("SistemaVOQ.lnk")},
         {QStringLiteral("Caixa.lnk"), QStringLiteral("VendasNFe.lnk")}},
        {"the office's only one", TTipoServidor::tsEscritorio, {QStringLiteral("SistemaVOQ Escritório.lnk")}, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        NovaEstacao();
        for (const QString& atalho : caso.bloqueados)
            Bloquear(Desktop() + atalho);
        const qint64 logs = Logs();
        const auto observador = Executar(Parametros(caso.tipo));

        const TErrosInstalacao erros = observador->Erros();
        ASSERT_EQ(erros.size(), caso.bloqueados.size()) << observador->Titulos().join(QLatin1Char('|')).toStdString();
        for (qsizetype i = 0; i < erros.size(); ++i) {
            const QString nome = QFileInfo(caso.bloqueados.at(i)).completeBaseName();
            EXPECT_EQ(erros.at(i).Titulo, QStringLiteral("Erro ao criar o atalho \"%1\"").arg(nome));
            const QString descricao = erros.at(i).Descricao;
            EXPECT_TRUE(descricao.startsWith(
                QStringLiteral("Ocorreu uma falha ao criar o atalho \"%1\" no Desktop. Motivo: ").arg(nome)))
                << descricao.toStdString();
            EXPECT_TRUE(descricao.contains(QDir::toNativeSeparators(Desktop() + caso.bloqueados.at(i))))
                << descricao.toStdString();
            EXPECT_TRUE(descricao.endsWith(QStringLiteral(". Verifique se o usuário possui as permissões necessárias "
                                                          "ou consulte o artigo no link abaixo.")))
                << descricao.toStdString();
            EXPECT_EQ(erros.at(i).LinkArtigo, TConstantesVoqClass::GetUrlDicaVesk());
        }
        EXPECT_EQ(Atalhos(), caso.feitos);
        EXPECT_EQ(Journal().filter(QStringLiteral("link: ")).size(), caso.feitos.size());
        EXPECT_EQ(Terminais(), 1);
        ConferirRestoDoTerminal(*observador, logs);
    }
}

// A configuration file that cannot be written is named in its record; the terminal is then
// not registered, which is a record of its own.
TEST_F(AmbienteFalhasDb, ConfigurationFileThatCannotBeWrittenIsRecordedAndTheTerminalIsNotRegistered)
{
    for (const QString& arquivo :
         {QStringLiteral("connection.conf"), QStringLiteral("sistema_voq.ini"), QStringLiteral("conf_vendas.ini")}) {
        SCOPED_TRACE(arquivo.toStdString());
        NovaEstacao();
        const QString caminho = Local() + QStringLiteral("SistemaVOQ_ret/") + arquivo;
        Bloquear(caminho);
        const qint64 logs = Logs();
        const auto observador = Executar(Parametros());

        ASSERT_EQ(observador->Titulos(),
                  (QStringList{QStringLiteral("Erro ao gravar o arquivo de configuração \"%1\"").arg(arquivo),
                               QStringLiteral("Erro ao registrar o terminal no servidor")}));
        const QString descricao = observador->Erros().at(0).Descricao;
        EXPECT_TRUE(descricao.startsWith(QStringLiteral("Motivo: "))) << descricao.toStdString();
        // The conclusion names the file as the workstation does, not by the sandbox's folder.
        EXPECT_TRUE(descricao.contains(QStringLiteral("C:\\SistemaVOQ\\SistemaVOQ_ret\\") + arquivo)) << descricao.toStdString();
        EXPECT_TRUE(observador->Erros().at(1).LinkArtigo.isEmpty());
        EXPECT_EQ(observador->Erros().at(1).Descricao,
                  QStringLiteral("Motivo: O terminal não foi registrado porque os arquivos de configuração não puderam "
                                 "ser gravados."));
        EXPECT_EQ(Terminais(), 0);
        EXPECT_EQ(Atalhos(), KLoja);
        ConferirRestoDoTerminal(*observador, logs);
    }
}

// A server that refuses one statement of the installation: the account has every privilege
// the installation needs on the shop's schema but one.
TEST_F(AmbienteFalhasDb, ServerThatRefusesAStatementIsRecorded)
{
    struct Caso {
        const char* privilegio;  // the one not granted
        const char* titulo;
        qint64 terminais;
        qint64 logs;
        qint64 dadosHardware;
    };
    const Caso casos[] = {
        {"DELETE", "Erro ao registrar o terminal no servidor", 0, 1, 2},
        {"CREATE", "Erro ao gravar o log da instalação no servidor", 1, 0, 2},
        {"DROP", "Erro ao limpar os dados de hardware do servidor", 1, 1, 2},
    };
    ASSERT_FALSE(TemLog()) << "the shop's schema starts without the log table";
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.privilegio);
        NovaEstacao();
        FLoja = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));
        FEsquemaLoja = FLoja->Name();
        const auto usuario = ScratchUser::ForInstallation(FLoja->Name(), QString::fromLatin1(caso.privilegio));
        TAmbienteParametros parametros = Parametros();
        parametros.Servidor.Usuario = usuario->Name();
        parametros.Servidor.Senha = usuario->Password();
        const auto observador = Executar(parametros);

        QStringList descricoes;
        for (const TerroInstalacao& erro : observador->Erros())
            descricoes << erro.Descricao;
        ASSERT_EQ(observador->Titulos(), QStringList{QString::fromUtf8(caso.titulo)}) << descricoes.join(QLatin1Char('\n')).toStdString();
        const QString descricao = observador->Erros().first().Descricao;
        EXPECT_TRUE(descricao.startsWith(QStringLiteral("Motivo: "))) << descricao.toStdString();
        EXPECT_TRUE(descricao.contains(QStringLiteral("denied"))) << descricao.toStdString();
        EXPECT_TRUE(observador->Erros().first().LinkArtigo.isEmpty());
        EXPECT_EQ(observador->Status(), KStatus);
        EXPECT_EQ(Atalhos(), KLoja);
        EXPECT_EQ(Terminais(), caso.terminais);
        EXPECT_EQ(Logs(), caso.logs);
        EXPECT_EQ(DadosHardware(), caso.dadosHardware) << "a failed installation keeps the hardware table";
    }
}

}  // namespace
