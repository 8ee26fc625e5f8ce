#include "Win32Process.h"

#include <windows.h>

#include <shlwapi.h>

#include <vector>

namespace platform::win32 {

std::wstring CommandLine()
{
    const wchar_t* line = ::GetCommandLineW();
    return line ? std::wstring(line) : std::wstring();
}

std::wstring ModuleFilePath()
{
    // Long-path aware programs may live in folders deeper than MAX_PATH.
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

bool BeingDebugged()
{
    return ::IsDebuggerPresent() != FALSE;
}

bool RestrictDllSearch()
{
    // Windows 7 has the call only with update KB2533623; without it, the current folder is at
    // least taken out of the search.
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    const auto setDefault = kernel ? reinterpret_cast<SetDefaultDllDirectoriesFn>(
                                         reinterpret_cast<void*>(::GetProcAddress(kernel, "SetDefaultDllDirectories")))
                                   : nullptr;
    const BOOL cleared = ::SetDllDirectoryW(L"");
    if (!setDefault)
        return cleared != FALSE;
    return setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_APPLICATION_DIR) != FALSE;
}

bool Elevated()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const BOOL asked = ::GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
    ::CloseHandle(token);
    return asked && elevation.TokenIsElevated != 0;
}

namespace {

bool Create(const std::wstring& program, const std::wstring& arguments, PROCESS_INFORMATION& process)
{
    if (program.empty() || ::PathIsRelativeW(program.c_str()))
        return false;
    // CreateProcessW may write into the command line, so it gets a copy of its own. The
    // program's own name goes first, quoted, as every program expects to find it there.
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    return ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process) != FALSE;
}

}  // namespace

bool StartProcess(const std::wstring& program, const std::wstring& arguments)
{
    PROCESS_INFORMATION process{};
    if (!Create(program, arguments, process))
        return false;
    // Nobody waits for it: the handles are only closed.
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

ProcessResult RunProcess(const std::wstring& program, const std::wstring& arguments, std::uint32_t boundMs)
{
    ProcessResult result;
    PROCESS_INFORMATION process{};
    if (!Create(program, arguments, process))
        return result;
    ::CloseHandle(process.hThread);
    if (::WaitForSingleObject(process.hProcess, boundMs) == WAIT_OBJECT_0) {
        DWORD code = 0;
        if (::GetExitCodeProcess(process.hProcess, &code)) {
            result.outcome = ProcessResult::Outcome::Exited;
            result.exitCode = code;
        }
    } else {
        // Ended here rather than left behind: a registration that finishes after we reported
        // it failed would make the report wrong. The wait after TerminateProcess is short
        // (the system ends it) but still bounded.
        ::TerminateProcess(process.hProcess, 1);
        ::WaitForSingleObject(process.hProcess, 5000);
        result.outcome = ProcessResult::Outcome::TimedOut;
    }
    ::CloseHandle(process.hProcess);
    return result;
}

}  // namespace platform::win32
