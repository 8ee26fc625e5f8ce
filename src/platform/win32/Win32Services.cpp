#include "Win32Services.h"

#include <windows.h>

namespace platform::win32 {
namespace {

// A service-manager handle (CloseServiceHandle).
class ServiceHandle {
public:
    explicit ServiceHandle(SC_HANDLE handle) : FHandle(handle) {}
    ServiceHandle(const ServiceHandle&) = delete;
    ServiceHandle& operator=(const ServiceHandle&) = delete;
    ~ServiceHandle()
    {
        if (FHandle)
            ::CloseServiceHandle(FHandle);
    }
    SC_HANDLE get() const { return FHandle; }
    explicit operator bool() const { return FHandle != nullptr; }

private:
    SC_HANDLE FHandle;
};

}  // namespace

ServiceStatus StatusOfState(unsigned long currentState)
{
    switch (currentState) {
    case SERVICE_STOPPED: return ServiceStatus::Stopped;
    case SERVICE_START_PENDING: return ServiceStatus::StartPending;
    case SERVICE_STOP_PENDING: return ServiceStatus::StopPending;
    case SERVICE_RUNNING: return ServiceStatus::Running;
    case SERVICE_CONTINUE_PENDING: return ServiceStatus::ContinuePending;
    case SERVICE_PAUSE_PENDING: return ServiceStatus::PausePending;
    case SERVICE_PAUSED: return ServiceStatus::Paused;
    default: return ServiceStatus::Stopped;
    }
}

ServiceStatus QueryServiceStatusByName(const std::wstring& serviceName)
{
    const ServiceHandle manager(::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager)
        return ServiceStatus::NotInstalled;
    const ServiceHandle service(::OpenServiceW(manager.get(), serviceName.c_str(), SERVICE_QUERY_STATUS));
    if (!service)
        return ServiceStatus::NotInstalled;
    SERVICE_STATUS status{};
    if (!::QueryServiceStatus(service.get(), &status))
        return ServiceStatus::Stopped;
    return StatusOfState(status.dwCurrentState);
}

bool StartServiceByName(const std::wstring& serviceName)
{
    const ServiceHandle manager(::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager)
        return false;
    const ServiceHandle service(
        ::OpenServiceW(manager.get(), serviceName.c_str(), SERVICE_START | SERVICE_QUERY_STATUS));
    if (!service)
        return false;
    return ::StartServiceW(service.get(), 0, nullptr) != FALSE;
}

}  // namespace platform::win32
