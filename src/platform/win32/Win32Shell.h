#pragma once
// Requests handed to the Windows shell: the elevated relaunch and opening web addresses.

#include <string>

namespace platform::win32 {

// ShellExecuteEx with the "runas" verb, a normal window, no owner window, and the mask that
// waits until the request is handed over and shows no error box of its own. Does not wait
// for the new process. True when the shell accepted the request (false also when the user
// declined the elevation prompt).
bool RunElevated(const std::wstring& file, const std::wstring& parameters);
// The shell's "open" verb on an address: the user's browser for a web address.
bool OpenUrl(const std::wstring& url);

}  // namespace platform::win32
