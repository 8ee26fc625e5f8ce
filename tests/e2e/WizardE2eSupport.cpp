#include "WizardE2eSupport.h"

#include "CartaoServidorClique.h"
#include "Helper.Configuracao.h"
#include "View.Etapa.Autenticacao.h"
#include "View.Etapa.Configuracao.h"
#include "View.Etapa.Feedback.h"
#include "View.Etapa.InformacoesAdicionais.h"
#include "View.Etapa.Inicial.h"
#include "View.Etapa.SelUsuario.h"
#include "View.Etapa.Servidores.Automatico.h"
#include "View.Etapa.Servidores.Avancado.h"
#include "View.LabelClicavel.h"
#include "View.RadioGroup.h"
#include "posix/PosixPlatform.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

using E = TEtapaInstalacao;

WizardE2e::~WizardE2e()
{
    // The window first: a step still running waits for its workers, on the sandbox.
    FJanela.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (FMensagens)
        Messages::SetHook(FMensagensAnteriores);
    FPlataforma.reset();
    TConfiguracao::ResetCache();
}

void WizardE2e::AbrirAssistente(const QByteArray& endereco, const QByteArray& mascara)
{
    FEstacao = std::make_unique<e2e::Estacao>(endereco, mascara);
    FPlataforma = std::make_unique<ScopedPlatform>(std::make_unique<platform::PosixPlatform>(
        FEstacao->Raiz(), QStringList{QStringLiteral("/opt/instalador/instalador")}));
    TConfiguracao::ResetCache();
    QApplication::setQuitOnLastWindowClosed(false);
    FMensagens = std::make_shared<TMensagensRoteiro>();
    FMensagensAnteriores = Messages::SetHook(FMensagens);
    FJanela = std::make_unique<TViewPrincipal>();
    FJanela->show();
    QApplication::setActiveWindow(FJanela.get());
    ASSERT_NE(Atual<TViewEtapaInicial>(), nullptr);
}

bool WizardE2e::Aguardar(const std::function<bool()>& condicao)
{
    return QTest::qWaitFor(condicao, 300000);
}

void WizardE2e::Proximo()
{
    ASSERT_TRUE(FJanela->ButtonProximo->isVisible());
    ASSERT_TRUE(FJanela->ButtonProximo->isEnabled()) << "on " << FJanela->LabelTitulo->text().toStdString();
    FJanela->ButtonProximo->click();
}

void WizardE2e::EscolherModo(TModoInstalacao modo)
{
    auto* view = Atual<TViewEtapaInicial>();
    ASSERT_NE(view, nullptr);
    (modo == TModoInstalacao::miAutomatico ? view->LabelAutomatico : view->LabelAvancado)->Click();
    ASSERT_EQ(view->ModoInstalacao(), modo);
    Proximo();
    ASSERT_EQ(FJanela->FEtapa, E::eiEtapa1_Servidores);
    ASSERT_EQ(FJanela->FModo, modo);
}

void WizardE2e::PesquisarManual(const QString& host)
{
    auto* view = Atual<TViewEtapaServidoresAvancado>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(FJanela->LabelTitulo->text(), QStringLiteral("Passo 1 de 5 - Informe os dados do servidor"));
    view->EditHost->setText(host);
    // The wizard's own credentials open the fixture server: no login dialog on the way.
    view->ButtonPesquisar->click();
    ASSERT_FALSE(view->Servidores().isEmpty()) << Mensagens().Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(view->LabelQuantidade->isVisibleTo(view));
    EXPECT_FALSE(view->PanelNaoEncontrado->isVisibleTo(view));
}

void WizardE2e::AguardarBuscaAutomatica()
{
    auto* view = Atual<TViewEtapaServidoresAutomatico>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(FJanela->LabelTitulo->text(), QStringLiteral("Passo 1 de 6 - Selecione o servidor"));
    QSignalSpy resultado(view, &TViewEtapaServidoresAutomatico::ResultadoExibido);
    ASSERT_TRUE(resultado.count() > 0 || resultado.wait(300000));
    ASSERT_FALSE(view->Servidores().isEmpty()) << Mensagens().Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(view->ButtonInformarManualmente->isVisibleTo(view));
}

