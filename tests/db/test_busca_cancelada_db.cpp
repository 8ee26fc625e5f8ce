// A real search cancelled while hosts are being probed and examined ends, and what it had
// found by then is dropped: by the search itself and by the wizard's automatic step.
//
// Everything is on loopback addresses: the fixture server, listed many times, and a peer
// that accepts and stays silent, listed many times, whose probes stay in flight until their
// time-out. The examinations are held at a known point: every examination of the fixture
// server reaches a scratch copy of loja_centro whose server table the test has locked, and
// waits there, visibly in the server's process list. The cancel comes then; the lock is let go
// once the search was cancelled, so the examinations under way can finish as they would on
// their own, and the search must end without delivering them.
#include "MensagensRoteiro.h"
#include "ServerTestSupport.h"
#include "TestDatabase.h"

#include "Service.Server.h"
#include "View.Etapa.Servidores.Automatico.h"
#include "View.Frame.Servidores.h"
#include "View.Principal.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <future>

namespace {

using E = TEtapaInstalacao;
using servertest::MisbehavingHost;

constexpr int kVezesServidor = 20;
constexpr int kVezesSilencioso = 32;
// A guard against a hung search only, not a measure of speed.
constexpr int kGuardaMs = 120000;
const QString kSenha = QStringLiteral("Busca#2024");

class BuscaCanceladaDb : public servertest::LoggedTest {
protected:
    void SetUp() override
    {
        REQUIRE_TESTDB();
        // The search signs in as a user of its own, so that the process list tells its
        // sessions from those of other tests searching the same server at the same time.
        FUsuario = TestDatabase::UniqueName(QStringLiteral("busca"));
        TDatabase::ExecuteSql(*TestDatabase::Connect(),
                              QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY '%2'").arg(FUsuario, kSenha));
        TDatabase::ExecuteSql(*TestDatabase::Connect(), QStringLiteral("GRANT SELECT ON *.* TO '%1'@'%'").arg(FUsuario));
        FLoja = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));
        FTrava = FLoja->Connect();
        TDatabase::ExecuteSql(*FTrava, QStringLiteral("LOCK TABLES identificacao_servidor WRITE"));
        FSilencioso = std::make_unique<MisbehavingHost>(MisbehavingHost::Silent, "127.0.0.1");
        for (int i = 0; i < kVezesServidor; ++i)
            FLista << TestDatabase::Servidor();
        for (int i = 0; i < kVezesSilencioso; ++i)
            FLista << FSilencioso->Host();
    }
    void TearDown() override
    {
        SoltarSePreso();
        if (!FUsuario.isEmpty())
            TDatabase::ExecuteSql(*TestDatabase::Connect(), QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(FUsuario));
    }

    TServidores Buscar(const std::shared_ptr<ICancelToken>& token) const
    {
        return ServerService::GetAll(FLista, FUsuario, kSenha, token);
    }

    // Sessions of the search waiting for the locked table: examinations under way.
    int ExamesParados() const
    {
        return TDatabase::GetValue(*TestDatabase::Connect(),
                                   QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE USER = :usuario "
                                                  "AND DB = :db AND STATE = 'Waiting for table metadata lock'"),
                                   {FUsuario, FLoja->Name()})
            .toInt();
    }

    // Serves events until an examination of the fixture server waits for the lock.
    bool AguardarExame() const
    {
        return QTest::qWaitFor([this] { return ExamesParados() > 0; }, kGuardaMs);
    }

    // Probes of the silent peer that ended so far (each logs its result).
    int SondagensSilenciosasEncerradas() const
    {
        return int(LogLines().filter(QStringLiteral("EstablishConnection: ") + FSilencioso->Host()).size());
    }

    void Soltar()
    {
        TDatabase::ExecuteSql(*FTrava, QStringLiteral("UNLOCK TABLES"));
        FTrava.reset();
    }
    void SoltarSePreso()
    {
        if (FTrava)
            Soltar();
    }

    QString FUsuario;
    std::unique_ptr<ScratchSchema> FLoja;
    TConnectionPtr FTrava;
    std::unique_ptr<MisbehavingHost> FSilencioso;
    QStringList FLista;
};

// Ends a test whose search never ended: its worker cannot be stopped, so neither can the test.
[[noreturn]] void Interromper(const char* onde)
{
    std::fprintf(stderr, "%s: the cancelled search never ended\n", onde);
    std::fflush(stderr);
    std::abort();
}

