#include "Win32Services.h"

#include "Win32Network.h"

#include <winsock2.h>
#include <ws2tcpip.h>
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

ServiceHandle OpenManager(const std::wstring& host)
{
    const std::wstring machine = ServiceManagerMachine(host);
    return ServiceHandle(::OpenSCManagerW(machine.empty() ? nullptr : machine.c_str(), nullptr, SC_MANAGER_CONNECT));
}

bool SameText(const std::wstring& a, const std::wstring& b)
{
    return !b.empty()
           && ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE)
                  == CSTR_EQUAL;
}

// 127.x.y.z and ::1: Windows answers every one of them itself.
bool IsLoopback(const std::wstring& text)
{
    IN_ADDR v4{};
    if (::InetPtonW(AF_INET, text.c_str(), &v4) == 1)
        return v4.S_un.S_un_b.s_b1 == 127;
    IN6_ADDR v6{};
    return ::InetPtonW(AF_INET6, text.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

}  // namespace

std::wstring ServiceManagerMachine(const std::wstring& host)
{
    const std::size_t first = host.find_first_not_of(L" \t");
    const std::wstring text = first == std::wstring::npos ? std::wstring() : host.substr(first, host.find_last_not_of(L" \t") - first + 1);
    if (text.empty() || text == L"." || SameText(text, L"localhost") || IsLoopback(text) || SameText(text, ComputerName())
        || SameText(text, HostName()))
        return {};
    return text;
}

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

ServiceStatus QueryServiceStatusByName(const std::wstring& host, const std::wstring& serviceName)
{
    const ServiceHandle manager = OpenManager(host);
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

bool StartServiceByName(const std::wstring& host, const std::wstring& serviceName)
{
    const ServiceHandle manager = OpenManager(host);
    if (!manager)
        return false;
    const ServiceHandle service(
        ::OpenServiceW(manager.get(), serviceName.c_str(), SERVICE_START | SERVICE_QUERY_STATUS));
    if (!service)
        return false;
    return ::StartServiceW(service.get(), 0, nullptr) != FALSE;
}

}  // namespace platform::win32
