#include "GuiTestSupport.h"

#include <QCoreApplication>
#include <QEvent>

TViewEtapaTeste::TViewEtapaTeste(QWidget* AOwner, const QString& ACaption) : TViewEtapaServidores(AOwner)
{
    SetCaption(ACaption);
}

TesteGui::TesteGui() : FPlataforma(std::make_unique<FakePlatform>()), FMensagens(std::make_shared<TMensagensRoteiro>())
{
    QApplication::setQuitOnLastWindowClosed(false);
    Fake().programDir = FTemp.path() + QLatin1Char('/');
    FMensagensAnteriores = Messages::SetHook(FMensagens);
}

TesteGui::~TesteGui()
{
    FPrincipal.reset();
    ProcessarExclusoes();
    Messages::SetHook(FMensagensAnteriores);
}

TViewPrincipal& TesteGui::CriarPrincipal()
{
    FPrincipal = std::make_unique<TViewPrincipal>();
    FPrincipal->Fabricas.ServidoresAutomatico = [this](QWidget* AOwner) {
        ++CriadosAutomatico;
        Automatico = new TViewEtapaTeste(AOwner, QStringLiteral("Passo 1 de 6 - Selecione o servidor"));
        return Automatico.data();
    };
    FPrincipal->Fabricas.ServidoresAvancado = [this](QWidget* AOwner) {
        ++CriadosAvancado;
        Avancado = new TViewEtapaTeste(AOwner, QStringLiteral("Passo 1 de 5 - Informe os dados do servidor"));
        return Avancado.data();
    };
    FPrincipal->Fabricas.Configuracao = [this](QWidget* AOwner) {
        ++CriadosConfiguracao;
        Configuracao = new TViewEtapaTeste(AOwner, QStringLiteral("Passo 5 de 6 - Criando e configurando o terminal"));
        return Configuracao.data();
    };
    FPrincipal->show();
    QApplication::setActiveWindow(FPrincipal.get());
    return *FPrincipal;
}

void TesteGui::IrPara(TEtapaInstalacao Etapa)
{
    FPrincipal->FEtapa = Etapa;
    FPrincipal->Atualizar();
}

TServidor TesteGui::ServidorExemplo()
{
    TServidor servidor;
    servidor.IP = QStringLiteral("192.168.0.10");
    servidor.Usuario = QStringLiteral("root");
    servidor.Senha = QStringLiteral("segredo");
    servidor.Database = QStringLiteral("loja_centro");
    servidor.Tipo = Types::Servidores::TTipoServidor::tsLoja;
    servidor.Filial = {2, QStringLiteral("Loja Centro"), QStringLiteral("12345678000190")};
    return servidor;
}

void TesteGui::ProcessarExclusoes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
