// Renders every step and dialog built here into PNG files for the documentation. Runs only
// when INSTALADOR_SCREENSHOTS names the folder to write to (scripts/screenshots does so).
#include "GuiTestSupport.h"

#include "Service.Messages.Qt.h"
#include "View.ErrosInstalacao.h"
#include "View.Etapa.Autenticacao.h"
#include "View.Etapa.Configuracao.h"
#include "View.Etapa.Feedback.h"
#include "View.Etapa.InformacoesAdicionais.h"
#include "View.Etapa.Inicial.h"
#include "View.Etapa.SelUsuario.h"
#include "View.Etapa.Servidores.Automatico.h"
#include "View.Etapa.Servidores.Avancado.h"
#include "View.LabelClicavel.h"
#include "View.LoginServidor.h"
#include "View.MensagemPerdaConexao.h"
#include "View.Propagandas.h"
#include "View.RadioGroup.h"
#include "View.SistemaOperacionalObsoleto.h"

#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using E = TEtapaInstalacao;

class Screenshots : public TesteGui {
protected:
    void SetUp() override
    {
        FPasta = qEnvironmentVariable("INSTALADOR_SCREENSHOTS");
        if (FPasta.isEmpty())
            GTEST_SKIP() << "set INSTALADOR_SCREENSHOTS to the folder for the pictures";
        QDir().mkpath(FPasta);
        Fake().drives = {{QLatin1Char('C'), platform::DriveKind::Fixed, QStringLiteral("C:\\")},
                         {QLatin1Char('D'), platform::DriveKind::CdRom, QStringLiteral("D:\\")},
                         {QLatin1Char('E'), platform::DriveKind::Fixed, QStringLiteral("E:\\")}};
    }

    void Salvar(QWidget* Widget, const QString& Nome)
    {
        QCoreApplication::processEvents();
        ASSERT_TRUE(Widget->grab().save(QDir(FPasta).filePath(Nome + QStringLiteral(".png")))) << Nome.toStdString();
    }

    TViewPrincipal& Assistente()
    {
        auto& janela = CriarPrincipal();
        janela.FModo = TModoInstalacao::miAutomatico;
        janela.FServidor = ServidorExemplo();
        janela.FUsuario = {1, QStringLiteral("Maria Gerente"), QString(), false};
        janela.FAtalhos = TAtalhos::All();
        return janela;
    }

    QString FPasta;
};

TEST_F(Screenshots, Steps)
{
    auto& janela = Assistente();
    Salvar(&janela, QStringLiteral("01-inicial"));
    ViewAtual<TViewEtapaInicial>(janela)->LabelAutomatico->Click();
    Salvar(&janela, QStringLiteral("02-inicial-automatico"));

    IrPara(E::eiEtapa2_SelUsuario);
    Salvar(&janela, QStringLiteral("03-tipo-de-usuario"));

    IrPara(E::eiEtapa3_Autenticacao);
    auto* autenticacao = ViewAtual<TViewEtapaAutenticacao>(janela);
    autenticacao->EditUsuario->setText(QStringLiteral("1"));
    autenticacao->EditSenha->setText(QStringLiteral("senha"));
    Salvar(&janela, QStringLiteral("04-autenticacao-usuario"));

    IrPara(E::eiEtapa2_SelUsuario);
    ViewAtual<TViewEtapaSelTipoUsuario>(janela)->rgTipoUsuario->Item(1)->click();
    janela.ButtonProximo->click();
    ViewAtual<TViewEtapaAutenticacao>(janela)->EditSenha->setText(QStringLiteral("0A1B2C3D"));
    Salvar(&janela, QStringLiteral("05-autenticacao-senha-do-dia"));

    IrPara(E::eiEtapa4_InformacoesAdicionais);
    Salvar(&janela, QStringLiteral("06-local-de-instalacao"));

    IrPara(E::eiEtapa6_Feedback);
    Salvar(&janela, QStringLiteral("07-conclusao-sucesso"));

    janela.FAtalhos = TAtalhos{Types::Instalador::TTipoTerminal::ttBalcao};
    IrPara(E::eiEtapa6_Feedback);
    Salvar(&janela, QStringLiteral("08-conclusao-sucesso-balcao"));

    janela.FAtalhos = TAtalhos::All();
    janela.FErros = {
        {QStringLiteral("Erro ao registrar a DLL midas.dll"),
         QStringLiteral("Ocorreu uma falha ao registrar a DLL midas.dll. Verifique se o usuário possui as permissões "
                        "necessárias ou consulte o artigo no link abaixo."),
         QStringLiteral("http://ajuda.exemplo-voq.com.br/portal/artigos_tela.aspx?art=3881")},
        {QStringLiteral("Erro ao instalar a fonte ORATOR.TTF"),
         QStringLiteral("Ocorreu uma falha ao instalar a fonte ORATOR10.TTF. Verifique se o usuário possui as "
                        "permissões necessárias ou consulte o artigo no link abaixo."),
         QStringLiteral("http://ajuda.exemplo-voq.com.br/portal/artigos_tela.aspx?art=5991")},
        {QStringLiteral("Erro ao criar diretório de instalação"),
         QStringLiteral("Motivo: System Error.  Code: 5. Acesso negado."), QString()},
    };
    IrPara(E::eiEtapa6_Feedback);
    Salvar(&janela, QStringLiteral("09-conclusao-falha"));
    ViewAtual<TViewEtapaConclusao>(janela)->LabelDetalhes->Click();
    Salvar(&janela, QStringLiteral("10-falhas"));
}

