#include "Service.Ambiente.Diretorios.h"

#include "Service.Ambiente.Arquivos.h"
#include "Service.Ambiente.Atalhos.h"
#include "Service.Ambiente.Contexto.h"
#include "Service.Ambiente.Erros.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

// Raises the system's own error, in the words the failure record quotes.
void CriarPasta(const QString& Pasta)
{
    std::error_code erro;
    std::filesystem::create_directory(std::filesystem::path(Pasta.toStdU16String()), erro);
    if (!erro && QFileInfo(Pasta).isDir())
        return;
    throw EInstalador(QStringLiteral("System Error.  Code: %1.\r\n%2")
                          .arg(erro.value())
                          .arg(QString::fromLocal8Bit(erro.message().c_str())));
}

}  // namespace

void TAmbienteDiretorios::CriarDiretorios(TContextoAmbiente& Contexto)
{
    Contexto.SetStatus(QStringLiteral("Criando diretórios..."));
    const QString local = Contexto.Parametros().Local;
    if (local.isEmpty() || !QFileInfo(local).isDir())
        return;
    try {
        const QString pasta = TArquivosAmbiente::ComDelimitador(local) + TAmbienteAtalhos::Subpasta(Contexto.Servidor().Tipo);
        // A folder of the way may have been made by any user before the installation.
        const platform::PathHold guarda = TArquivosAmbiente::Guardar(pasta);
        if (!QFileInfo(pasta).isDir())
            CriarPasta(pasta);
        Contexto.AdicionarDiretorio(pasta + QDir::separator());
    } catch (const std::exception& e) {
        Contexto.AdicionarErro(TErrosAmbiente::DiretorioInstalacao(ExceptionMessage(e)));
    }
}
