#include "Desassistido.h"

#include "Desassistido.Instalacao.h"
#include "Desassistido.Saida.h"
#include "Desassistido.Servidores.h"
#include "Desassistido.Verificacao.h"
#include "Exceptions.h"
#include "Helper.Configuracao.h"
#include "Platform.h"
#include "QtCompat.h"
#include "Service.Ambiente.Atualizacao.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTextStream>

#include <cstdio>

namespace {

// The platform sees the sandbox and the wizard's tags only: option values, passwords among
// them, never reach the command line that the tags are read from.
void InstalarPlataforma(const QString& Programa, const TOpcoesDesassistido& Opcoes)
{
    QStringList argumentos{Programa};
    if (!Opcoes.Sandbox.isEmpty())
        argumentos << QStringLiteral("--sandbox") << Opcoes.Sandbox;
    argumentos << Opcoes.Tags;
    platform::install(platform::createDefault(argumentos));
    TConfiguracao::ResetCache();
}

TCodigoSaida Listar(const TOpcoesDesassistido& Opcoes, TSaidaDesassistida& Saida)
{
    const TServidores servidores = ServidoresDesassistidos::Buscar(Opcoes, Saida, false);
    if (Opcoes.Json) {
        Saida.Linha(QString::fromUtf8(ServidoresDesassistidos::Json(servidores)).trimmed());
    } else {
        for (const TServidor& servidor : servidores)
            Saida.Linha(ServidoresDesassistidos::Linha(servidor));
    }
    return csInstalado;
}

TServidor Servidor(const TOpcoesDesassistido& Opcoes, TSaidaDesassistida& Saida)
{
    const TServidor servidor =
        ServidoresDesassistidos::Escolher(ServidoresDesassistidos::Buscar(Opcoes, Saida, true), Opcoes.Database);
    Saida.Linha(QStringLiteral("Servidor selecionado: ") + ServidoresDesassistidos::Linha(servidor));
    bool valido = false;
    try {
        valido = ServerService::ServidorValido(servidor);
    } catch (const std::exception& erro) {
        throw EFimDesassistido(csSemServidor, ExceptionMessage(erro));
    }
    if (!valido)
        throw EFimDesassistido(csSemServidor, QStringLiteral("O servidor selecionado não pode ser usado."));
    return servidor;
}

TCodigoSaida Instalar(const TOpcoesDesassistido& Opcoes, TSaidaDesassistida& Saida)
{
    TAtualizacaoPasta::RetomarInterrompidas();
    const TServidor servidor = Servidor(Opcoes, Saida);
    const TUsuario usuario = InstalacaoDesassistida::Autenticar(servidor, Opcoes, Saida);
    const QString local = InstalacaoDesassistida::Local(Opcoes, Saida);
    return InstalacaoDesassistida::Instalar(servidor, usuario, local, Saida);
}

// Lines that did not reach standard output or the log turn a run that would end well into one
// that says so: a script reading the output, or someone reading the log later, would
// otherwise take a silent run for a finished one. A code that already reports a problem is
// kept, it says more.
int Encerrar(TCodigoSaida Codigo, TSaidaDesassistida& Saida)
{
    const QString falha = Saida.FalhaDeEscrita();
    if (falha.isEmpty())
        return Codigo;
    Saida.Erro(falha);
    return Codigo == csInstalado ? csSaidaPerdida : Codigo;
}

}  // namespace

int ExecutarDesassistido(const QStringList& Argumentos)
{
    TSaidaDesassistida saida;
    const QString programa = QFileInfo(Argumentos.value(0)).fileName();
    QTextStream entrada(stdin);
    QtCompat::LerUtf8(entrada);
    const TLeituraOpcoes leitura = OpcoesDesassistido::Ler(Argumentos, QProcessEnvironment::systemEnvironment(), entrada);
    if (!leitura.Opcoes) {
        saida.Erro(leitura.Erro);
        saida.Erro(OpcoesDesassistido::Ajuda(programa));
        return csErroUso;
    }
    const TOpcoesDesassistido& opcoes = *leitura.Opcoes;
    if (opcoes.Modo == TModoDesassistido::mdAjuda) {
        saida.Linha(OpcoesDesassistido::Ajuda(programa));
        return Encerrar(csInstalado, saida);
    }
    // The workstation first: the log's path is judged as the workstation names it.
    InstalarPlataforma(Argumentos.value(0), opcoes);
    QString erro;
    if (!opcoes.Log.isEmpty() && !saida.AbrirLog(opcoes.Log, erro)) {
        saida.Erro(erro);
        return csErroUso;
    }
    const auto anteriores = Messages::SetHook(std::make_shared<TMensagensDesassistidas>(saida));
    TCodigoSaida codigo = csErroFatal;
    try {
        switch (opcoes.Modo) {
        case TModoDesassistido::mdListar:
            codigo = Listar(opcoes, saida);
            break;
        case TModoDesassistido::mdVerificar:
            codigo = VerificacaoDesassistida::Verificar(Servidor(opcoes, saida), opcoes, saida);
            break;
        default:
            codigo = Instalar(opcoes, saida);
            break;
        }
    } catch (const EFimDesassistido& fim) {
        saida.Erro(fim.Mensagem());
        codigo = fim.Codigo();
    } catch (const std::exception& falha) {
        saida.Erro(QStringLiteral("Erro: ") + ExceptionMessage(falha));
        codigo = csErroFatal;
    }
    Messages::SetHook(anteriores);
    return Encerrar(codigo, saida);
}