TEST_F(Screenshots, ServerAndEnvironmentSteps)
{
    auto& janela = Assistente();
    // A scan of its own: held until cancelled for the waiting page and for the servers found
    // while it goes on, then a list of three.
    auto servidores = std::make_shared<TServidores>();
    const auto encontradosAntes = std::make_shared<qsizetype>(0);
    janela.Fabricas.ServidoresAutomatico = [servidores, encontradosAntes](QWidget* AOwner) {
        return new TViewEtapaServidoresAutomatico(
            AOwner, [servidores, encontradosAntes](const std::shared_ptr<ICancelToken>& Token,
                                                   const ServerService::TAvisoSondagem& Aviso,
                                                   const ServerService::TAvisoEncontrados& Encontrados) {
                if (!servidores->isEmpty() && *encontradosAntes == 0)
                    return *servidores;
                Aviso(*encontradosAntes == 0 ? 87 : 143, 254);
                for (qsizetype i = 0; i < *encontradosAntes; ++i)
                    Encontrados({servidores->at(i)});
                auto cancelada = std::make_shared<QSemaphore>();
                Token->RegisterTaskCancel(std::make_shared<std::function<void()>>([cancelada] { cancelada->release(); }));
                cancelada->acquire();
                return TServidores();
            });
    };
    IrPara(E::eiEtapa1_Servidores);
    auto* automatico = ViewAtual<TViewEtapaServidoresAutomatico>(janela);
    QSignalSpy sondagem(automatico, &TViewEtapaServidoresAutomatico::SondagemExibida);
    automatico->TimerPesquisarTimer();
    ASSERT_TRUE(sondagem.wait(60000));
    Salvar(&janela, QStringLiteral("16-servidores-buscando"));

    const QStringList nomes{QStringLiteral("Loja Centro"), QStringLiteral("Loja Shopping"), QStringLiteral("Escritório Matriz")};
    for (int i = 0; i < nomes.size(); ++i) {
        TServidor s = ServidorExemplo();
        s.IP = QStringLiteral("192.168.0.%1").arg(10 + i);
        s.Filial.ID = i + 1;
        s.Filial.Nome = nomes[i];
        s.Database = QStringList{QStringLiteral("loja_centro"), QStringLiteral("loja_shopping"), QStringLiteral("escritorio_matriz")}[i];
        if (i == 2)
            s.Tipo = Types::Servidores::TTipoServidor::tsEscritorio;
        *servidores << s;
    }
    *encontradosAntes = 2;
    IrPara(E::eiInicial);
    IrPara(E::eiEtapa1_Servidores);
    automatico = ViewAtual<TViewEtapaServidoresAutomatico>(janela);
    QSignalSpy encontrados(automatico, &TViewEtapaServidoresAutomatico::EncontradosExibidos);
    automatico->TimerPesquisarTimer();
    while (encontrados.size() < 2)
        ASSERT_TRUE(encontrados.wait(60000));
    Salvar(&janela, QStringLiteral("22-servidores-encontrados-buscando"));

    *encontradosAntes = 0;
    IrPara(E::eiInicial);
    IrPara(E::eiEtapa1_Servidores);
    automatico = ViewAtual<TViewEtapaServidoresAutomatico>(janela);
    QSignalSpy resultado(automatico, &TViewEtapaServidoresAutomatico::ResultadoExibido);
    automatico->TimerPesquisarTimer();
    ASSERT_TRUE(resultado.wait(60000));
    Salvar(&janela, QStringLiteral("17-servidores-encontrados"));

    janela.FModo = TModoInstalacao::miAvancado;
    janela.Fabricas.ServidoresAvancado = CriarViewEtapaServidoresAvancado;
    IrPara(E::eiInicial);
    IrPara(E::eiEtapa1_Servidores);
    ViewAtual<TViewEtapaServidoresAvancado>(janela)->EditHost->setText(QStringLiteral("192.168.0.10"));
    Salvar(&janela, QStringLiteral("18-servidor-manual"));

    TViewLoginServidor login(&janela, QStringLiteral("192.168.0.10"));
    login.edtUsuario->setText(QStringLiteral("root"));
    login.show();
    Salvar(&login, QStringLiteral("19-login-servidor"));

    // Pictured at its first status. Nobody answers at that address and the folder does not
    // exist: the engine fails and ends without touching anything.
    janela.FServidor.IP = QStringLiteral("127.0.0.1:1");
    janela.FLocal = FTemp.filePath(QStringLiteral("nao-existe")) + QLatin1Char('/');
    janela.Fabricas.Configuracao = CriarViewEtapaConfiguracao;
    IrPara(E::eiEtapa5_Configuracao);
    auto* configuracao = ViewAtual<TViewEtapaConfiguracao>(janela);
    QSignalSpy fim(configuracao, &TViewEtapaConfiguracao::AmbienteEncerrado);
    bool salvo = false;
    QObject::connect(configuracao, &TViewEtapaConfiguracao::StatusAlterado, configuracao, [&] {
        if (!std::exchange(salvo, true))
            Salvar(&janela, QStringLiteral("20-configurando-terminal"));
    });
    configuracao->TimerExecutarTimer();
    ASSERT_TRUE(fim.wait(60000));
    EXPECT_TRUE(salvo);

    // Pictured in the middle of a download; the engine is not started.
    IrPara(E::eiEtapa5_Configuracao);
    configuracao = ViewAtual<TViewEtapaConfiguracao>(janela);
    configuracao->TimerExecutar->stop();
    configuracao->LabelAguarde->setText(QStringLiteral("Copiando arquivos do sistema..."));
    auto* propagandas = new TViewPropagandas(configuracao->PanelPropaganda);
    configuracao->PanelPropaganda->layout()->addWidget(propagandas);
    TProgressoPacote estado;
    estado.BytesRecebidos = 1288490;
    estado.BytesTotal = 3250586;
    estado.Arquivo = 3;
    estado.Arquivos = 8;
    estado.Fracao = 0.396;
    estado.SegundosRestantes = 4;
    configuracao->MostrarProgresso(estado);
    Salvar(&janela, QStringLiteral("21-baixando-pacote"));
    propagandas->Parar();
}

