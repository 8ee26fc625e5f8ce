#include "Desassistido.Instalacao.h"

#include "Desassistido.Progresso.h"
#include "Desassistido.Saida.h"
#include "Helper.Conclusao.h"
#include "Helper.LocalInstalacao.h"
#include "Service.Ambiente.Atalhos.h"
#include "Service.Ambiente.h"
#include "Service.Autenticacao.h"

#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// Tells the engine's news as it comes, from the engine's workers.
class TObservadorDesassistido : public IAmbienteObserver {
public:
    explicit TObservadorDesassistido(TSaidaDesassistida& Saida)
        : FSaida(Saida), FImpressora(platform::isTerminal(Saida.Destino()))
    {
    }
    void SetStatus(const QString& Texto) override
    {
        if (!Texto.isEmpty())
            FSaida.Linha(Texto);
    }
    void AdicionarErro(const TerroInstalacao& Erro) override
    {
        FSaida.Linha(QStringLiteral("Falha: ") + Erro.Titulo);
        if (!Erro.Descricao.isEmpty())
            FSaida.Linha(QStringLiteral("  ") + Erro.Descricao);
        if (!Erro.LinkArtigo.isEmpty())
            FSaida.Linha(QStringLiteral("  Artigo: ") + Erro.LinkArtigo);
    }
    void Progresso(const TProgressoPacote& Estado) override
    {
        const QString linha = FImpressora.Linha(Estado);
        if (!linha.isEmpty())
            FSaida.Linha(linha);
    }
    void Encerrar(bool) override {}

private:
    TSaidaDesassistida& FSaida;
    TImpressoraProgresso FImpressora;  // the engine's calls never come two at a time
};

// Without elevation Windows refuses writes to its own folders; a run that could not finish
// is worse than one that does not start, so the folders are tried first.
bool Gravavel(const QString& Pasta)
{
    if (!QFileInfo(Pasta).isDir())
        return false;
    QTemporaryFile arquivo(QFileInfo(Pasta).absoluteFilePath() + QStringLiteral("/.instalador-XXXXXX"));
    return arquivo.open();
}

void VerificarPermissoes(const QString& Raiz)
{
    const platform::Platform& os = platform::current();
    QStringList pastas{Raiz, os.systemDirectory(), os.fontsDirectory()};
    // The desktop only when the shortcuts would take it: a folder the desktop tag names and
    // that is no user's desktop is never written, not even to try it (the shortcuts' failure
    // records then say why).
    QString motivo;
    if (const std::optional<platform::DesktopFolder> desktop = TAmbienteAtalhos::Desktop(motivo))
        pastas << desktop->path;
    for (const QString& pasta : pastas) {
        if (!Gravavel(pasta))
            throw EFimDesassistido(csErroFatal,
                                   QStringLiteral("Sem permissão para gravar em %1. Execute o instalador como "
                                                  "administrador: a instalação sem janela não pede elevação.")
                                       .arg(platform::current().toWindowsPath(pasta)));
    }
}

}  // namespace

TUsuario InstalacaoDesassistida::Autenticar(const TServidor& Servidor, const TOpcoesDesassistido& Opcoes,
                                            TSaidaDesassistida& Saida)
{
    if (Opcoes.SenhaDoDia) {
        TDadosSenhaDoDia dados;
        AutenticacaoService::RecuperarCNPJData(Servidor, dados);
        const TResultadoAutenticacao resultado = AutenticacaoService::AutenticarSenhaDoDia(dados, *Opcoes.SenhaDoDia);
        if (!resultado.Aceito)
            throw EFimDesassistido(csAutenticacaoRecusada, resultado.Mensagem);
        Saida.Linha(QStringLiteral("Senha do dia aceita."));
        return resultado.Usuario;
    }
    if (AutenticacaoService::CodigoUsuario(Opcoes.Usuario) == 0)
        throw EFimDesassistido(csErroUso, QStringLiteral("--user: ") + AutenticacaoService::MensagemInformeUsuario());
    const TResultadoAutenticacao resultado = AutenticacaoService::AutenticarUsuario(Servidor, Opcoes.Usuario, Opcoes.Senha);
    if (!resultado.Aceito)
        throw EFimDesassistido(csAutenticacaoRecusada, resultado.Mensagem);
    Saida.Linha(TConclusao::TextoUsuarioResponsavel(resultado.Usuario));
    return resultado.Usuario;
}

QString InstalacaoDesassistida::Raiz(const TOpcoesDesassistido& Opcoes)
{
    const QList<platform::Drive> fixas = TLocalInstalacao::UnidadesFixas();
    if (fixas.isEmpty())
        throw EFimDesassistido(csErroFatal, QStringLiteral("A estação não tem nenhuma unidade fixa."));
    const platform::Drive* escolhida = &fixas.first();
    if (!Opcoes.Unidade.isEmpty()) {
        escolhida = nullptr;
        QStringList letras;
        for (const platform::Drive& unidade : fixas) {
            letras << QString(unidade.letter) + QLatin1Char(':');
            if (unidade.letter == Opcoes.Unidade.at(0))
                escolhida = &unidade;
        }
        if (!escolhida)
            throw EFimDesassistido(csErroUso, QStringLiteral("--drive: %1: não é uma unidade fixa desta estação "
                                                             "(unidades fixas: %2).")
                                                  .arg(Opcoes.Unidade, letras.join(QStringLiteral(", "))));
    }
    return escolhida->rootPath;
}

QString InstalacaoDesassistida::Local(const TOpcoesDesassistido& Opcoes, TSaidaDesassistida& Saida)
{
    const QString raiz = Raiz(Opcoes);
    const QString local = TLocalInstalacao::PastaInstalacao(raiz);
    VerificarPermissoes(raiz);
    if (!TLocalInstalacao::CriarPasta(local))
        throw EFimDesassistido(csErroFatal, QStringLiteral("Não foi possível criar o caminho especificado. Verifique "
                                                           "se há permissões na pasta. (%1)")
                                                .arg(platform::current().toWindowsPath(local)));
    Saida.Linha(QStringLiteral("Local da instalação: ") + platform::current().toWindowsPath(local));
    return local;
}

TCodigoSaida InstalacaoDesassistida::Instalar(const TServidor& Servidor, const TUsuario& Usuario, const QString& Local,
                                              TSaidaDesassistida& Saida)
{
    TAmbienteParametros parametros;
    parametros.Servidor = Servidor;
    parametros.Usuario = Usuario;
    parametros.Atalhos = TAtalhos::All();
    parametros.Local = Local;
    parametros.Estacao = TEstacao::Atual();

    TCriarAmbiente ambiente(parametros, std::make_shared<TObservadorDesassistido>(Saida));
    ambiente.CriarAmbiente();
    ambiente.Aguardar();
    const TErrosInstalacao erros = ambiente.Erros();
    for (const QString& linha : TConclusao::Linhas(erros, parametros.Atalhos, Usuario))
        Saida.Linha(linha);
    return erros.isEmpty() ? csInstalado : csInstaladoComFalhas;
}
