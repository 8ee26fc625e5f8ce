#pragma once
// Database-service utilities of the data-access library: making sure that the database
// server's service is running before a failed connection is tried again.
//
// The service calls go through the platform layer and act on the host they are given: the
// service manager of that machine, this workstation's own only for a host that names it. A
// server that does not answer never gets the workstation's own database service started in
// its place.
//
// Result sets of the query service carry no read-only marks on their fields, so there is
// nothing like SetFieldsReadOnlyFalse to do here: every field of a result set can already be
// read and changed by its owner.

#include "Exceptions.h"

#include <QString>
#include <QStringList>

#include <chrono>

// An operating-system error: the service manager or the service could not be reached.
class EOSError : public EInstalador {
public:
    using EInstalador::EInstalador;
    QString ClassName() const override { return QStringLiteral("EOSError"); }
};

enum class TBancoConfigurado { bcMySql4, bcMySql8, bcMariaDB };

class TUtilDB {
public:
    // True when the service could be checked, and started if needed, on at least one host.
    // Never raises.
    static bool EnsureDBServiceRunning(TBancoConfigurado ABancoConfigurado, const QStringList& AHosts);

    // True when the service is running; raises EOSError when it cannot be queried (not
    // installed, no rights).
    static bool IsServiceRunning(const QString& Host, const QString& ServiceName);
    // Asks for the start, raising EOSError when it is refused, then gives the service time
    // to come up (ServiceStartWait) before returning.
    static void StartServiceUtil(const QString& Host, const QString& ServiceName);

    // The pause after a start request: 5 seconds, unless a test sets it.
    static std::chrono::milliseconds ServiceStartWait();
    static void SetServiceStartWait(std::chrono::milliseconds Wait);

private:
    static bool TentarServico(const QString& ServiceName, const QStringList& AHosts);
};
