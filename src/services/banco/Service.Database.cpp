#include "Service.Database.h"

#include "Database.Budgets.h"
#include "Database.Client.h"
#include "Database.ResultSet.h"
#include "Database.Wait.h"
#include "Threading.Cancellation.h"

namespace {

constexpr int kPortaPadrao = 3306;
constexpr int kTimeOutPadrao = 15;

}  // namespace

// ---- TConnectionParam ---------------------------------------------------------------------

TConnectionParam::TConnectionParam(const QString& AServidorNomeOuIPParam, const QString& ADatabase,
                                   const QString& AUsuario, const QString& ASenha, int ATimeOut)
    : FDatabase(ADatabase), FUsuario(AUsuario), FSenha(ASenha), FTimeOut(ATimeOut)
{
    SplitServidorEPorta(AServidorNomeOuIPParam, FServidor, FPorta);
}

IConnectionParamPtr TConnectionParam::Get(const QString& ServidorNomeOuIPParam, const QString& Database,
                                          const QString& Usuario, const QString& Senha)
{
    return Get(ServidorNomeOuIPParam, Database, Usuario, Senha, kTimeOutPadrao);
}

IConnectionParamPtr TConnectionParam::Get(const QString& ServidorNomeOuIPParam, const QString& Database,
                                          const QString& Usuario, const QString& Senha, int TimeOut)
{
    return std::make_shared<const TConnectionParam>(ServidorNomeOuIPParam, Database, Usuario, Senha, TimeOut);
}

// The walk skips everything before the first colon, collects the digits after it up to the
// first other character, and removes the colon with those digits from the host wherever they
// stand. Odd texts give odd but predictable results ("host:33a" is host "hosta", port 33),
// which is what the terminals' own programs do with the same settings.
void TConnectionParam::SplitServidorEPorta(const QString& Text, QString& Servidor, int& Porta)
{
    QString porta;
    bool doisPontos = false;
    for (const QChar c : Text) {
        if (c == QLatin1Char(':')) {
            doisPontos = true;
            continue;
        }
        if (!doisPontos)
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        porta += c;
    }
    Servidor = Text;
    Servidor.remove(QLatin1Char(':') + porta, Qt::CaseSensitive);
    bool ok = false;
    Porta = porta.toInt(&ok, 10);
    if (!ok)
        Porta = kPortaPadrao;
}

// ---- TConnection --------------------------------------------------------------------------

TConnection::TConnection() = default;

TConnection::~TConnection()
{
    Disconnect();
}

void TConnection::Connect()
{
    if (FHandle)
        return;
    TDatabaseClient::EnsureThread();
    MYSQL* handle = mysql_init(nullptr);
    if (!handle)
        throw EDatabaseError(CR_OUT_OF_MEMORY, QStringLiteral("Client run out of memory"));
    TDatabaseClient::RestrictAuthentication(handle);

    TDatabaseClient::ApplyOptions(handle, ConnectTimeout, Server, Port);
    // Every wait runs through Await, which bounds the whole call and hears a cancel.
    if (mysql_options(handle, MYSQL_OPT_NONBLOCK, nullptr) != 0) {
        mysql_close(handle);
        throw EDatabaseError(CR_OUT_OF_MEMORY, QStringLiteral("Client run out of memory"));
    }

    const QByteArray host = Server.toUtf8();
    const QByteArray user = Username.toUtf8();
    const QByteArray password = Password.toUtf8();
    const QByteArray database = Database.toUtf8();
    MYSQL* connected = nullptr;
    try {
        const int status = mysql_real_connect_start(&connected, handle, host.constData(), user.constData(),
                                                    password.constData(), Database.isEmpty() ? nullptr : database.constData(),
                                                    static_cast<unsigned int>(Port), nullptr, 0);
        Await(handle, status, [&](int events) { return mysql_real_connect_cont(&connected, handle, events); });
        if (!connected)
            TDatabaseClient::RaiseError(handle);
    } catch (...) {
        mysql_close(handle);
        throw;
    }
    TDatabaseClient::KeepAlive(handle, Server, Port);
    FHandle = handle;
}

void TConnection::SetCancel(std::shared_ptr<ICancelToken> Cancel)
{
    FCancel = std::move(Cancel);
}

void TConnection::Await(MYSQL* Handle, int Status, const std::function<int(int Events)>& Continue) const
{
    const TDeadline deadline = FDeadline.Earlier(TDeadline::In(budgets::CallBudget(TDatabaseClient::IoTimeout(Server, Port))));
    switch (DriveServerCall(Handle, Status, deadline, FCancel.get(), Continue)) {
    case TWaitEnd::Completed:
        return;
    case TWaitEnd::Canceled:
        throw EOperationCanceled();
    case TWaitEnd::DeadlinePassed:
        throw EDatabaseError(CR_SERVER_LOST, QStringLiteral("O servidor não concluiu a resposta dentro do prazo da operação."));
    }
}

void TConnection::Disconnect()
{
    if (FStreaming)
        FStreaming->DetachConnection();
    if (FHandle) {
        mysql_close(FHandle);
        FHandle = nullptr;
    }
}

bool TConnection::Connected() const
{
    return FHandle != nullptr;
}

MYSQL* TConnection::Handle() const
{
    return FHandle;
}

void TConnection::ReleaseStream()
{
    if (FStreaming)
        FStreaming->FetchRemaining();
}
