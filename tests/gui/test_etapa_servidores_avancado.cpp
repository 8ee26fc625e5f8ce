// The manual server step and the login dialog without a database server: the error message
// of each connection code, the blank host, Enter in the host field, a refused loopback port,
// a host that asks for the password, and the dialog's own checks and answers.
#include "Database.Client.h"
#include "FakeMysqlServer.h"
#include "GuiTestSupport.h"

#include "Helper.Constantes.h"
#include "View.Estilo.h"
#include "View.Etapa.Servidores.Avancado.h"
#include "View.LoginServidor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using E = TEtapaInstalacao;

class EtapaAvancada : public TesteGui {
protected:
    TViewEtapaServidoresAvancado& Abrir()
    {
        auto& janela = CriarPrincipal();
        janela.Fabricas.ServidoresAvancado = CriarViewEtapaServidoresAvancado;
        janela.FModo = TModoInstalacao::miAvancado;
        IrPara(E::eiEtapa1_Servidores);
        auto* view = ViewAtual<TViewEtapaServidoresAvancado>(janela);
        EXPECT_NE(view, nullptr);
        return *view;
    }
};

TEST(MensagemErroConexao, EachCodeHasItsMessage)
{
    const struct {
        int Codigo;
        QString Texto;
    } casos[] = {
        {1049, QStringLiteral("1049: Ocorreu um erro durante a conexão ao servidor. Não foi possível encontrar o banco de "
                              "dados \"atualizador\".")},
        {2002, QStringLiteral("2003: Não foi possível conectar ao servidor com o host informado.")},
        {2003, QStringLiteral("2003: Não foi possível conectar ao servidor com o host informado.")},
        {2005, QStringLiteral("2005: Servidor desconhecido.")},
        {2007, QStringLiteral("2007: Servidor de banco de dados não diposnível.")},
        {2009, QStringLiteral("2009: Informação de Host incorreta.")},
        {2013, QStringLiteral("Ocorreu um erro durante a conexão ao servidor com as credenciais informadas.\r\n\r\n"
                              "Motivo: motivo do cliente")},
        {1044, QStringLiteral("Ocorreu um erro durante a conexão ao servidor com as credenciais informadas.\r\n\r\n"
                              "Motivo: motivo do cliente")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Codigo);
        EXPECT_EQ(ServerService::MensagemErroConexao(caso.Codigo, QStringLiteral("motivo do cliente")),
                  caso.Texto);
    }
}

TEST_F(EtapaAvancada, BlankHostAsksForOneAndChangesNothing)
{
    auto& view = Abrir();
    view.EditHost->setText(QStringLiteral("   "));
    view.ButtonPesquisar->click();
    EXPECT_EQ(Mensagens().Textos(), QStringList{QStringLiteral("Informe o nome ou endereço de IP do servidor.")});
    EXPECT_FALSE(view.PanelNaoEncontrado->isVisibleTo(&view));
    EXPECT_FALSE(view.LabelAguarde->isVisibleTo(&view));
    EXPECT_FALSE(Principal().ButtonProximo->isEnabled());
}

TEST_F(EtapaAvancada, EnterInTheHostFieldSearches)
{
    auto& view = Abrir();
    QTest::keyClick(view.EditHost, Qt::Key_Return);
    EXPECT_EQ(Mensagens().Textos(), QStringList{QStringLiteral("Informe o nome ou endereço de IP do servidor.")});
}

