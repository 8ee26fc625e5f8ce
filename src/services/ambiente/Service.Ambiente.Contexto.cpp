#include "Service.Ambiente.Contexto.h"

#include "Helper.MacAddress.h"
#include "Service.Ambiente.NomesWindows.h"
#include "Service.Network.h"

#include <utility>

TEstacao TEstacao::Atual()
{
    return {NetworkService::GetIPAddress(), NetworkService::GetComputerName(), TMacAddressHelper::GetFirstMacAdress()};
}

TContextoAmbiente::TContextoAmbiente(TAmbienteParametros Parametros, std::shared_ptr<IAmbienteObserver> Observer,
                                     std::shared_ptr<ICancelToken> Token)
    : FParametros(std::move(Parametros)),
      FObserver(std::move(Observer)),
      FToken(Token ? std::move(Token) : TCancelToken::Create())
{
}

void TContextoAmbiente::SetStatus(const QString& Texto)
{
    if (FObserver)
        FObserver->SetStatus(Texto);
}

void TContextoAmbiente::Progresso(const TProgressoPacote& Estado)
{
    if (FObserver)
        FObserver->Progresso(Estado);
}

void TContextoAmbiente::AdicionarErro(const TerroInstalacao& Erro)
{
    {
        QMutexLocker lock(&FMutex);
        FErros.append(Erro);
    }
    if (FObserver)
        FObserver->AdicionarErro(Erro);
}

bool TContextoAmbiente::TemErros() const
{
    QMutexLocker lock(&FMutex);
    return !FErros.isEmpty();
}

TErrosInstalacao TContextoAmbiente::Erros() const
{
    QMutexLocker lock(&FMutex);
    return FErros;
}

QStringList TContextoAmbiente::Diretorios() const
{
    QMutexLocker lock(&FMutex);
    return FDiretorios;
}

void TContextoAmbiente::AdicionarDiretorio(const QString& Diretorio)
{
    QMutexLocker lock(&FMutex);
    FDiretorios.append(Diretorio);
}

void TContextoAmbiente::AdicionarVerificados(const QString& Diretorio, const QHash<QString, QString>& Md5s)
{
    QMutexLocker lock(&FMutex);
    FVerificados.insert(Diretorio, Md5s);
}

std::optional<QString> TContextoAmbiente::Md5Verificado(const QString& Diretorio, const QString& Nome) const
{
    QMutexLocker lock(&FMutex);
    const QHash<QString, QString> md5s = FVerificados.value(Diretorio);
    const auto md5 = md5s.constFind(TNomesWindows::Chave(Nome));
    return md5 == md5s.constEnd() ? std::nullopt : std::optional<QString>(*md5);
}
