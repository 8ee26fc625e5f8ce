#include "UMensagemPerdaConexaoServidorLib.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex GHookMutex;
TFMensagemPerdaConexaoServidorLib::THook GHook;

}  // namespace

TFMensagemPerdaConexaoServidorLib::THook TFMensagemPerdaConexaoServidorLib::SetHook(THook Hook)
{
    QMutexLocker lock(&GHookMutex);
    std::swap(GHook, Hook);
    return Hook;
}

bool TFMensagemPerdaConexaoServidorLib::RealizarTratativaDeConexao(std::shared_ptr<ILogLib> LogVoq,
                                                                   TConnection& Connection)
{
    THook hook;
    {
        // A copy, so the dialog does not run under the lock.
        QMutexLocker lock(&GHookMutex);
        hook = GHook;
    }
    return hook ? hook(std::move(LogVoq), Connection) : false;
}
