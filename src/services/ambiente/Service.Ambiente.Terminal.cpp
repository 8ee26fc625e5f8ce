#include "Service.Ambiente.Terminal.h"

#include "Service.Ambiente.Contexto.h"
#include "Service.Ambiente.Erros.h"
#include "Service.ConfFiles.h"

void TAmbienteTerminal::CreateConfFiles(TContextoAmbiente& Contexto)
{
    const TAmbienteParametros& parametros = Contexto.Parametros();
    TConfFiles conf(parametros.Estacao.NomeComputador, parametros.Estacao.MacAddress);
    conf.SetServidor(parametros.Servidor);
    conf.SetAtalhos(parametros.Atalhos);
    try {
        for (const QString& diretorio : Contexto.Diretorios()) {
            conf.SetDir(diretorio);
            conf.CreateConfFiles();
        }
    } catch (const EFCreateError& e) {
        Contexto.AdicionarErro(TErrosAmbiente::ArquivoConfiguracao(e.NomeArquivo(), e.Message()));
        // The row would carry the hash of a file that is not there, and replace the row of a
        // terminal whose old files still work.
        Contexto.AdicionarErro(TErrosAmbiente::TerminalNaoRegistrado());
        return;
    }
    Contexto.CheckCanceled();
    try {
        conf.InserirTerminal();
    } catch (const std::exception& e) {
        Contexto.AdicionarErro(TErrosAmbiente::RegistrarTerminal(ExceptionMessage(e)));
    }
}
