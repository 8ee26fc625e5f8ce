// Leaving step 1 with a server that may not be used: the wizard warns why and stays on the
// step, in both modes. A host without a released update package is a server of this test's
// own (its packages withdrawn); a schema of an incompatible version is the fixture's
// loja_desativada. The server is found and picked as the user does: the manual step's search
// of the typed host, or the automatic step's search of a loopback list, and a click on its card.
#include "CartaoServidorClique.h"
#include "MensagensRoteiro.h"
#include "ServerTestSupport.h"
#include "TestDatabase.h"

#include "View.Etapa.h"
#include "View.Etapa.Servidores.Automatico.h"
#include "View.Etapa.Servidores.Avancado.h"
#include "View.Principal.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using E = TEtapaInstalacao;

const QString kSemPacote = QStringLiteral("Não foi possível recuperar o pacote de atualização ativo.\r\n"
                                          "Verifique as versões liberadas no servidor antes de prosseguir.");
const QString kVersaoIncompativel = QStringLiteral(
    "Versão do Sistema Vesk VOQ incompatível para execução do instalador de terminais. Para execução do "
    "instalador de terminais será necessária a atualização da versão.");

struct TCaso {
    const char* Nome;
    TModoInstalacao Modo;
    bool SemPacote;  // on a host of the test's own without a released package
    const char* Database;
    const QString* Aviso;
};

const TCaso kCasos[] = {
    {"ManualStepHostWithoutReleasedPackage", TModoInstalacao::miAvancado, true, "loja_centro", &kSemPacote},
    {"ManualStepIncompatibleVersion", TModoInstalacao::miAvancado, false, "loja_desativada", &kVersaoIncompativel},
    {"AutomaticStepHostWithoutReleasedPackage", TModoInstalacao::miAutomatico, true, "loja_centro", &kSemPacote},
    {"AutomaticStepIncompatibleVersion", TModoInstalacao::miAutomatico, false, "loja_desativada", &kVersaoIncompativel},
};

void PrintTo(const TCaso& caso, std::ostream* os)
{
    *os << caso.Nome;
}

class ServidorRecusadoDb : public servertest::LoggedTest, public ::testing::WithParamInterface<TCaso> {
protected:
    void SetUp() override
    {
        REQUIRE_TESTDB();
        QApplication::setQuitOnLastWindowClosed(false);
        FAnteriores = Messages::SetHook(FMensagens);
    }
    void TearDown() override
    {
        FJanela.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Messages::SetHook(FAnteriores);
    }

    // The wizard on step 1 of the mode; the automatic step searches Host only.
    QScrollArea* AbrirEtapa1(TModoInstalacao modo, const QString& host)
    {
        FJanela = std::make_unique<TViewPrincipal>();
        FJanela->Fabricas.ServidoresAutomatico = [host](QWidget* AOwner) {
            return new TViewEtapaServidoresAutomatico(AOwner, [host](const std::shared_ptr<ICancelToken>& Token) {
                return ServerService::GetAll({host}, TestDatabase::RootUser(), TestDatabase::RootPassword(), Token);
            });
        };
        FJanela->show();
        FJanela->FModo = modo;
        FJanela->FEtapa = E::eiEtapa1_Servidores;
        FJanela->Atualizar();
        if (auto* manual = qobject_cast<TViewEtapaServidoresAvancado*>(FJanela->View())) {
            // The wizard's own credentials open the test servers: no login dialog on the way.
            manual->EditHost->setText(host);
            manual->ButtonPesquisar->click();
            return manual->ScrollServidores;
        }
        auto* automatico = qobject_cast<TViewEtapaServidoresAutomatico*>(FJanela->View());
        if (!automatico)
            return nullptr;
        QSignalSpy resultado(automatico, &TViewEtapaServidoresAutomatico::ResultadoExibido);
        // A guard against a hung search only.
        return resultado.wait(120000) ? automatico->ScrollServidores : nullptr;
    }

    std::shared_ptr<TMensagensRoteiro> FMensagens = std::make_shared<TMensagensRoteiro>();
    std::shared_ptr<IMessagesHook> FAnteriores;
    std::unique_ptr<TViewPrincipal> FJanela;
};

TEST_P(ServidorRecusadoDb, WarnsAndKeepsTheWizardOnStepOne)
{
    const TCaso& caso = GetParam();
    std::unique_ptr<servertest::ThrowawayServer> proprio;
    QString host = TestDatabase::Servidor();
    if (caso.SemPacote) {
        proprio = std::make_unique<servertest::ThrowawayServer>(QStringLiteral("127.0.0.1"), 0);
        ASSERT_TRUE(proprio->Start()) << proprio->Error().toStdString();
        ASSERT_TRUE(proprio->Sql(QStringLiteral("UPDATE atualizador.pacote SET liberado = 'N'"))) << proprio->Error().toStdString();
        host = proprio->Host();
    }
    const QString database = QString::fromLatin1(caso.Database);

    QScrollArea* lista = AbrirEtapa1(caso.Modo, host);
    ASSERT_NE(lista, nullptr) << FMensagens->Textos().join(QLatin1Char('\n')).toStdString();
    TViewEtapa* etapa = FJanela->View();
    ASSERT_GE(ClicarCartaoServidor(*lista, database, host), 0) << "no card of " << caso.Database;
    ASSERT_TRUE(FJanela->ButtonProximo->isEnabled());
    FMensagens->LimparExibidas();

    FJanela->ButtonProximo->click();

    EXPECT_EQ(FMensagens->Exibidas(), (QList<TMensagemExibida>{{TTipoMensagem::tmWarning, *caso.Aviso}}));
    EXPECT_EQ(FJanela->FEtapa, E::eiEtapa1_Servidores);
    EXPECT_EQ(FJanela->View(), etapa) << "the step was rebuilt or left";
    EXPECT_EQ(FJanela->LabelTitulo->text(), etapa->Caption());
    EXPECT_TRUE(FJanela->FServidor.Database.isEmpty()) << "the refused server was kept for the next steps";
    // The user may pick another server and go on.
    EXPECT_TRUE(FJanela->ButtonProximo->isEnabled());
    EXPECT_TRUE(FJanela->ButtonAnterior->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Casos, ServidorRecusadoDb, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<TCaso>& caso) { return std::string(caso.param.Nome); });

}  // namespace
