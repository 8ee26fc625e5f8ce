#pragma once
// Services of this machine, through its service control manager.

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

// NotInstalled when the manager or the service cannot be opened for a status query (the
// service is missing, or this account may not see it); Stopped when the query itself fails.
ServiceStatus QueryServiceStatusByName(const std::wstring& serviceName);
// StartService without arguments; true when the manager accepted the start. Does not wait
// for the service to be running.
bool StartServiceByName(const std::wstring& serviceName);

// The ServiceStatus of a SERVICE_STATUS dwCurrentState value (1 to 7).
ServiceStatus StatusOfState(unsigned long currentState);

}  // namespace platform::win32
