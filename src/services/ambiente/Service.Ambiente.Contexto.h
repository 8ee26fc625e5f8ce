#pragma once
// What building a terminal is given, whom it tells, and what it has found so far. The four
// tasks of the environment step run one after another and share one context; the wizard's
// view and the unattended mode each hand in their own observer.

#include "Service.Ambiente.Progresso.h"
#include "Threading.Cancellation.h"
#include "Types.Instalador.h"
#include "Types.Servidores.h"
#include "Types.Usuario.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The workstation as the server will know it.
struct TEstacao {
    QString EnderecoIP;
    QString NomeComputador;
    QString MacAddress;  // twelve upper-case hexadecimal digits

    // This workstation: its address and name from the network service, its first card's
    // address from the card-address helper.
    static TEstacao Atual();
};

struct TAmbienteParametros {
    TServidor Servidor;
    TUsuario Usuario;
    TAtalhos Atalhos;
    QString Local;  // the install folder, e.g. C:\SistemaVOQ\ (with a trailing delimiter)
    // The server's schema of released packages.
    QString EsquemaAtualizacao = QStringLiteral("atualizador");
    TEstacao Estacao;
};

// Called on the worker that runs the task, never two at a time. A view hands each call to its
// user-interface thread and waits for it.
class IAmbienteObserver {
public:
    virtual ~IAmbienteObserver() = default;
    // The status line; an empty text clears it.
    virtual void SetStatus(const QString& Texto) = 0;
    virtual void AdicionarErro(const TerroInstalacao& Erro) = 0;
    // The package's download moved on: after each part, and once when it is over. Called
    // often; an observer that shows it keeps up with the latest and need not wait for it.
    virtual void Progresso(const TProgressoPacote& Estado) { (void)Estado; }
    // The last call of a run: the work is over (Cancelado when it was stopped on request).
    virtual void Encerrar(bool Cancelado) = 0;
};

class TContextoAmbiente {
public:
    // A null observer is allowed (nothing is told); a null token is replaced by one of its own.
    TContextoAmbiente(TAmbienteParametros Parametros, std::shared_ptr<IAmbienteObserver> Observer,
                      std::shared_ptr<ICancelToken> Token);

    const TAmbienteParametros& Parametros() const { return FParametros; }
    const TServidor& Servidor() const { return FParametros.Servidor; }

    void SetStatus(const QString& Texto);
    void Progresso(const TProgressoPacote& Estado);
    // Keeps the record for this run and hands a copy to the observer.
    void AdicionarErro(const TerroInstalacao& Erro);
    bool TemErros() const;
    TErrosInstalacao Erros() const;

    // The install subfolders created, each with a trailing delimiter (in practice one).
    QStringList Diretorios() const;
    void AdicionarDiretorio(const QString& Diretorio);

    // The MD5s the package gave the files now in place in Diretorio, by TNomesWindows::Chave: what
    // a file registered or copied into a system folder later must still hash to.
    void AdicionarVerificados(const QString& Diretorio, const QHash<QString, QString>& Md5s);
    std::optional<QString> Md5Verificado(const QString& Diretorio, const QString& Nome) const;

    ICancelToken& Token() const { return *FToken; }
    // Raises EOperationCanceled once the run was asked to stop.
    void CheckCanceled() const { FToken->CheckCanceled(); }

    IAmbienteObserver* Observer() const { return FObserver.get(); }

private:
    const TAmbienteParametros FParametros;
    const std::shared_ptr<IAmbienteObserver> FObserver;
    const std::shared_ptr<ICancelToken> FToken;
    mutable QMutex FMutex;
    TErrosInstalacao FErros;
    QStringList FDiretorios;
    QHash<QString, QHash<QString, QString>> FVerificados;
};
