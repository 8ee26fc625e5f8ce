// The elevated installer against a standard user of the workstation, who may write anywhere in
// the install folder (and, in this sandbox, stands for one who could race the installer): a
// journal, staging folder, cache or link planted there, or a DLL swapped the moment it is in
// place, never makes the installer write outside its folders or run what it did not verify.
#include "AmbienteDbTestSupport.h"
#include "PacoteDbTestSupport.h"
#include "Platform.Guard.h"
#include "Service.Ambiente.Atualizacao.h"
#include "Service.Ambiente.Confirmacao.h"
#include "Service.Ambiente.PastaPrivada.h"
#include "Service.Ambiente.Versao.h"
#include "UIniFile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace ambientetest;

// The fixture's files, by the MD5 the package gives them.
const QString KMd5GrFinger = QStringLiteral("d26cc606e001fb25cc294932b9ad2855");
const QString KMd5Midas = QStringLiteral("64f31e34818170062997e393278504cb");
const QString KMd5Orator10 = QStringLiteral("c1eeaa88c4ecef1d857a05803d1133fc");

// Tells the test at the statuses and progress it waits for, on the engine's worker.
class TObservadorComGancho : public TObservador {
public:
    std::function<void(const QString&)> AoStatus;
    std::function<void(const TProgressoPacote&)> AoProgresso;

    void SetStatus(const QString& Texto) override
    {
        TObservador::SetStatus(Texto);
        if (AoStatus)
            AoStatus(Texto);
    }
    void Progresso(const TProgressoPacote& Estado) override
    {
        TObservador::Progresso(Estado);
        if (AoProgresso)
            AoProgresso(Estado);
    }
};

void Ligar(const QString& Alvo, const QString& Link)
{
    QFile::remove(Link);
    ASSERT_EQ(::symlink(QFile::encodeName(Alvo).constData(), QFile::encodeName(Link).constData()), 0) << Link.toStdString();
}

class FronteiraDb : public AmbienteDbTest {
public:
    void SetUp() override
    {
        AmbienteDbTest::SetUp();
        ASSERT_TRUE(FFora.isValid());
    }

    QString Terminal() const { return Local() + QStringLiteral("SistemaVOQ_ret/"); }
    QString Privada() const { return TPastaPrivada::Da(Terminal()); }
    // Somewhere outside every folder of the installer: it must stay empty.
    QString Fora() const { return FFora.path() + QLatin1Char('/'); }
    QString VersaoInstalada() const
    {
        return TIniFile(Terminal() + TVersaoTerminal::KArquivoVersao).ReadString(QStringLiteral("Pacote"), QStringLiteral("Versao"), {});
    }

    std::shared_ptr<TObservadorComGancho> ExecutarComGancho(const TAmbienteParametros& Parametros,
                                                           const std::function<void(TObservadorComGancho&)>& Preparar)
    {
        auto observador = std::make_shared<TObservadorComGancho>();
        Preparar(*observador);
        TCriarAmbiente ambiente(Parametros, observador);
        ambiente.CriarAmbiente();
        EXPECT_TRUE(ambiente.Aguardar());
        return observador;
    }

    // A package of one zip archive beside the fixture's DLLs and fonts, installed once.
    TAmbienteParametros ComZipInstalado()
    {
        FAtualizador = PacoteNovo({{610, QStringLiteral("relatorios.zip"), 1,
                                    {Zip({{QStringLiteral("Relatorios/Caixa.rtm"), "caixa"}, {QStringLiteral("Leiame.txt"), "leia"}})}}});
        TAmbienteParametros parametros = Parametros();
        parametros.EsquemaAtualizacao = FAtualizador->Name();
        const auto observador = Executar(parametros);
        EXPECT_TRUE(observador->Erros().isEmpty()) << observador->Titulos().join(QLatin1Char('|')).toStdString();
        return parametros;
    }

    QTemporaryDir FFora;
    std::unique_ptr<ScratchSchema> FAtualizador;
};

