#pragma once
// The test program doubles as the processes its tests start, chosen by the first argument:
//   --report FILE EVENT [...]  writes "commandLine=" (CommandLine()) and "debugged=" (0/1)
//                              to FILE as UTF-8, then sets the named EVENT
//   --version FILE             writes what both version calls answer to FILE
//   --service NAME             runs as the Windows service NAME until it is stopped
//   --exit CODE                ends at once with CODE
//   --hang FILE                holds FILE open without sharing and never ends by itself
// RunChildMode returns the exit code, or -1 when the arguments name no child mode.

namespace win32test {

int RunChildMode();

}  // namespace win32test