TEST_F(EtapaAvancada, RefusedLoopbackPortShowsCannotConnectThenNothingFound)
{
    auto& view = Abrir();
    view.EditHost->setText(QStringLiteral("127.0.0.1:1"));
    view.ButtonPesquisar->click();
    ASSERT_EQ(Mensagens().Exibidas().size(), 1);
    EXPECT_EQ(Mensagens().Exibidas()[0].Tipo, TTipoMensagem::tmError);
    EXPECT_EQ(Mensagens().Exibidas()[0].Texto, QStringLiteral("2003: Não foi possível conectar ao servidor com o host informado."));
    EXPECT_TRUE(view.PanelNaoEncontrado->isVisibleTo(&view));
    EXPECT_TRUE(view.PanelAjuda->isVisibleTo(&view));
    EXPECT_FALSE(view.LabelQuantidade->isVisibleTo(&view));
    EXPECT_EQ(view.EditHost->selectedText(), QStringLiteral("127.0.0.1:1"));
    // Typing again hides the notice.
    view.EditHost->setText(QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(view.PanelNaoEncontrado->isVisibleTo(&view));
}

TEST_F(EtapaAvancada, HelpLinkLooksAndActsLikeALinkBesideItsPicture)
{
    auto& view = Abrir();
    QLabel* link = view.LabelAjudaLink;
    EXPECT_EQ(link->text(), QStringLiteral("Acompanhe o passo a passo."));
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), Estilo::CorLink());
    QEnterEvent entrada(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(link, &entrada);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), Estilo::CorLink()) << "under the pointer";

    auto* imagem = view.PanelAjuda->findChild<QLabel*>(QStringLiteral("ImageAjuda"));
    ASSERT_NE(imagem, nullptr);
    EXPECT_TRUE(imagem->isVisibleTo(&view));
    EXPECT_FALSE(imagem->property("pixmap").value<QPixmap>().isNull());
    EXPECT_LT(imagem->geometry().right(), link->geometry().left()) << "the picture stands before the texts";

    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(Fake().actions, QStringList{QStringLiteral("open ") + TConstantesVoqClass::GetUrlAjudaIpServidor()});
}

TEST_F(EtapaAvancada, NextWithoutASelectedServerKeepsTheStep)
{
    auto& view = Abrir();
    EXPECT_FALSE(view.Prosseguir());
    EXPECT_EQ(Mensagens().Textos(), QStringList{QStringLiteral("Selecione um servidor para continuar.")});
}

// Acts on the login dialog once it is shown modally.
void NoDialogo(const std::function<void(TViewLoginServidor&)>& Acao)
{
    QTimer::singleShot(0, [Acao] {
        auto* dialogo = qobject_cast<TViewLoginServidor*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        Acao(*dialogo);
    });
}

