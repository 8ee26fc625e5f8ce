#include "Desassistido.Verificacao.h"

#include "Desassistido.Instalacao.h"
#include "Desassistido.Saida.h"
#include "Exceptions.h"
#include "Helper.LocalInstalacao.h"
#include "Helper.VersaoPacote.h"
#include "Platform.h"
#include "Service.Ambiente.Atalhos.h"
#include "Service.Ambiente.Confirmacao.h"
#include "Service.Ambiente.Contexto.h"
#include "Service.Ambiente.Pacote.h"
#include "Service.Ambiente.Versao.h"
#include "Service.Server.h"
#include "UIniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Where the installation from this server writes "version.upd".
QString ArquivoVersao(const TServidor& Servidor, const TOpcoesDesassistido& Opcoes)
{
    return TLocalInstalacao::PastaInstalacao(InstalacaoDesassistida::Raiz(Opcoes)) +
           TAmbienteAtalhos::Subpasta(Servidor.Tipo) + QDir::separator() + TVersaoTerminal::KArquivoVersao;
}

// The version the installation would write: that of the newest released package, read as the
// installation reads it.
QString VersaoDoServidor(const TServidor& Servidor)
{
    try {
        const TConnectionPtr conn = TDatabase::GetConnection(
            TConnectionParam::Get(Servidor.IP, TAmbienteParametros().EsquemaAtualizacao, Servidor.Usuario, Servidor.Senha));
        const qint64 versao = TPacoteAtualizacao::Versao(*conn, ServerService::UltimoPacote(*conn));
        if (versao < 0)
            throw EInstalador(QStringLiteral("versão %1 inválida.").arg(versao));
        return QString::number(versao);
    } catch (const std::exception& erro) {
        throw EFimDesassistido(csSemServidor,
                               QStringLiteral("Não foi possível ler o pacote liberado do servidor: ") + ExceptionMessage(erro));
    }
}

}  // namespace

TCodigoSaida VerificacaoDesassistida::Verificar(const TServidor& Servidor, const TOpcoesDesassistido& Opcoes,
                                                TSaidaDesassistida& Saida)
{
    const QString arquivo = ArquivoVersao(Servidor, Opcoes);
    const QString nativo = platform::current().toWindowsPath(arquivo);
    const QString servidor = VersaoDoServidor(Servidor);

    // A switch left half-done, or an install that missed files: the version it names is not
    // what the folder holds.
    const QString pasta = QFileInfo(arquivo).absolutePath() + QLatin1Char('/');
    std::optional<QString> incompleta = TVersaoTerminal::Incompleta(pasta);
    if (TConfirmacaoPacote::Pendente(pasta))
        incompleta = QStringLiteral("a troca de versão foi interrompida e será concluída pela próxima execução do instalador.");
    if (incompleta) {
        Saida.Linha(QStringLiteral("Versão do terminal: instalação incompleta (%1)").arg(*incompleta));
        Saida.Linha(QStringLiteral("Versão do servidor: ") + servidor);
        Saida.Linha(QStringLiteral("O terminal tem uma instalação incompleta: instalação pendente."));
        return csInstalacaoPendente;
    }
    if (!QFileInfo(arquivo).isFile()) {
        Saida.Linha(QStringLiteral("Versão do terminal: nenhuma (%1 não existe)").arg(nativo));
        Saida.Linha(QStringLiteral("Versão do servidor: ") + servidor);
        Saida.Linha(QStringLiteral("O terminal não está instalado: instalação pendente."));
        return csInstalacaoPendente;
    }
    const QString terminal =
        TIniFile(arquivo).ReadString(QStringLiteral("Pacote"), QStringLiteral("Versao"), QString()).trimmed();
    const std::optional<int> ordem = TVersaoPacote::Comparar(terminal, servidor);
    if (!ordem) {
        Saida.Linha(QStringLiteral("Versão do terminal: ilegível (\"%1\" em %2)").arg(terminal, nativo));
        Saida.Linha(QStringLiteral("Versão do servidor: ") + servidor);
        Saida.Linha(QStringLiteral("A versão do terminal não pode ser lida: instalação pendente."));
        return csInstalacaoPendente;
    }
    Saida.Linha(QStringLiteral("Versão do terminal: %1 (%2)").arg(terminal, nativo));
    Saida.Linha(QStringLiteral("Versão do servidor: ") + servidor);
    if (*ordem < 0) {
        Saida.Linha(QStringLiteral("O terminal é mais antigo que o servidor: instalação pendente."));
        return csInstalacaoPendente;
    }
    Saida.Linha(*ordem == 0 ? QStringLiteral("O terminal está atualizado.")
                            : QStringLiteral("O terminal é mais novo que o servidor: nada a instalar."));
    return csInstalado;
}
