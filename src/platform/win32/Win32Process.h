#pragma once
// This process's own facts and process starts, through the Win32 API.
// The Win32* files make the Windows calls with standard types only, so that they build and
// run without Qt; WindowsPlatform turns their answers into the platform interface's types.

#include <string>

namespace platform::win32 {

// The command line exactly as Windows handed it to this process, program path included.
std::wstring CommandLine();
// The full path of this program's executable file.
std::wstring ModuleFilePath();
// The being-debugged flag of the process environment block.
bool BeingDebugged();
// Starts a command line as a new process with a normal window and does not wait for it.
// A bare program name is looked for where Windows looks for it (program folder, system
// folders, PATH). False when the process could not be started.
bool StartProcess(const std::wstring& commandLine);

}  // namespace platform::win32
