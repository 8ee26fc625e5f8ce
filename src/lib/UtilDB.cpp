#include "UtilDB.h"

#include "Platform.h"
#include "UStrUtils.h"

#include <QThread>

#include <atomic>

namespace {

std::atomic<std::chrono::milliseconds::rep> GServiceStartWait{5000};

}  // namespace

bool TUtilDB::EnsureDBServiceRunning(TBancoConfigurado ABancoConfigurado, const QStringList& AHosts)
{
    if (ABancoConfigurado == TBancoConfigurado::bcMariaDB)
        return TentarServico(QStringLiteral("MariaDB"), AHosts);
    return TentarServico(QStringLiteral("MySql"), AHosts) || TentarServico(QStringLiteral("MySql4"), AHosts);
}

bool TUtilDB::TentarServico(const QString& ServiceName, const QStringList& AHosts)
{
    bool resultado = false;
    // Every host is visited, even after a success, so each one gets its chance to start.
    for (const QString& host : AHosts) {
        if (StrUtils::Trim(host).isEmpty())
            continue;
        try {
            if (!IsServiceRunning(host, ServiceName))
                StartServiceUtil(host, ServiceName);
            resultado = true;
        } catch (...) {
            // An unreachable host or a missing service only makes that host a failure.
        }
    }
    return resultado;
}

bool TUtilDB::IsServiceRunning(const QString& Host, const QString& ServiceName)
{
    const platform::ServiceState state = platform::current().queryService(Host, ServiceName);
    if (state == platform::ServiceState::NotInstalled)
        throw EOSError(QStringLiteral("O serviço especificado não existe como serviço instalado (%1).").arg(ServiceName));
    return state == platform::ServiceState::Running;
}

void TUtilDB::StartServiceUtil(const QString& Host, const QString& ServiceName)
{
    if (!platform::current().startService(Host, ServiceName))
        throw EOSError(QStringLiteral("Não foi possível iniciar o serviço %1.").arg(ServiceName));
    // The service takes a moment to accept connections; the caller connects right after.
    QThread::msleep(static_cast<unsigned long>(ServiceStartWait().count()));
}

std::chrono::milliseconds TUtilDB::ServiceStartWait()
{
    return std::chrono::milliseconds(GServiceStartWait.load());
}

void TUtilDB::SetServiceStartWait(std::chrono::milliseconds Wait)
{
    GServiceStartWait.store(Wait.count());
}