void WizardE2e::SelecionarServidor(QScrollArea* lista, const QString& database, const QString& host)
{
    ASSERT_NE(lista, nullptr);
    ASSERT_GE(ClicarCartaoServidor(*lista, database, host), 0)
        << "no card of " << database.toStdString() << " on " << host.toStdString() << " took the click";
}

void WizardE2e::ConfirmarTipoUsuario()
{
    ASSERT_EQ(FJanela->FEtapa, E::eiEtapa1_Servidores);
    Proximo();
    ASSERT_EQ(FJanela->FEtapa, E::eiEtapa2_SelUsuario) << Mensagens().Textos().join(QLatin1Char('\n')).toStdString();
    auto* view = Atual<TViewEtapaSelTipoUsuario>();
    ASSERT_NE(view, nullptr);
    // The shop's own user ("Usuário do Vesk Voq") is offered first.
    EXPECT_EQ(view->rgTipoUsuario->ItemIndex(), 0);
    Proximo();
    ASSERT_EQ(FJanela->FEtapa, E::eiEtapa3_Autenticacao);
}

void WizardE2e::Autenticar(const QString& codigo, const QString& senha)
{
    auto* view = Atual<TViewEtapaAutenticacao>();
    ASSERT_NE(view, nullptr);
    view->EditUsuario->setText(codigo);
    view->EditSenha->setText(senha);
    Proximo();
    ASSERT_EQ(FJanela->FEtapa, E::eiEtapa4_InformacoesAdicionais) << Mensagens().Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QString::number(FJanela->FUsuario.ID), codigo);
}

QString WizardE2e::PastaDriveC() const
{
    return FEstacao->Caminho(QStringLiteral("drives/C/SistemaVOQ/"));
}

void WizardE2e::ConfirmarLocalNoDriveC()
{
    auto* view = Atual<TViewEtapaInfoAdicional>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Local(), PastaDriveC());
    // The step arrives with drive C chosen, so the button is enabled at once; the user still
    // looks at drive E and comes back to C.
    EXPECT_TRUE(FJanela->ButtonProximo->isEnabled());
    QTest::keyClick(view->ComboLocal, Qt::Key_Down);
    ASSERT_EQ(view->Local(), FEstacao->Caminho(QStringLiteral("drives/E/SistemaVOQ/")));
    QTest::keyClick(view->ComboLocal, Qt::Key_Up);
    ASSERT_EQ(view->Local(), PastaDriveC());
    // A fresh workstation has no install folder yet: the step offers to create it.
    const bool nova = !QFileInfo::exists(PastaDriveC());
    if (nova)
        Mensagens().ProximaResposta(true);
    Mensagens().LimparExibidas();
    Proximo();
    EXPECT_EQ(Mensagens().Textos(), nova ? QStringList{QStringLiteral("O diretório informado não existe, deseja criá-lo?")}
                                         : QStringList{});
    ASSERT_EQ(FJanela->FEtapa, E::eiEtapa5_Configuracao) << Mensagens().Textos().join(QLatin1Char('\n')).toStdString();
    ASSERT_NE(Atual<TViewEtapaConfiguracao>(), nullptr);
    EXPECT_EQ(FJanela->FLocal, PastaDriveC());
}

void WizardE2e::AguardarConclusao()
{
    ASSERT_TRUE(Aguardar([this] { return Atual<TViewEtapaConclusao>() != nullptr; }))
        << "still on " << FJanela->LabelTitulo->text().toStdString();
    EXPECT_EQ(FJanela->FEtapa, E::eiEtapa6_Feedback);
    EXPECT_EQ(FJanela->LabelTitulo->text(), QStringLiteral("Passo 6 de 6 - Conclusão"));
    EXPECT_TRUE(FJanela->ButtonFechar->isEnabled());
    EXPECT_FALSE(FJanela->ButtonProximo->isVisible());
}
