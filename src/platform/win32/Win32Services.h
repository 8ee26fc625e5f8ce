#pragma once
// Services of this machine or of another, through that machine's service control manager.

#include <string>

namespace platform::win32 {

// In the order of the platform interface's ServiceState.
enum class ServiceStatus {
    NotInstalled,
    Stopped,
    StartPending,
    StopPending,
    Running,
    ContinuePending,
    PausePending,
    Paused,
};

// host names the computer whose service control manager is asked, a name or an address as a
// connection names its server; ServiceManagerMachine tells which manager that is.
//
// NotInstalled when the manager or the service cannot be opened for a status query (the
// machine cannot be reached, the service is missing, or this account may not see it);
// Stopped when the query itself fails.
ServiceStatus QueryServiceStatusByName(const std::wstring& host, const std::wstring& serviceName);
// StartService without arguments; true when the manager accepted the start. Does not wait
// for the service to be running.
bool StartServiceByName(const std::wstring& host, const std::wstring& serviceName);

// The machine name OpenSCManager gets for host: empty (this computer) for a blank host, ".",
// "localhost", a loopback address, or this computer's NetBIOS or host name; the host itself,
// without surrounding blanks, for any other. This computer's manager is opened directly
// rather than through the network under its own name, where the logon would lose the rights
// of an elevated process.
std::wstring ServiceManagerMachine(const std::wstring& host);

// The ServiceStatus of a SERVICE_STATUS dwCurrentState value (1 to 7).
ServiceStatus StatusOfState(unsigned long currentState);

}  // namespace platform::win32