TEST_F(Screenshots, Dialogs)
{
    auto& janela = Assistente();

    QWidget espera;
    espera.setFixedSize(560, 200);
    auto* layout = new QVBoxLayout(&espera);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* propagandas = new TViewPropagandas(&espera);
    layout->addWidget(propagandas);
    espera.show();
    Salvar(&espera, QStringLiteral("11-propaganda-1"));
    propagandas->TimerPropagandaTimer();
    propagandas->ButtonPauseClick();
    Salvar(&espera, QStringLiteral("12-propaganda-2-pausada"));

    TViewMensagemPerdaConexao perda(&janela);
    perda.show();
    Salvar(&perda, QStringLiteral("13-perda-de-conexao"));
    perda.tmrContador->stop();

    TViewSistemaOperacionalObsoleto obsoleto(
        nullptr, QStringLiteral("Não será possível prosseguir com a instalação neste computador. O instalador de "
                                "terminais não é compatível com Windows XP."));
    obsoleto.show();
    Salvar(&obsoleto, QStringLiteral("14-sistema-obsoleto"));

    QMessageBox confirmacao(QMessageBox::Question, TMessagesQt::Titulo(TTipoMensagem::tmConfirm),
                            QStringLiteral("Quer realmente finalizar o assistente?"), QMessageBox::NoButton, &janela);
    confirmacao.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    confirmacao.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
    confirmacao.show();
    Salvar(&confirmacao, QStringLiteral("15-confirmacao"));
}

}  // namespace
