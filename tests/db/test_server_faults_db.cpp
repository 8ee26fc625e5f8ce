// The environment step when the world fails under it: its server stops answering (frozen) or
// dies in the middle of the package download, stops answering while the terminal is being
// registered, the drive fills up, or the install folder cannot be written. Each run ends, with
// its failures listed, whole files or none under their real names, and no temporary folder.
// Every test has a server of its own, so that freezing or killing it harms no other test.
#include "AmbienteDbTestSupport.h"
#include "FaultTestSupport.h"
#include "TrickleRelay.h"

#include "Service.Ambiente.Confirmacao.h"
#include "Service.Ambiente.Erros.h"

namespace {

using namespace ambientetest;

const QString KCopiarSistema = QStringLiteral("Erro ao copiar os arquivos do sistema");

// The files whose values change from run to run: time stamps, texts enciphered with a random
// start.
bool Variavel(const QString& arquivo)
{
    return arquivo.endsWith(QStringLiteral(".ini")) || arquivo.endsWith(QStringLiteral(".upd"))
        || arquivo.endsWith(QStringLiteral("connection.conf"));
}

// What two whole copies of such a file share: each line's key, or the length of a line that
// has none (an enciphered one).
QStringList Forma(const QByteArray& bytes)
{
    QStringList forma;
    for (const QByteArray& linha : bytes.split('\n'))
        forma << (linha.contains('=') ? QString::fromUtf8(linha.left(linha.indexOf('=') + 1)) : QString::number(linha.size()));
    return forma;
}

// Each test has a server of its own instead of the fixture server, so that freezing or killing
// it harms no other test, and starts on a fresh workstation whose step talks to its loja_centro.
class ServerFaultsDb : public AmbienteDbTest {
public:
    void SetUp() override
    {
        ASSERT_TRUE(FServidorProprio.Start()) << FServidorProprio.Error().toStdString();
        FServidor = FServidorProprio.Host();
        FEsquemaLoja = QStringLiteral("loja_centro");
        NovaEstacao();
    }
    QString Terminal() const { return Local() + QStringLiteral("SistemaVOQ_ret/"); }
    bool TemPastaTemporaria() const { return QFileInfo::exists(TConfirmacaoPacote::Temporaria(Terminal())); }

    QMap<QString, QByteArray> Arquivos() const
    {
        QMap<QString, QByteArray> arquivos;
        for (const QString& arquivo : Arvore(Local()))
            arquivos.insert(arquivo, Bytes(Local() + arquivo));
        return arquivos;
    }

    faulttest::ServidorProprio FServidorProprio;
};

// Once the first file of the package has arrived, before the next part is asked for, the
// server stops answering (frozen, then thawed for the next case) or dies. The copy is one
// failure, the step goes on to its end, and no file of the package is left anywhere: they all
// wait in the temporary folder until the whole package is in, and that folder is gone.
TEST_F(ServerFaultsDb, ServerFrozenOrKilledMidDownloadIsOneFailureAndTheStepEnds)
{
    for (const bool congelar : {true, false}) {
        SCOPED_TRACE(congelar ? "frozen" : "killed");
        NovaEstacao();
        // The engine checks its token before each part, and the received files wait in the
        // temporary folder: the second check that sees one comes after the first file is in.
        int vistos = 0;
        std::unique_ptr<faulttest::Congelamento> congelado;
        bool parado = false;
        const auto token = std::make_shared<TTokenTeste>([&](int) {
            if (!parado && !Arvore(TConfirmacaoPacote::Temporaria(Terminal())).isEmpty()
                && ++vistos == 2) {
                if (congelar)
                    congelado = std::make_unique<faulttest::Congelamento>(FServidorProprio);
                parado = congelar || FServidorProprio.Signal(SIGKILL);
            }
            return false;
        });
        const auto observador = Executar(Parametros(), token);
        congelado.reset();
        ASSERT_TRUE(parado);

        EXPECT_FALSE(observador->Cancelado());
        const QStringList titulos = observador->Titulos();
        ASSERT_FALSE(titulos.isEmpty());
        EXPECT_EQ(titulos.first(), KCopiarSistema);
        EXPECT_EQ(titulos.count(KCopiarSistema), 1);
        EXPECT_TRUE(titulos.filter(QStringLiteral("restaurar")).isEmpty()) << titulos.join(QLatin1Char('|')).toStdString();
        // The installation log cannot reach the server either.
        EXPECT_TRUE(titulos.contains(TErrosAmbiente::SalvarLog({}).Titulo)) << titulos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Arvore(Local()), QStringList{});
        EXPECT_FALSE(TemPastaTemporaria());
        EXPECT_EQ(Atalhos().size(), 4);
    }
}

// Once the first file of the package has arrived, the server's answers reach the workstation
// one byte at a time, each well within the wait for the next bytes: only the bound on each
// exchange with the server ends the download, and the step ends as it does when the server is
// gone, with no file of the package left anywhere.
TEST_F(ServerFaultsDb, ServerTricklingMidDownloadEndsAtTheBoundOfThePart)
{
    servertest::TrickleRelay relay("127.0.0.1", "127.0.0.1", static_cast<quint16>(FServidorProprio.Port()));
    FServidor = relay.Host();
    qputenv(faulttest::KVariavelLimite, QByteArray::number(faulttest::KLimiteSegundos) + '@' + relay.Host().toLatin1());
    NovaEstacao();
    int vistos = 0;
    const auto token = std::make_shared<TTokenTeste>([&](int) {
        if (!Arvore(TConfirmacaoPacote::Temporaria(Terminal())).isEmpty() && ++vistos == 2)
            relay.Trickle();
        return false;
    });
    const auto observador = Executar(Parametros(), token);

    ASSERT_GE(vistos, 2);
    EXPECT_FALSE(observador->Cancelado());
    const QStringList titulos = observador->Titulos();
    ASSERT_FALSE(titulos.isEmpty());
    EXPECT_EQ(titulos.first(), KCopiarSistema);
    EXPECT_EQ(titulos.count(KCopiarSistema), 1);
    EXPECT_EQ(Arvore(Local()), QStringList{});
    EXPECT_FALSE(TemPastaTemporaria());
}

