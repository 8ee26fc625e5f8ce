#include "Service.Ambiente.Atalhos.h"

#include "Exceptions.h"
#include "Helper.Inicializacao.h"
#include "Platform.h"
#include "Service.Ambiente.Arquivos.h"
#include "Service.Ambiente.Contexto.h"
#include "Service.Ambiente.Erros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using Types::Servidores::TTipoServidor;

QString TAmbienteAtalhos::Subpasta(TTipoServidor Tipo)
{
    return Tipo == TTipoServidor::tsEscritorio ? QStringLiteral("SistemaVOQ_esc") : QStringLiteral("SistemaVOQ_ret");
}

QList<TAtalhoDesktop> TAmbienteAtalhos::Atalhos(TTipoServidor Tipo)
{
    if (Tipo == TTipoServidor::tsEscritorio)
        return {{QStringLiteral("SistemaVOQ Escritório.lnk"), QStringLiteral("SistemaVoq.exe"),
                 QStringLiteral("SistemaVOQ Escritorio"), true}};
    return {
        {QStringLiteral("Balcão.lnk"), QStringLiteral("VendasBalcao.exe"), QStringLiteral("Vendas"), false},
        {QStringLiteral("Caixa.lnk"), QStringLiteral("Vendas.exe"), QStringLiteral("Vendas"), false},
        {QStringLiteral("VendasNFe.lnk"), QStringLiteral("VendasNFe.exe"), QStringLiteral("Vendas"), false},
        {QStringLiteral("SistemaVOQ.lnk"), QStringLiteral("SistemaVoq.exe"), QStringLiteral("SistemaVOQ"), true},
    };
}

void TAmbienteAtalhos::CriarAtalhos(TContextoAmbiente& Contexto)
{
    Contexto.SetStatus(QStringLiteral("Criando atalhos..."));
    const TTipoServidor tipo = Contexto.Servidor().Tipo;
    const QString pasta = TArquivosAmbiente::ComDelimitador(Contexto.Parametros().Local) + Subpasta(tipo)
        + QDir::separator();
    QString motivo;
    const std::optional<platform::DesktopFolder> desktop = Desktop(motivo);
    for (const TAtalhoDesktop& atalho : Atalhos(tipo)) {
        Contexto.CheckCanceled();
        const QString nome = QFileInfo(atalho.Arquivo).completeBaseName();
        if (!desktop) {
            Contexto.AdicionarErro(TErrosAmbiente::AtalhoDesktop(nome, motivo));
            continue;
        }
        try {
            CriarAtalho(pasta + atalho.Programa, desktop->path + atalho.Arquivo, atalho.Descricao, atalho.Administrador);
        } catch (const EInstalador& e) {
            Contexto.AdicionarErro(TErrosAmbiente::AtalhoDesktop(nome, e.Message()));
        }
    }
}

std::optional<platform::DesktopFolder> TAmbienteAtalhos::Desktop(QString& Motivo)
{
    return platform::CheckDesktopDirectory(GetDesktopPath(), &Motivo);
}

void TAmbienteAtalhos::CriarAtalho(const QString& Alvo, const QString& ArquivoAtalho, const QString& Descricao,
                                   bool Administrador)
{
    const QString nativo = platform::current().toWindowsPath(ArquivoAtalho);
    QFile antigo(ArquivoAtalho);
    if (QFileInfo::exists(ArquivoAtalho) && !antigo.remove())
        throw EInstalador(QStringLiteral("Cannot remove file \"%1\". %2").arg(nativo, antigo.errorString()));
    platform::ShellLinkRequest pedido;
    pedido.linkPath = ArquivoAtalho;
    pedido.target = Alvo;
    // The target's folder as it is written, delimiter kept: C:\SistemaVOQ\SistemaVOQ_ret\.
    const qsizetype corte = std::max(Alvo.lastIndexOf(QLatin1Char('/')), Alvo.lastIndexOf(QLatin1Char('\\')));
    pedido.workingDirectory = Alvo.left(corte + 1);
    pedido.description = Descricao;
    pedido.runAsAdministrator = Administrador;
    if (!platform::current().createShellLink(pedido))
        throw EInstalador(QStringLiteral("Cannot create file \"%1\". The system did not save the shortcut.").arg(nativo));
}
