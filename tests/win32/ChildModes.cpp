#include "ChildModes.h"

#include "Win32Process.h"
#include "Win32TestSupport.h"
#include "Win32Version.h"

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace win32test {
namespace {

std::vector<std::wstring> Arguments()
{
    int count = 0;
    wchar_t** values = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::wstring> arguments(values, values + count);
    ::LocalFree(values);
    return arguments;
}

int Report(const std::wstring& file, const std::wstring& event)
{
    const std::string report = "commandLine=" + ToUtf8(platform::win32::CommandLine()) + "\n"
                               + "debugged=" + (platform::win32::BeingDebugged() ? "1" : "0") + "\n";
    if (!WriteFileBytes(file, report))
        return 2;
    const HANDLE handle = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, event.c_str());
    if (!handle)
        return 3;
    ::SetEvent(handle);
    ::CloseHandle(handle);
    return 0;
}

std::string Numbers(const std::optional<platform::win32::VersionNumbers>& version)
{
    if (!version)
        return "none";
    return std::to_string(version->platformId) + " " + std::to_string(version->major) + " "
           + std::to_string(version->minor);
}

int Version(const std::wstring& file)
{
    const std::string report = "ntdll=" + Numbers(platform::win32::QueryVersionFromNtdll()) + "\n"
                               + "getVersionEx=" + Numbers(platform::win32::QueryVersionFromGetVersionEx()) + "\n"
                               + "chosen=" + Numbers(platform::win32::QueryVersion()) + "\n";
    return WriteFileBytes(file, report) ? 0 : 2;
}

// Holds FILE open with no sharing, then waits for ever: only the end of the process lets
// anyone else open the file, which shows the parent that the process was really ended.
int Hang(const std::wstring& file)
{
    const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return 2;
    ::Sleep(INFINITE);
    return 0;
}

// The smallest service there is: running until the manager says stop.
SERVICE_STATUS_HANDLE gStatusHandle = nullptr;
HANDLE gStopEvent = nullptr;

void SetState(DWORD state)
{
    SERVICE_STATUS status{};
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = state;
    status.dwControlsAccepted = state == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP : 0;
    ::SetServiceStatus(gStatusHandle, &status);
}

DWORD WINAPI ServiceControl(DWORD control, DWORD, void*, void*)
{
    if (control == SERVICE_CONTROL_STOP) {
        SetState(SERVICE_STOP_PENDING);
        ::SetEvent(gStopEvent);
    }
    return NO_ERROR;
}

void WINAPI ServiceMain(DWORD argc, wchar_t** argv)
{
    gStatusHandle = ::RegisterServiceCtrlHandlerExW(argc > 0 ? argv[0] : L"", ServiceControl, nullptr);
    if (!gStatusHandle)
        return;
    gStopEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetState(SERVICE_RUNNING);
    ::WaitForSingleObject(gStopEvent, INFINITE);
    SetState(SERVICE_STOPPED);
}

int Service(std::wstring name)
{
    SERVICE_TABLE_ENTRYW table[] = {{name.data(), ServiceMain}, {nullptr, nullptr}};
    return ::StartServiceCtrlDispatcherW(table) ? 0 : 4;
}

}  // namespace

int RunChildMode()
{
    const std::vector<std::wstring> arguments = Arguments();
    if (arguments.size() >= 4 && arguments[1] == L"--report")
        return Report(arguments[2], arguments[3]);
    if (arguments.size() >= 3 && arguments[1] == L"--version")
        return Version(arguments[2]);
    if (arguments.size() >= 3 && arguments[1] == L"--service")
        return Service(arguments[2]);
    if (arguments.size() >= 3 && arguments[1] == L"--exit")
        return std::stoi(arguments[2]);
    if (arguments.size() >= 3 && arguments[1] == L"--hang")
        return Hang(arguments[2]);
    return -1;
}

}  // namespace win32test