// The terminal row waits inside the server (a lock held by the test) when the server stops
// answering. The registration is a failure of its own; the hardware table is then kept, the
// log row cannot reach the server either, and the step ends with the whole program installed.
TEST_F(ServerFaultsDb, ServerFrozenDuringTheTerminalRegistrationEndsTheStep)
{
    faulttest::TabelaPresa presa(FServidorProprio, QStringLiteral("loja_centro"), QStringLiteral("identificacao_terminais"));
    const auto observador = std::make_shared<TObservador>();
    TCriarAmbiente ambiente(Parametros(), observador);
    ambiente.CriarAmbiente();
    ASSERT_TRUE(presa.AguardarEspera());
    {
        const faulttest::Congelamento congelado(FServidorProprio);
        ASSERT_TRUE(ambiente.Aguardar(faulttest::KGuardaMs));
    }

    EXPECT_EQ(observador->Encerramentos(), 1);
    EXPECT_FALSE(observador->Cancelado());
    EXPECT_EQ(observador->Titulos(), (QStringList{TErrosAmbiente::RegistrarTerminal({}).Titulo,
                                                  TErrosAmbiente::SalvarLog({}).Titulo}));
    for (const char* arquivo : {"Vendas.exe", "VendasBalcao.exe", "Ajuda/Leiame.txt", "midas.dll", "connection.conf",
                                "sistema_voq.ini", "conf_vendas.ini", "version.upd"})
        EXPECT_TRUE(QFileInfo::exists(Terminal() + QString::fromUtf8(arquivo))) << arquivo;
    EXPECT_FALSE(TemPastaTemporaria());
    EXPECT_EQ(Atalhos().size(), 4);
}

// A drive that fills up in the middle of the installation: every file it holds under its real
// name is whole (as a run with room left it), the failures say why, and the temporary folder
// is gone.
TEST_F(ServerFaultsDb, FullDriveLeavesWholeFilesOrNone)
{
    const auto referencia = Executar(Parametros());
    ASSERT_TRUE(referencia->Erros().isEmpty());
    const QMap<QString, QByteArray> completos = Arquivos();

    NovaEstacao();
    // A few pages: some of the package's files fit, the rest do not.
    const auto drive = faulttest::Montagem::Limitada(FSandbox->filePath(QStringLiteral("drives/C")), QStringLiteral("16k"));
    if (!drive->Montada())
        CANNOT_RUN_HERE(drive->Erro().toStdString());
    ASSERT_TRUE(QDir().mkpath(Local()));
    const auto observador = Executar(Parametros());

    EXPECT_FALSE(observador->Cancelado());
    ASSERT_FALSE(observador->Erros().isEmpty());
    bool semEspaco = false;
    for (const TerroInstalacao& erro : observador->Erros())
        semEspaco = semEspaco || erro.Descricao.contains(QStringLiteral("No space left on device"));
    EXPECT_TRUE(semEspaco) << observador->Titulos().join(QLatin1Char('|')).toStdString();
    const QMap<QString, QByteArray> arquivos = Arquivos();
    EXPECT_LT(arquivos.size(), completos.size());
    for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it) {
        ASSERT_TRUE(completos.contains(it.key())) << it.key().toStdString();
        if (Variavel(it.key()))
            EXPECT_EQ(Forma(it.value()), Forma(completos.value(it.key()))) << it.key().toStdString();
        else
            EXPECT_EQ(it.value(), completos.value(it.key())) << it.key().toStdString();
    }
    EXPECT_FALSE(TemPastaTemporaria());
}

// The install folder, or the terminal's folder of an earlier installation, cannot be written
// (a read-only mount: root ignores permission bits). The step ends on the first failure it
// meets, and what was there stays as it was.
TEST_F(ServerFaultsDb, ReadOnlyInstallFolderChangesNothing)
{
    const struct {
        const char* nome;
        bool instaladoAntes;
        QString pasta;  // relative to the install folder
        QString primeiraFalha;
    } casos[] = {
        {"empty install folder", false, QString(), TErrosAmbiente::DiretorioInstalacao({}).Titulo},
        {"terminal folder of an earlier installation", true, QStringLiteral("SistemaVOQ_ret"), KCopiarSistema},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        NovaEstacao();
        if (caso.instaladoAntes) {
            ASSERT_TRUE(Executar(Parametros())->Erros().isEmpty());
        }
        const QMap<QString, QByteArray> antes = Arquivos();
        const auto pasta = faulttest::Montagem::SomenteLeitura(Local() + caso.pasta);
        if (!pasta->Montada())
            CANNOT_RUN_HERE(pasta->Erro().toStdString());
        const auto observador = Executar(Parametros());

        EXPECT_FALSE(observador->Cancelado());
        ASSERT_FALSE(observador->Erros().isEmpty());
        EXPECT_EQ(observador->Titulos().first(), caso.primeiraFalha) << observador->Titulos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Arquivos(), antes);
        EXPECT_FALSE(TemPastaTemporaria());
    }
}

}  // namespace