// A journal that names a payload and a destination through a link, with the payload's own
// MD5 and a version far ahead: wherever it was planted, the next elevated start rolls nothing
// forward, writes nothing outside, and the terminal's version stays its own.
TEST_F(FronteiraDb, APlantedJournalIsNeverRolledForwardThroughALink)
{
    const QByteArray payload = "MZ payload de um usuario";
    const QByteArray diario = "versao=999999\ncompleta=1\nmotivo=\n" + Md5(payload).toLatin1() + "\tp\tj/evil.dll\n";
    const struct {
        const char* nome;
        std::function<void(FronteiraDb&)> plantar;
    } casos[] = {
        {"in the install subfolder, where earlier versions kept it",
         [&](FronteiraDb& t) {
             ASSERT_TRUE(QDir().mkpath(t.Terminal() + QStringLiteral("UpdateTemp")));
             WriteText(t.Terminal() + QStringLiteral("UpdateTemp/p"), payload);
             WriteText(t.Terminal() + QStringLiteral("UpdateTemp.journal"), diario);
         }},
        {"in the installer's folder, once anyone could write it",
         [&](FronteiraDb& t) {
             ASSERT_EQ(::chmod(QFile::encodeName(TPastaPrivada::Raiz(t.Local())).constData(), 0777), 0);
             ASSERT_TRUE(QDir().mkpath(t.Privada() + QStringLiteral("UpdateTemp")));
             WriteText(t.Privada() + QStringLiteral("UpdateTemp/p"), payload);
             WriteText(t.Privada() + QStringLiteral("UpdateTemp.journal"), diario);
         }},
        {"in the installer's folder, its destination a link in the subfolder",
         [&](FronteiraDb& t) {
             ASSERT_TRUE(QDir().mkpath(t.Privada() + QStringLiteral("UpdateTemp")));
             WriteText(t.Privada() + QStringLiteral("UpdateTemp/p"), payload);
             WriteText(t.Privada() + QStringLiteral("UpdateTemp.journal"), diario);
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        NovaEstacao();
        const auto observador = Executar(Parametros());
        ASSERT_TRUE(observador->Erros().isEmpty()) << observador->Titulos().join(QLatin1Char('|')).toStdString();
        const QString versao = VersaoInstalada();
        ASSERT_FALSE(versao.isEmpty());

        Ligar(Fora(), Terminal() + QStringLiteral("j"));
        caso.plantar(*this);
        TAtualizacaoPasta::RetomarInterrompidas();

        EXPECT_EQ(Arvore(Fora()), QStringList{}) << "the payload went through the link";
        EXPECT_NE(VersaoInstalada(), QStringLiteral("999999"));
        EXPECT_FALSE(TConfirmacaoPacote::Pendente(Terminal()));
        EXPECT_TRUE(platform::IsPrivateDirectory(TPastaPrivada::Raiz(Local())));

        // The next install puts the terminal back to the package, whatever was planted.
        const auto seguinte = Executar(Parametros());
        EXPECT_TRUE(seguinte->Erros().isEmpty()) << seguinte->Titulos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(VersaoInstalada(), versao);
        EXPECT_FALSE(TVersaoTerminal::Incompleta(Terminal()));
        EXPECT_EQ(Arvore(Fora()), QStringList{});
        EXPECT_FALSE(QFileInfo::exists(Terminal() + QStringLiteral("UpdateTemp.journal")));
        EXPECT_FALSE(QFileInfo::exists(Terminal() + QStringLiteral("UpdateTemp")));
    }
}

// DLLs and a font replaced in the install subfolder the moment the registration starts: what
// regsvr32 registers and what lands in the system and fonts folders are the package's bytes,
// from the installer's own folder, and COM points there.
TEST_F(FronteiraDb, WhatIsRegisteredOrCopiedIntoSystemFoldersIsTheVerifiedCopy)
{
    const auto observador = ExecutarComGancho(Parametros(), [&](TObservadorComGancho& o) {
        o.AoStatus = [&](const QString& Texto) {
            if (Texto != QStringLiteral("Registrando DLLs..."))
                return;
            for (const char* nome : {"grFingerX.dll", "midas.dll", "ORATOR10.TTF"})
                WriteText(Terminal() + QString::fromLatin1(nome), "MZ de um usuario");
        };
    });
    EXPECT_TRUE(observador->Erros().isEmpty()) << observador->Titulos().join(QLatin1Char('|')).toStdString();
    const QString verificados = Privada() + QStringLiteral("Verificados/");
    EXPECT_EQ(Md5(Bytes(verificados + QStringLiteral("grFingerX.dll"))), KMd5GrFinger);
    EXPECT_EQ(Md5(Bytes(Sistema() + QStringLiteral("midas.dll"))), KMd5Midas);
    EXPECT_EQ(Md5(Bytes(Fontes() + QStringLiteral("ORATOR10.TTF"))), KMd5Orator10);
    EXPECT_TRUE(Journal().contains(QStringLiteral("exec: \"") + Sistema() + QStringLiteral("regsvr32.exe\" /s \"") + verificados
                                   + QStringLiteral("grFingerX.dll\"")))
        << Journal().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Journal().filter(Terminal()), QStringList{}) << "nothing of the install subfolder was registered";
}

// The same with a file swapped for a link to a file elsewhere before the registration, with no
// verified copy kept yet: it is refused, named, and nothing of it is read or registered.
TEST_F(FronteiraDb, AFileOfTheSubfolderIsVerifiedBeforeItIsUsed)
{
    Executar(Parametros());
    ASSERT_TRUE(QDir(Privada() + QStringLiteral("Verificados")).removeRecursively());
    WriteText(Fora() + QStringLiteral("segredo"), "segredo de outro");
    const auto observador = ExecutarComGancho(Parametros(), [&](TObservadorComGancho& o) {
        o.AoStatus = [&](const QString& Texto) {
            if (Texto == QStringLiteral("Registrando DLLs..."))
                Ligar(Fora() + QStringLiteral("segredo"), Terminal() + QStringLiteral("grFingerX.dll"));
        };
    });
    ASSERT_EQ(observador->Erros().size(), 1) << observador->Titulos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(observador->Erros().first().Descricao.contains(QStringLiteral("grFingerX.dll")))
        << observador->Erros().first().Descricao.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Privada() + QStringLiteral("Verificados/grFingerX.dll")));
    EXPECT_EQ(Journal().filter(QStringLiteral("grFingerX.dll")).size(), 1) << "registered by the first run only";
}

