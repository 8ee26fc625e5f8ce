// The connection-loss dialog against the fixture server: a reconnection closes it with OK,
// also when "Cancelar" was pressed while the attempt ran.
#include "TestDatabase.h"

#include "FakePlatform.h"
#include "ULogLibClass.h"
#include "UMensagemPerdaConexaoServidorLib.h"
#include "View.LabelClicavel.h"
#include "View.MensagemPerdaConexao.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class PerdaConexaoDb : public ::testing::Test {
protected:
    PerdaConexaoDb() : FPlataforma(std::make_unique<FakePlatform>())
    {
        FPlataforma.get<FakePlatform>().programDir = FTemp.path() + QLatin1Char('/');
        TViewMensagemPerdaConexao::Instalar();
        FConexao.Server = TestDatabase::Host();
        FConexao.Port = TestDatabase::Port();
        FConexao.Database = QStringLiteral("loja_centro");
        FConexao.Username = TestDatabase::RootUser();
        FConexao.Password = TestDatabase::RootPassword();
        FLog = TLogLib::Create();
        FLog->SetArquivo(FTemp.filePath(QStringLiteral("AcessoDadosDao.LogLib")));
    }
    ~PerdaConexaoDb() override { TFMensagemPerdaConexaoServidorLib::SetHook({}); }

    void SetUp() override { REQUIRE_TESTDB(); }

    static TViewMensagemPerdaConexao* Dialogo()
    {
        return qobject_cast<TViewMensagemPerdaConexao*>(QApplication::activeModalWidget());
    }

    QTemporaryDir FTemp;
    ScopedPlatform FPlataforma;
    TConnection FConexao;
    std::shared_ptr<ILogLib> FLog;
};

TEST_F(PerdaConexaoDb, ReconnectingNowClosesTheDialogWithTheConnectionOpen)
{
    QTimer::singleShot(0, [] {
        ASSERT_NE(Dialogo(), nullptr);
        Dialogo()->btnConfirmar->Click();
    });
    EXPECT_TRUE(TFMensagemPerdaConexaoServidorLib::RealizarTratativaDeConexao(FLog, FConexao));
    EXPECT_TRUE(FConexao.Connected());
}

TEST_F(PerdaConexaoDb, SuccessWinsOverACancelPressedDuringTheAttempt)
{
    QTimer::singleShot(0, [] { Dialogo()->btnConfirmar->Click(); });
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(Dialogo()->Tentando());
        Dialogo()->btnCancelar->click();
    });
    EXPECT_TRUE(TFMensagemPerdaConexaoServidorLib::RealizarTratativaDeConexao(FLog, FConexao));
    EXPECT_TRUE(FConexao.Connected());
}

}  // namespace
