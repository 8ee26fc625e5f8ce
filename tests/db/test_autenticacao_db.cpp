// The authentication step against the fixture server: shop users checked against the user
// table, and the daily support password checked against the branch's CNPJ and the server's
// date, with the branch of the local configuration when the server names none.
#include "DaoDbTestSupport.h"
#include "QtPrinters.h"

#include "MensagensRoteiro.h"
#include "ULoginConfigSistemaHelper.h"
#include "View.Etapa.Autenticacao.h"
#include "View.Etapa.InformacoesAdicionais.h"
#include "View.Etapa.SelUsuario.h"
#include "View.Principal.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

class AutenticacaoDb : public daodbtest::ProgramFolderDbTest {
protected:
    AutenticacaoDb() : FMensagens(std::make_shared<TMensagensRoteiro>()) { FAnteriores = Messages::SetHook(FMensagens); }
    ~AutenticacaoDb() override { Messages::SetHook(FAnteriores); }

    static TServidor Servidor(const QString& Database)
    {
        TServidor servidor;
        servidor.IP = TestDatabase::Servidor();
        servidor.Database = Database;
        servidor.Usuario = TestDatabase::RootUser();
        servidor.Senha = TestDatabase::RootPassword();
        servidor.Tipo = Types::Servidores::TTipoServidor::tsLoja;
        return servidor;
    }

    static QDateTime DataDoServidor()
    {
        const auto conexao = TestDatabase::Connect(QStringLiteral("loja_centro"));
        return QDateTime(TDatabase::GetValue(*conexao, QStringLiteral("SELECT CURRENT_DATE")).toDate(), QTime(0, 0));
    }

    // The step takes the branch's CNPJ and the server's date at its first check and keeps
    // them. A first check with a code that cannot be right makes it take them; codes typed
    // after are then made for the date it holds, so a midnight between this test's look at
    // the date and the step's cannot refuse the right code.
    QDateTime DataTomadaPelaEtapa(TViewEtapaAutenticacao& view)
    {
        view.EditSenha->setText(QStringLiteral("0000000000"));
        EXPECT_FALSE(view.Prosseguir());
        Mensagens().LimparExibidas();
        return view.DataServidor();
    }

    void Configuracao(const QByteArray& Filial)
    {
        QFile ini(ProgramDir() + QStringLiteral("sistema_voq.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[FilialMatriz]\r\nusa_fislogica=1\r\nCodLogica=" + Filial + "\r\n");
    }

    TMensagensRoteiro& Mensagens() { return *FMensagens; }

private:
    std::shared_ptr<TMensagensRoteiro> FMensagens;
    std::shared_ptr<IMessagesHook> FAnteriores;
};

struct TCasoUsuario {
    const char* Codigo;
    const char* Senha;
    int Id;  // 0: refused
    const char* Nome;
};

TEST_F(AutenticacaoDb, ShopUsersAreCheckedAgainstTheUserTable)
{
    const TCasoUsuario casos[] = {
        {"1", "Gerente#2024", 1, "Maria Gerente"},  // bcrypt
        {"1", "gerente#2024", 0, ""},
        {"2", "caixa123", 2, "João Caixa"},         // clear text
        {"02", " caixa123 ", 2, "João Caixa"},      // the comparison trims
        {"2", "errada", 0, ""},
        {"3", "pedro123", 0, ""},                   // deleted
        {"4", "ana123", 0, ""},                     // inactive
        {"5", "", 5, "Sem Senha"},                  // empty clear text
        {"5", "   ", 5, "Sem Senha"},
        {"5", "x", 0, ""},
        {"99", "x", 0, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.Codigo) + " / " + caso.Senha);
        Mensagens().LimparExibidas();
        TViewEtapaAutenticacao view(nullptr, Servidor(QStringLiteral("loja_centro")), 0);
        view.EditUsuario->setText(QString::fromUtf8(caso.Codigo));
        view.EditSenha->setText(QString::fromUtf8(caso.Senha));
        const bool aceito = view.Prosseguir();
        EXPECT_EQ(aceito, caso.Id != 0);
        EXPECT_EQ(view.Usuario().ID, caso.Id);
        EXPECT_EQ(view.Usuario().Nome, QString::fromUtf8(caso.Nome));
        EXPECT_FALSE(view.Usuario().UsuarioVOQ);
        if (aceito)
            EXPECT_TRUE(Mensagens().Exibidas().isEmpty());
        else
            EXPECT_EQ(Mensagens().Exibidas(),
                      (QList<TMensagemExibida>{{TTipoMensagem::tmInfo, QStringLiteral("Usuário ou senha inválido(s).")}}));
    }
}

TEST_F(AutenticacaoDb, StoredPasswordIsKeptAsStored)
{
    TViewEtapaAutenticacao view(nullptr, Servidor(QStringLiteral("loja_centro")), 0);
    view.EditUsuario->setText(QStringLiteral("1"));
    view.EditSenha->setText(QStringLiteral("Gerente#2024"));
    ASSERT_TRUE(view.Prosseguir());
    EXPECT_TRUE(view.Usuario().Senha.startsWith(QStringLiteral("$2y$08$")));
    view.EditSenha->setText(QStringLiteral("outra"));
    EXPECT_FALSE(view.Prosseguir());
    EXPECT_EQ(view.Usuario(), TUsuario{}) << "reset at every check";
}

