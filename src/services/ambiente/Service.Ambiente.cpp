#include "Service.Ambiente.h"

#include "Service.Ambiente.Atalhos.h"
#include "Service.Ambiente.Copia.h"
#include "Service.Ambiente.Diretorios.h"
#include "Service.Ambiente.Erros.h"
#include "Service.Ambiente.Registro.h"
#include "Threading.Task.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace {

enum TEtapaAmbiente { eaCriarDiretorios, eaCopiarArquivos, eaRegistrarDLLs, eaCriarAtalhos, eaTotal };

}  // namespace

class TCriarAmbiente::TExecucao : public std::enable_shared_from_this<TExecucao> {
public:
    TExecucao(TAmbienteParametros Parametros, std::shared_ptr<IAmbienteObserver> Observer,
              std::shared_ptr<ICancelToken> Token, QThreadPool* Pool)
        : FContexto(std::move(Parametros), std::move(Observer), std::move(Token)),
          FPool(Pool ? Pool : QThreadPool::globalInstance())
    {
    }

    TContextoAmbiente FContexto;

    void CriarAmbiente()
    {
        std::shared_ptr<ITask> primeira;
        {
            std::lock_guard lock(FMutex);
            if (FIniciado)
                return;
            FIniciado = true;
            const std::shared_ptr<TExecucao> self = shared_from_this();
            for (int etapa = 0; etapa < eaTotal; ++etapa)
                FTasks[etapa] = TTask::Create([self, etapa] { self->Executar(static_cast<TEtapaAmbiente>(etapa)); }, FPool);
            primeira = FTasks[eaCriarDiretorios];
        }
        primeira->Start();
    }

    bool Aguardar(int TimeoutMs) const
    {
        std::unique_lock lock(FMutex);
        const auto encerrado = [this] { return FEncerrado; };
        if (TimeoutMs < 0) {
            FFim.wait(lock, encerrado);
            return true;
        }
        return FFim.wait_for(lock, std::chrono::milliseconds(TimeoutMs), encerrado);
    }

    bool Encerrado() const
    {
        std::lock_guard lock(FMutex);
        return FEncerrado;
    }

private:
    static void Corpo(TEtapaAmbiente Etapa, TContextoAmbiente& Contexto)
    {
        switch (Etapa) {
        case eaCriarDiretorios: TAmbienteDiretorios::CriarDiretorios(Contexto); break;
        case eaCopiarArquivos: TAmbienteCopia::CopiarArquivos(Contexto); break;
        case eaRegistrarDLLs: TAmbienteRegistro::RegistrarDLLs(Contexto); break;
        case eaCriarAtalhos:
            TAmbienteAtalhos::CriarAtalhos(Contexto);
            TAmbienteRegistro::FinalizarNoServidor(Contexto);
            break;
        case eaTotal: break;
        }
    }

    void Executar(TEtapaAmbiente Etapa)
    {
        bool cancelado = false;
        try {
            FContexto.CheckCanceled();
            Corpo(Etapa, FContexto);
        } catch (const EOperationCanceled&) {
            cancelado = true;
        } catch (...) {
            RegistrarInesperado(std::current_exception());
        }
        try {
            FContexto.SetStatus(QString());
        } catch (...) {
            // The label is the observer's business; the chain must go on.
        }

        // A folder that could not be created leaves nothing to install into.
        const bool fim = cancelado || Etapa == eaCriarAtalhos
            || (Etapa == eaCriarDiretorios && FContexto.TemErros());
        if (fim)
            Encerrar(Etapa, cancelado);
        else
            Proxima(static_cast<TEtapaAmbiente>(Etapa + 1));
    }

    // What escaped a task's own guards is one failure record; the run still goes on to its end.
    void RegistrarInesperado(const std::exception_ptr& Erro)
    {
        try {
            try {
                std::rethrow_exception(Erro);
            } catch (const std::exception& e) {
                FContexto.AdicionarErro(TErrosAmbiente::Inesperado(ExceptionMessage(e)));
            } catch (...) {
                FContexto.AdicionarErro(TErrosAmbiente::Inesperado(QStringLiteral("Unknown exception")));
            }
        } catch (...) {
            // An observer that cannot take the record must not stop the run.
        }
    }

    void Proxima(TEtapaAmbiente Etapa)
    {
        std::shared_ptr<ITask> tarefa;
        {
            std::lock_guard lock(FMutex);
            tarefa = FTasks[Etapa];
        }
        tarefa->Start();
    }

    void Encerrar(TEtapaAmbiente Atual, bool Cancelado)
    {
        std::array<std::shared_ptr<ITask>, eaTotal> tarefas;
        {
            std::lock_guard lock(FMutex);
            tarefas = std::exchange(FTasks, {});
        }
        // Tasks that never ran hold this run in their closures; cancelling drops them.
        for (int etapa = Atual + 1; etapa < eaTotal; ++etapa)
            tarefas[etapa]->Cancel();
        try {
            if (IAmbienteObserver* observer = FContexto.Observer())
                observer->Encerrar(Cancelado);
        } catch (...) {
            // Nothing is left to tell; waiters must still be released.
        }
        std::lock_guard lock(FMutex);
        FEncerrado = true;
        FFim.notify_all();
    }

    QThreadPool* FPool;
    // The standard lock and condition: QWaitCondition hands its mutex over inside the Qt
    // library, where a thread checker cannot follow it (see Threading.Task.h).
    mutable std::mutex FMutex;
    mutable std::condition_variable FFim;
    bool FIniciado = false;
    bool FEncerrado = false;
    std::array<std::shared_ptr<ITask>, eaTotal> FTasks;
};

TCriarAmbiente::TCriarAmbiente(TAmbienteParametros Parametros, std::shared_ptr<IAmbienteObserver> Observer,
                               std::shared_ptr<ICancelToken> Token, QThreadPool* Pool)
    : FExecucao(std::make_shared<TExecucao>(std::move(Parametros), std::move(Observer), std::move(Token), Pool))
{
}

TCriarAmbiente::~TCriarAmbiente() = default;

void TCriarAmbiente::CriarAmbiente()
{
    FExecucao->CriarAmbiente();
}

void TCriarAmbiente::Cancelar()
{
    FExecucao->FContexto.Token().Cancel();
}

bool TCriarAmbiente::Aguardar(int TimeoutMs) const
{
    return FExecucao->Aguardar(TimeoutMs);
}

bool TCriarAmbiente::Encerrado() const
{
    return FExecucao->Encerrado();
}

TErrosInstalacao TCriarAmbiente::Erros() const
{
    return FExecucao->FContexto.Erros();
}

QStringList TCriarAmbiente::Diretorios() const
{
    return FExecucao->FContexto.Diretorios();
}
