#include "Service.Ambiente.Copia.h"

#include "Service.Ambiente.Atualizacao.h"
#include "Service.Ambiente.Contexto.h"
#include "Service.Ambiente.Erros.h"
#include "Service.Ambiente.Pacote.h"
#include "Service.Ambiente.Terminal.h"
#include "Service.Server.h"

void TAmbienteCopia::CopiarArquivos(TContextoAmbiente& Contexto)
{
    Contexto.SetStatus(QStringLiteral("Copiando arquivos do sistema..."));
    const TServidor& servidor = Contexto.Servidor();
    try {
        const TConnectionPtr conn = TDatabase::GetConnection(TConnectionParam::Get(
            servidor.IP, Contexto.Parametros().EsquemaAtualizacao, servidor.Usuario, servidor.Senha));
        const int pacote = ServerService::UltimoPacote(*conn);
        const qint64 versao = TPacoteAtualizacao::Versao(*conn, pacote);
        const QList<TArquivoPacote> arquivos = TPacoteAtualizacao::Arquivos(*conn, pacote);
        for (const QString& diretorio : Contexto.Diretorios())
            TAtualizacaoPasta::Instalar(Contexto, *conn, arquivos, versao, diretorio);
    } catch (const EOperationCanceled&) {
        throw;
    } catch (const std::exception& e) {
        // The configuration files describe a terminal whose programs did not arrive: they
        // wait for a retry, like the rest of the copy.
        Contexto.AdicionarErro(TErrosAmbiente::CopiarArquivosSistema(ExceptionMessage(e)));
        return;
    }
    TAmbienteTerminal::CreateConfFiles(Contexto);
}
