// Service control through the service control manager, on a service of the test's own:
// this test program installed as a demand-start service (see ChildModes.h).
#include "Win32Network.h"
#include "Win32Services.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

using namespace win32test;
namespace w = platform::win32;

namespace {

const std::wstring kThisMachine;  // an empty name: this computer's manager

class TestService {
public:
    static constexpr const wchar_t* kName = L"InstaladorServicoTeste";

    // A test that never starts it may take a name of its own: a started service is only
    // deleted once its process has ended, and a new one of the same name is refused till then.
    explicit TestService(const wchar_t* name = kName)
        : FManager(::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT | SC_MANAGER_CREATE_SERVICE))
    {
        if (!FManager)
            return;
        const std::wstring command = Quoted(ThisProgram()) + L" --service " + name;
        // Display names are unique too: one shared by every test service made a new one fail
        // (1078) while a started one of another name still waited for its process to end.
        const std::wstring display = std::wstring(L"Instalador: serviço de teste ") + name;
        FService = ::CreateServiceW(FManager, name, display.c_str(), SERVICE_ALL_ACCESS,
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

    EXPECT_EQ(w::QueryServiceStatusByName(kThisMachine, TestService::kName), w::ServiceStatus::Stopped);
    ASSERT_TRUE(w::StartServiceByName(kThisMachine, TestService::kName));
    // The start is not waited for: the service may still be on its way.
    const w::ServiceStatus after = w::QueryServiceStatusByName(kThisMachine, TestService::kName);
    EXPECT_TRUE(after == w::ServiceStatus::StartPending || after == w::ServiceStatus::Running)
        << static_cast<int>(after);
    EXPECT_FALSE(w::StartServiceByName(kThisMachine, TestService::kName)) << "a started service cannot be started again";
}

// Which machine's manager a host gets: this computer's for its own names, the named machine's
// for any other, never this one's in its place. (Wine's service control answers for itself
// whatever machine it is given, so the other machine's manager itself cannot be shown here.)
TEST(Win32Services, EachHostGetsItsOwnMachinesManager)
{
    const std::wstring computer = w::ComputerName();
    const std::wstring host = w::HostName();
    ASSERT_FALSE(computer.empty());
    ASSERT_FALSE(host.empty());
    const struct {
        std::wstring host;
        std::wstring machine;
    } cases[] = {
        {L"", L""}, {L"  ", L""}, {L".", L""}, {L"localhost", L""}, {L"LocalHost", L""},
        {L"127.0.0.1", L""}, {L"127.78.3.2", L""}, {L"::1", L""},
        {computer, L""}, {Upper(computer), L""}, {host, L""}, {L" " + host + L" ", L""},
        {L"servidor", L"servidor"}, {L" servidor\t", L"servidor"}, {L"192.168.0.10", L"192.168.0.10"},
        {L"128.0.0.1", L"128.0.0.1"}, {computer + L"2", computer + L"2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToUtf8(w::ServiceManagerMachine(c.host)), ToUtf8(c.machine)) << "host '" << ToUtf8(c.host) << "'";

    // This computer's names reach its own manager.
    const wchar_t* name = L"InstaladorServicoTesteNomes";
    const TestService service(name);
    ASSERT_TRUE(service.installed()) << "error " << ::GetLastError();
    for (const std::wstring& own : {std::wstring(), computer, std::wstring(L"localhost")})
        EXPECT_EQ(w::QueryServiceStatusByName(own, name), w::ServiceStatus::Stopped) << ToUtf8(own);
}

TEST(Win32Services, MissingServiceIsNotInstalled)
{
    // The database services: Wine has none of them, and neither has this machine's prefix.
    for (const wchar_t* name : {L"MariaDB", L"MySql", L"MySql4", L"InstaladorServicoAusente"}) {
        EXPECT_EQ(w::QueryServiceStatusByName(kThisMachine, name), w::ServiceStatus::NotInstalled) << ToUtf8(name);
        EXPECT_FALSE(w::StartServiceByName(kThisMachine, name)) << ToUtf8(name);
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