// A zip archive swapped between its check and its unpacking (kept in the cache from the last
// run, or staged in this one), or a link planted in the staging folder just before the
// unpacking: nothing of it is installed, nothing is written outside, and the archive is the
// run's failure.
TEST_F(FronteiraDb, TheZipIsUnpackedOnlyAsVerifiedAndNeverThroughALink)
{
    const QByteArray intruso = Zip({{QStringLiteral("Intruso.exe"), "MZ intruso"}});
    const struct {
        const char* nome;
        bool novaVersao;  // the archive is fetched this run, else taken from the cache
        std::function<void(FronteiraDb&)> antesDeExtrair;
    } casos[] = {
        {"the cached archive swapped",
         false,
         [&](FronteiraDb& t) { WriteText(t.Privada() + QStringLiteral("UpdateCache/relatorios.zip"), intruso); }},
        {"the staged archive swapped",
         true,
         [&](FronteiraDb& t) { WriteText(t.Privada() + QStringLiteral("UpdateTemp/Unzip/relatorios.zip.tmp"), intruso); }},
        {"a link planted where an entry goes",
         false,
         [&](FronteiraDb& t) {
             ASSERT_TRUE(QDir().mkpath(t.Privada() + QStringLiteral("UpdateTemp/Extraidos")));
             Ligar(t.Fora(), t.Privada() + QStringLiteral("UpdateTemp/Extraidos/Relatorios"));
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        NovaEstacao();
        TAmbienteParametros parametros = ComZipInstalado();
        if (caso.novaVersao) {
            AcrescentarPacote(*FAtualizador, 6, 301, {{610, QStringLiteral("relatorios.zip"), 1,
                                                       {Zip({{QStringLiteral("Relatorios/Caixa.rtm"), "caixa 2"}})}}});
        }
        const auto observador = ExecutarComGancho(parametros, [&](TObservadorComGancho& o) {
            o.AoProgresso = [&](const TProgressoPacote& Estado) {
                if (Estado.Concluido)
                    caso.antesDeExtrair(*this);
            };
        });
        EXPECT_EQ(observador->Titulos(), QStringList{QStringLiteral("Não foi possível restaurar o arquivo \"relatorios.zip\".")});
        EXPECT_FALSE(QFileInfo::exists(Terminal() + QStringLiteral("Intruso.exe")));
        EXPECT_EQ(Arvore(Fora()), QStringList{});
        EXPECT_TRUE(TVersaoTerminal::Incompleta(Terminal()));
    }
}

}  // namespace