TEST_F(BuscaCanceladaDb, SearchEndsAndDeliversNothingExaminedAfterTheCancel)
{
    const auto token = TCancelToken::Create();
    auto busca = std::async(std::launch::async, [this, token] { return Buscar(token); });
    // A test that stops early lets the search finish before its end waits for it.
    const auto soltarAoSair = qScopeGuard([this] { SoltarSePreso(); });
    ASSERT_TRUE(AguardarExame()) << "no examination ever reached the locked schema";
    ASSERT_LT(SondagensSilenciosasEncerradas(), kVezesSilencioso) << "the probes had all ended: too late a cancel";

    token->Cancel();
    Soltar();
    if (busca.wait_for(std::chrono::milliseconds(kGuardaMs)) != std::future_status::ready)
        Interromper("GetAll");
    // Every examination was held at the locked schema when the cancel came, so none had
    // found a server yet: whatever they find afterwards belongs to a cancelled search.
    const TServidores achados = busca.get();
    EXPECT_TRUE(achados.isEmpty()) << achados.size() << " servers, the first " << achados.value(0).Database.toStdString();
}

TEST_F(BuscaCanceladaDb, AutomaticStepGoingBackDropsWhatTheSearchHadFound)
{
    QApplication::setQuitOnLastWindowClosed(false);
    auto mensagens = std::make_shared<TMensagensRoteiro>();
    const auto anteriores = Messages::SetHook(mensagens);
    const auto restaurar = qScopeGuard([&anteriores] { Messages::SetHook(anteriores); });
    auto janela = std::make_unique<TViewPrincipal>();
    janela->Fabricas.ServidoresAutomatico = [this](QWidget* AOwner) {
        return new TViewEtapaServidoresAutomatico(
            AOwner, [this](const std::shared_ptr<ICancelToken>& Token) { return Buscar(Token); });
    };
    const auto soltarAoSair = qScopeGuard([this] { SoltarSePreso(); });
    janela->show();
    janela->FModo = TModoInstalacao::miAutomatico;
    janela->FEtapa = E::eiEtapa1_Servidores;
    janela->Atualizar();
    QPointer<TViewEtapaServidoresAutomatico> view = qobject_cast<TViewEtapaServidoresAutomatico*>(janela->View());
    ASSERT_FALSE(view.isNull());
    QSignalSpy resultado(view.data(), &TViewEtapaServidoresAutomatico::ResultadoExibido);

    ASSERT_TRUE(AguardarExame()) << "no examination ever reached the locked schema";
    ASSERT_LT(SondagensSilenciosasEncerradas(), kVezesSilencioso) << "the probes had all ended: too late a cancel";

    // The lock goes once the step shows that it is cancelling, while it waits for the search.
    bool soltou = false;
    QTimer soltar;
    soltar.setInterval(10);
    QObject::connect(&soltar, &QTimer::timeout, [&] {
        if (!view || view->LabelAguarde->text() != QStringLiteral("Aguarde, cancelando busca..."))
            return;
        soltar.stop();
        Soltar();
        soltou = true;
    });
    soltar.start();
    QTimer guarda;
    guarda.setSingleShot(true);
    QObject::connect(&guarda, &QTimer::timeout, [] { Interromper("the automatic step"); });
    guarda.start(kGuardaMs);

    // "Passo anterior" during the search, and Yes to "Gostaria de interromper a busca...?":
    // the click returns once the search has ended.
    mensagens->ProximaResposta(true);
    janela->ButtonAnterior->click();
    guarda.stop();

    EXPECT_TRUE(soltou);
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("Gostaria de interromper a busca de servidores?")});
    EXPECT_EQ(janela->FEtapa, E::eiInicial);
    // The step, let go but not yet deleted, shows nothing of the search.
    ASSERT_FALSE(view.isNull());
    EXPECT_FALSE(view->Pesquisando());
    EXPECT_EQ(resultado.count(), 0);
    EXPECT_TRUE(view->NaPaginaPesquisa());
    EXPECT_TRUE(view->Servidores().isEmpty());
    EXPECT_EQ(view->ScrollServidores->findChild<TViewFrameServidores*>(), nullptr);
    EXPECT_TRUE(view->Servidor().Database.isEmpty());

    janela.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