TEST_F(AutenticacaoDb, DailyPasswordOfTheServersBranchAndDate)
{
    const QDateTime antes = DataDoServidor();
    TViewEtapaAutenticacao view(nullptr, Servidor(QStringLiteral("loja_centro")), 1);
    view.EditSenha->setText(QStringLiteral("0000000000"));
    EXPECT_FALSE(view.Prosseguir());
    EXPECT_EQ(Mensagens().Textos(), QStringList{QStringLiteral("Senha do dia inválida.")});
    EXPECT_EQ(view.CNPJ(), QStringLiteral("00345678000190"));
    // The server's date, taken once: later checks keep it.
    const QDateTime data = view.DataServidor();
    EXPECT_GE(data, antes);
    EXPECT_LE(data, DataDoServidor());

    view.EditSenha->setText(TLoginConfigSistemaHelper::GetSenhaDoDia(QStringLiteral("00345678000190"), data, true));
    EXPECT_TRUE(view.Prosseguir());
    EXPECT_EQ(view.Usuario(), TUsuario{}) << "the team's member stays anonymous";
    // A code of another shop is refused.
    view.EditSenha->setText(TLoginConfigSistemaHelper::GetSenhaDoDia(QStringLiteral("11222333000181"), data, true));
    EXPECT_FALSE(view.Prosseguir());
}

TEST_F(AutenticacaoDb, DailyPasswordFallsBackToTheLocalBranch)
{
    Configuracao("6");
    TViewEtapaAutenticacao view(nullptr, Servidor(QStringLiteral("loja_sem_linha")), 1);
    const QDateTime data = DataTomadaPelaEtapa(view);
    view.EditSenha->setText(TLoginConfigSistemaHelper::GetSenhaDoDia(QStringLiteral("12312312000112"), data, true));
    EXPECT_TRUE(view.Prosseguir());
    EXPECT_EQ(view.CNPJ(), QStringLiteral("12312312000112"));
}

TEST_F(AutenticacaoDb, LocalBranchIsAValueNotStatementText)
{
    const QDateTime data = DataDoServidor();
    Configuracao("0 UNION SELECT '11222333000181'");
    TViewEtapaAutenticacao view(nullptr, Servidor(QStringLiteral("loja_sem_linha")), 1);
    view.EditSenha->setText(TLoginConfigSistemaHelper::GetSenhaDoDia(QStringLiteral("11222333000181"), data, true));
    EXPECT_FALSE(view.Prosseguir());
    EXPECT_TRUE(view.CNPJ().isEmpty());
    EXPECT_EQ(Mensagens().Textos(), QStringList{QStringLiteral("Senha do dia inválida.")});
}

TEST_F(AutenticacaoDb, DailyPasswordWithoutAnyBranchCnpjIsRefused)
{
    Configuracao("99");
    TViewEtapaAutenticacao view(nullptr, Servidor(QStringLiteral("loja_sem_linha")), 1);
    view.EditSenha->setText(QStringLiteral("ABCDEF"));
    EXPECT_FALSE(view.Prosseguir());
    EXPECT_EQ(Mensagens().Textos(), QStringList{QStringLiteral("Senha do dia inválida.")});
}

TEST_F(AutenticacaoDb, DailyPasswordWithoutALocalBranchEndsWithItsError)
{
    TViewEtapaAutenticacao view(nullptr, Servidor(QStringLiteral("loja_sem_linha")), 1);
    view.EditSenha->setText(QStringLiteral("ABCDEF"));
    EXPECT_THROW(view.Prosseguir(), std::exception);
    EXPECT_TRUE(Mensagens().Exibidas().isEmpty());
}

TEST_F(AutenticacaoDb, TheWizardTakesTheAuthenticatedUser)
{
    QApplication::setQuitOnLastWindowClosed(false);
    Fake().drives.append({QLatin1Char('C'), platform::DriveKind::Fixed, FTemp.filePath(QStringLiteral("C")) + QLatin1Char('/')});
    TViewPrincipal janela;
    janela.FServidor = Servidor(QStringLiteral("loja_centro"));
    janela.FEtapa = TEtapaInstalacao::eiEtapa2_SelUsuario;
    janela.Atualizar();
    janela.ButtonProximo->click();
    auto* view = qobject_cast<TViewEtapaAutenticacao*>(janela.View());
    ASSERT_NE(view, nullptr);
    view->EditUsuario->setText(QStringLiteral("2"));
    view->EditSenha->setText(QStringLiteral("caixa123"));
    janela.ButtonProximo->click();
    EXPECT_EQ(janela.FEtapa, TEtapaInstalacao::eiEtapa4_InformacoesAdicionais);
    // The install-location step arrives with a drive selected: the user can go on at once.
    auto* local = qobject_cast<TViewEtapaInfoAdicional*>(janela.View());
    ASSERT_NE(local, nullptr);
    EXPECT_GE(local->ComboLocal->currentIndex(), 0);
    EXPECT_TRUE(janela.ButtonProximo->isEnabled());
    EXPECT_EQ(janela.FUsuario.ID, 2);
    EXPECT_EQ(janela.FUsuario.Nome, QStringLiteral("João Caixa"));
}

}  // namespace
