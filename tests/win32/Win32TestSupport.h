#pragma once
// Helpers of the tests that run under Wine: temporary folders, child processes of this very
// test program (see ChildModes.h), named events to hear from them, and the Unix side.

#include <windows.h>

#include <string>
#include <vector>

namespace win32test {

// How long a test waits for a child before it calls the child lost (a hang guard only).
constexpr DWORD kChildTimeoutMs = 60000;

std::wstring ThisProgram();
std::wstring Quoted(const std::wstring& text);
std::wstring Environment(const wchar_t* name);  // empty when unset
std::string ToUtf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);
std::wstring Upper(std::wstring text);
bool SameText(const std::wstring& a, const std::wstring& b);  // without regard to case
bool IsFolder(const std::wstring& path);
bool IsFile(const std::wstring& path);
std::string ReadFileBytes(const std::wstring& path);  // empty when it cannot be read
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);

// The lines "key=value" of a file, in order.
std::vector<std::pair<std::string, std::string>> ReadReport(const std::wstring& path);
std::string ReportValue(const std::wstring& path, const std::string& key);

// A new folder under the temporary folder, removed with its content at the end.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();
    const std::wstring& path() const { return FPath; }
    std::wstring file(const std::wstring& name) const { return FPath + L"\\" + name; }

private:
    std::wstring FPath;
};

// A manual-reset event with a name of its own, for a child process to set.
class NamedEvent {
public:
    NamedEvent();
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;
    ~NamedEvent();
    const std::wstring& name() const { return FName; }
    bool waitSet(DWORD timeoutMs = kChildTimeoutMs) const;

private:
    std::wstring FName;
    HANDLE FHandle = nullptr;
};

// The command line that makes this program a reporting child (see ChildModes.h); extra is
// appended after a blank.
std::wstring ReportCommand(const std::wstring& reportFile, const NamedEvent& event, const std::wstring& extra = {});

// Starts a command line, waits for its end and returns its exit code; -1 when it could not
// start or did not end in time. stdoutFile, when given, receives its standard output.
int RunAndWait(const std::wstring& commandLine, const std::wstring& stdoutFile = {});

// Makes link a junction (a mount point, which needs no privilege) to the folder target, as a
// standard user can; false when this system cannot make one (Wine 8 cannot).
bool MakeJunction(const std::wstring& link, const std::wstring& target);
// How a test that needs a junction ends where none can be made: the words of the declared limit
// of Wine "folder links" (tests/support/Harness.h).
constexpr const char* kNoFolderLinks = "Wine cannot do this: folder links: no junction can be made here";

// Wine's own path translations; empty when not running under Wine.
bool UnderWine();
std::string UnixPathOf(const std::wstring& windowsPath);
std::wstring WindowsPathOfUnix(const std::string& unixPath);

}  // namespace win32test
