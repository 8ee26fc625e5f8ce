// Service control through the service control manager, on a service of the test's own:
// this test program installed as a demand-start service (see ChildModes.h).
#include "Win32Services.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

using namespace win32test;
namespace w = platform::win32;

namespace {

class TestService {
public:
    static constexpr const wchar_t* kName = L"InstaladorServicoTeste";

    TestService()
        : FManager(::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT | SC_MANAGER_CREATE_SERVICE))
    {
        if (!FManager)
            return;
        const std::wstring command = Quoted(ThisProgram()) + L" --service " + kName;
        FService = ::CreateServiceW(FManager, kName, L"Instalador: serviço de teste", SERVICE_ALL_ACCESS,
                                    SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE,
                                    command.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    TestService(const TestService&) = delete;
    TestService& operator=(const TestService&) = delete;
    ~TestService()
    {
        if (FService) {
            SERVICE_STATUS status{};
            ::ControlService(FService, SERVICE_CONTROL_STOP, &status);
            ::DeleteService(FService);
            ::CloseServiceHandle(FService);
        }
        if (FManager)
            ::CloseServiceHandle(FManager);
    }
    bool installed() const { return FService != nullptr; }

private:
    SC_HANDLE FManager = nullptr;
    SC_HANDLE FService = nullptr;
};

}  // namespace

TEST(Win32Services, StoppedServiceIsStartedOnce)
{
    const TestService service;
    ASSERT_TRUE(service.installed()) << "error " << ::GetLastError();

    EXPECT_EQ(w::QueryServiceStatusByName(TestService::kName), w::ServiceStatus::Stopped);
    ASSERT_TRUE(w::StartServiceByName(TestService::kName));
    // The start is not waited for: the service may still be on its way.
    const w::ServiceStatus after = w::QueryServiceStatusByName(TestService::kName);
    EXPECT_TRUE(after == w::ServiceStatus::StartPending || after == w::ServiceStatus::Running)
        << static_cast<int>(after);
    EXPECT_FALSE(w::StartServiceByName(TestService::kName)) << "a started service cannot be started again";
}

TEST(Win32Services, MissingServiceIsNotInstalled)
{
    // The database services: Wine has none of them, and neither has this machine's prefix.
    for (const wchar_t* name : {L"MariaDB", L"MySql", L"MySql4", L"InstaladorServicoAusente"}) {
        EXPECT_EQ(w::QueryServiceStatusByName(name), w::ServiceStatus::NotInstalled) << ToUtf8(name);
        EXPECT_FALSE(w::StartServiceByName(name)) << ToUtf8(name);
    }
}

TEST(Win32Services, EveryStateOfTheManagerIsKnown)
{
    const struct {
        DWORD state;
        w::ServiceStatus status;
    } cases[] = {
        {SERVICE_STOPPED, w::ServiceStatus::Stopped},
        {SERVICE_START_PENDING, w::ServiceStatus::StartPending},
        {SERVICE_STOP_PENDING, w::ServiceStatus::StopPending},
        {SERVICE_RUNNING, w::ServiceStatus::Running},
        {SERVICE_CONTINUE_PENDING, w::ServiceStatus::ContinuePending},
        {SERVICE_PAUSE_PENDING, w::ServiceStatus::PausePending},
        {SERVICE_PAUSED, w::ServiceStatus::Paused},
    };
    for (const auto& c : cases)
        EXPECT_EQ(w::StatusOfState(c.state), c.status) << c.state;
}
