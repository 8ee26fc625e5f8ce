// This process's facts and process starts: the command line a started program sees is the
// one it was given, starts do not wait, and the debugger flag follows a real debugger.
#include "Win32Folders.h"
#include "Win32Process.h"
#include "Win32TestSupport.h"

#include <shlobj.h>

#include <gtest/gtest.h>

using namespace win32test;
namespace w = platform::win32;

TEST(Win32Process, ModulePathIsThisProgramsExecutable)
{
    const std::wstring path = w::ModuleFilePath();
    ASSERT_TRUE(IsFile(path));
    EXPECT_TRUE(SameText(path.substr(path.size() - 15), L"win32_tests.exe")) << ToUtf8(path);
    EXPECT_EQ(path.find(L'/'), std::wstring::npos) << "a Windows path: " << ToUtf8(path);
}

TEST(Win32Process, NoDebuggerWhenRunByTheTestCommand)
{
    EXPECT_FALSE(w::BeingDebugged());
}

TEST(Win32Process, StartedProgramSeesItsCommandLineExactly)
{
    // Tags, quotes and non-ASCII text pass through untouched: the wizard parses them itself.
    const TempFolder folder;
    const NamedEvent done;
    const std::wstring report = folder.file(L"report.txt");
    const std::wstring line
        = ReportCommand(report, done, L"<DesktopUsuario>C:\\Usuários\\caixa\\Área de Trabalho\\</DesktopUsuario><Log>");

    // The program by its path, everything after it as the arguments.
    ASSERT_TRUE(w::StartProcess(ThisProgram(), line.substr(Quoted(ThisProgram()).size() + 1)));
    ASSERT_TRUE(done.waitSet()) << "the started program never reported";
    EXPECT_EQ(ReportValue(report, "commandLine"), ToUtf8(line));
    EXPECT_EQ(ReportValue(report, "debugged"), "0");
}

TEST(Win32Process, StartOfAMissingProgramFails)
{
    const TempFolder folder;
    EXPECT_FALSE(w::StartProcess(folder.file(L"nao-existe.exe"), L"/s"));
}

TEST(Win32Process, Regsvr32StartsByItsFullPathAndABareNameIsNeverSearchedFor)
{
    // A bare name would be looked for in the program's own folder first, where a planted
    // regsvr32.exe would run with the installer's rights. The DLL does not exist: regsvr32 /s
    // then ends quietly.
    const TempFolder folder;
    const std::wstring dll = Quoted(folder.file(L"ausente.dll"));
    EXPECT_TRUE(w::StartProcess(w::SystemFolder() + L"\\regsvr32.exe", L"/s " + dll));
    EXPECT_FALSE(w::StartProcess(L"regsvr32.exe", L"/s " + dll));
    EXPECT_FALSE(w::StartProcess(L"System32\\regsvr32.exe", L"/s " + dll));
}

