#pragma once
// This process's own facts and process starts, through the Win32 API.
// The Win32* files make the Windows calls with standard types only, so that they build and
// run without Qt; WindowsPlatform turns their answers into the platform interface's types.

#include <cstdint>
#include <string>

namespace platform::win32 {

// The command line exactly as Windows handed it to this process, program path included.
std::wstring CommandLine();
// The full path of this program's executable file.
std::wstring ModuleFilePath();
// The being-debugged flag of the process environment block.
bool BeingDebugged();
// Limits where this process looks for DLLs loaded later to the system folder and the
// program's own folder (never the current folder or PATH); false when Windows refused.
bool RestrictDllSearch();
// Whether the process token is elevated (UAC); false when the token cannot be asked.
bool Elevated();
// Starts program, named by its full path, with a normal window and does not wait for it. The
// program is never searched for: a relative name fails instead of being looked for in the
// program's own folder, the current folder or PATH, where anyone may have put a program of
// that name. False when the process could not be started.
bool StartProcess(const std::wstring& program, const std::wstring& arguments);

struct ProcessResult {
    enum class Outcome { NotStarted, Exited, TimedOut };
    Outcome outcome = Outcome::NotStarted;
    std::uint32_t exitCode = 0;  // with Exited
};
// Starts program as StartProcess does and waits for its end at most boundMs milliseconds; a
// program still running then is terminated (TimedOut), so that nothing it does later can be
// taken for the installer's work.
ProcessResult RunProcess(const std::wstring& program, const std::wstring& arguments, std::uint32_t boundMs);

}  // namespace platform::win32