TEST_F(EtapaAvancada, LoginDialogChecksItsFieldsAndEscapeCancels)
{
    CriarPrincipal();
    QStringList avisos;
    QString servidorMostrado;
    QString usuarioInicial;
    bool senhaMascarada = false;
    NoDialogo([&](TViewLoginServidor& d) {
        servidorMostrado = d.lblServidor->text();
        usuarioInicial = d.edtUsuario->text();
        senhaMascarada = d.edtSenha->echoMode() == QLineEdit::Password;
        d.edtUsuario->setText(QStringLiteral("  "));
        d.btnConectar->click();
        d.edtUsuario->setText(QStringLiteral("root"));
        d.edtSenha->setText(QStringLiteral("   "));
        d.btnConectar->click();
        avisos = Mensagens().Textos();
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    const auto resultado = TViewLoginServidor::Execute(&Principal(), QStringLiteral("127.0.0.1:1"));
    EXPECT_EQ(servidorMostrado, QStringLiteral("127.0.0.1:1"));
    EXPECT_EQ(usuarioInicial, QStringLiteral("root"));
    EXPECT_TRUE(senhaMascarada);
    EXPECT_EQ(avisos, (QStringList{QStringLiteral("Digite o usuário."), QStringLiteral("Digite a senha.")}));
    EXPECT_FALSE(resultado.Sucesso);
    EXPECT_TRUE(resultado.Usuario.isEmpty());
    EXPECT_TRUE(resultado.Senha.isEmpty());
}

TEST_F(EtapaAvancada, LoginDialogStaysOpenWhenTheConnectionFails)
{
    CriarPrincipal();
    bool aberto = false;
    bool botoesHabilitados = false;
    NoDialogo([&](TViewLoginServidor& d) {
        d.edtSenha->setText(QStringLiteral("qualquer"));
        d.btnConectar->click();
        aberto = d.isVisible();
        botoesHabilitados = d.btnConectar->isEnabled() && d.btnCancelar->isEnabled();
        d.btnCancelar->click();
    });
    const auto resultado = TViewLoginServidor::Execute(&Principal(), QStringLiteral("127.0.0.1:1"));
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(botoesHabilitados);
    ASSERT_EQ(Mensagens().Exibidas().size(), 1);
    EXPECT_EQ(Mensagens().Exibidas()[0].Tipo, TTipoMensagem::tmError);
    EXPECT_FALSE(Mensagens().Exibidas()[0].Texto.isEmpty());
    EXPECT_FALSE(resultado.Sucesso);
}

// The methods a host may ask for that would give it the password.
const FakeMysqlServer::Method kMetodosReveladores[] = {FakeMysqlServer::Method::ClearText, FakeMysqlServer::Method::Sha256,
                                                      FakeMysqlServer::Method::CachingSha2};

class EtapaAvancadaHostHostil : public EtapaAvancada {
protected:
    // The only message shown is this error.
    void ConferirErro(const QString& texto)
    {
        EXPECT_EQ(Mensagens().Textos(), QStringList{texto});
        for (const TMensagemExibida& m : Mensagens().Exibidas())
            EXPECT_EQ(m.Tipo, TTipoMensagem::tmError);
    }
};

// Nothing a host could learn the password from reached it.
void ConferirNadaEntregue(FakeMysqlServer& host)
{
    const FakeMysqlServer::TRecord registro = host.Record();
    EXPECT_EQ(registro.Connections, 1);
    EXPECT_EQ(registro.Learnt, QStringList{});
    EXPECT_EQ(registro.AfterSwitch, QList<QByteArray>{QByteArray()});
}

TEST_F(EtapaAvancadaHostHostil, HostThatAsksForThePasswordGetsNoneAndTheUsualErrorShows)
{
    auto& view = Abrir();
    for (const auto metodo : kMetodosReveladores) {
        SCOPED_TRACE(FakeMysqlServer::Name(metodo));
        FakeMysqlServer host(metodo, "127.0.0.22");
        Mensagens().LimparExibidas();
        view.EditHost->setText(host.Host());
        view.ButtonPesquisar->click();
        ConferirNadaEntregue(host);
        ConferirErro(QStringLiteral("Ocorreu um erro durante a conexão ao servidor com as credenciais informadas."
                                    "\r\n\r\nMotivo: ")
                     + TDatabaseClient::RefusedMethodMessage());
        EXPECT_TRUE(view.PanelNaoEncontrado->isVisibleTo(&view));
    }
}

TEST_F(EtapaAvancadaHostHostil, LoginDialogGivesTheTypedPasswordToNoHostThatAsksForIt)
{
    CriarPrincipal();
    for (const auto metodo : kMetodosReveladores) {
        SCOPED_TRACE(FakeMysqlServer::Name(metodo));
        FakeMysqlServer host(metodo, "127.0.0.23");
        Mensagens().LimparExibidas();
        bool aberto = false;
        NoDialogo([&](TViewLoginServidor& d) {
            d.edtSenha->setText(QStringLiteral("Digitada#2024"));
            d.btnConectar->click();
            aberto = d.isVisible();
            d.btnCancelar->click();
        });
        const auto resultado = TViewLoginServidor::Execute(&Principal(), host.Host());
        ConferirNadaEntregue(host);
        EXPECT_TRUE(aberto);
        EXPECT_FALSE(resultado.Sucesso);
        // The client's own message, as for wrong credentials.
        ConferirErro(TDatabaseClient::RefusedMethodMessage());
    }
}

}  // namespace