// regsvr32 is waited for: its exit code is seen, and one that does not end within its bound
// is ended there (its file, held open without sharing, can be opened once it is gone).
TEST(Win32Process, RunSeesTheExitCodeAndEndsAProgramAtItsBound)
{
    using Outcome = w::ProcessResult::Outcome;
    const TempFolder folder;
    const w::ProcessResult exited = w::RunProcess(ThisProgram(), L"--exit 4", kChildTimeoutMs);
    EXPECT_EQ(exited.outcome, Outcome::Exited);
    EXPECT_EQ(exited.exitCode, 4u);
    EXPECT_EQ(w::RunProcess(ThisProgram(), L"--exit 0", kChildTimeoutMs).outcome, Outcome::Exited);

    const std::wstring held = folder.file(L"held.txt");
    const w::ProcessResult hung = w::RunProcess(ThisProgram(), L"--hang " + Quoted(held), 1000);
    EXPECT_EQ(hung.outcome, Outcome::TimedOut);
    const HANDLE reopened = ::CreateFileW(held.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(reopened, INVALID_HANDLE_VALUE) << "the program still holds its file: it was not ended";
    if (reopened != INVALID_HANDLE_VALUE)
        ::CloseHandle(reopened);

    EXPECT_EQ(w::RunProcess(folder.file(L"nao-existe.exe"), L"/s", kChildTimeoutMs).outcome, Outcome::NotStarted);
    EXPECT_EQ(w::RunProcess(L"regsvr32.exe", L"/s", kChildTimeoutMs).outcome, Outcome::NotStarted) << "never searched for";
}

// The real regsvr32 on a DLL that exports no DllRegisterServer (the PE fixture): not
// registered, and the exit code says so.
TEST(Win32Process, Regsvr32OfADllWithoutRegistrationFails)
{
    const std::wstring dll = UnderWine() ? WindowsPathOfUnix(INSTALADOR_PE_FIXTURE_DIR "/amd64.dll")
                                         : FromUtf8(INSTALADOR_PE_FIXTURE_DIR "/amd64.dll");
    ASSERT_FALSE(dll.empty());
    const w::ProcessResult run = w::RunProcess(w::SystemFolder() + L"\\regsvr32.exe", L"/s " + Quoted(dll), kChildTimeoutMs);
    EXPECT_EQ(run.outcome, w::ProcessResult::Outcome::Exited);
    EXPECT_NE(run.exitCode, 0u);
}

TEST(Win32Process, DebuggerFlagIsSetUnderADebugger)
{
    const TempFolder folder;
    const NamedEvent done;
    const std::wstring report = folder.file(L"report.txt");
    std::wstring line = ReportCommand(report, done);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS, nullptr,
                                 nullptr, &startup, &process));
    // This thread is the child's debugger now: it must let every event go until the end.
    bool ended = false;
    while (!ended) {
        DEBUG_EVENT event{};
        if (!::WaitForDebugEvent(&event, kChildTimeoutMs)) {
            ::TerminateProcess(process.hProcess, 1);
            break;
        }
        if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT && event.u.CreateProcessInfo.hFile)
            ::CloseHandle(event.u.CreateProcessInfo.hFile);
        if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT && event.u.LoadDll.hFile)
            ::CloseHandle(event.u.LoadDll.hFile);
        ended = event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT;
        const DWORD status = event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT
                                     && event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT
                                 ? DBG_EXCEPTION_NOT_HANDLED
                                 : DBG_CONTINUE;
        ::ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);

    ASSERT_TRUE(ended) << "the debugged program did not end";
    ASSERT_TRUE(done.waitSet(0)) << "the debugged program never reported";
    EXPECT_EQ(ReportValue(report, "debugged"), "1");
}

TEST(Win32Process, ElevationIsTheShellsAnswerToo)
{
    // Wine gives every process an administrator's token; with UAC the shell's check says
    // whether the token is elevated, the same question asked another way.
    EXPECT_EQ(w::Elevated(), ::IsUserAnAdmin() != FALSE);
}

TEST(Win32Process, RestrictedDllSearchNeverLoadsFromTheCurrentFolder)
{
    // A DLL planted in the folder the installer was started from (a downloads folder).
    const TempFolder folder;
    const std::wstring planted = folder.file(L"plantada.dll");
    ASSERT_TRUE(::CopyFileW((w::SystemFolder() + L"\\version.dll").c_str(), planted.c_str(), FALSE));
    wchar_t previous[MAX_PATH + 1] = {};
    ASSERT_NE(::GetCurrentDirectoryW(MAX_PATH, previous), 0u);
    ASSERT_TRUE(::SetCurrentDirectoryW(folder.path().c_str()));

    HMODULE before = ::LoadLibraryW(L"plantada.dll");
    EXPECT_NE(before, nullptr) << "the unrestricted search finds it in the current folder";
    if (before)
        ::FreeLibrary(before);

    ASSERT_TRUE(w::RestrictDllSearch());
    HMODULE after = ::LoadLibraryW(L"plantada.dll");
    EXPECT_EQ(after, nullptr) << "loaded from the current folder after the restriction";
    if (after)
        ::FreeLibrary(after);
    HMODULE system = ::LoadLibraryW(L"version.dll");
    EXPECT_NE(system, nullptr) << "system DLLs still load";
    if (system)
        ::FreeLibrary(system);
    ::SetCurrentDirectoryW(previous);
}
