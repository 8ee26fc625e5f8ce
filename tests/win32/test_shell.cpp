// Requests handed to the shell: the elevated relaunch and the "open" verb on addresses.
// Under Wine there is no elevation prompt: "runas" starts the program at once, which is
// what lets the relaunch be watched here. No address opened here leaves this machine: the
// scheme below is registered for the test and runs this test program.
#include "Win32Shell.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

using namespace win32test;
namespace w = platform::win32;

namespace {

// A URL scheme of our own whose "open" command reports to the test, for one test's length.
class ReportingScheme {
public:
    static constexpr const wchar_t* kName = L"instalador-teste";

    ReportingScheme(const std::wstring& reportFile, const NamedEvent& event)
    {
        const std::wstring root = std::wstring(kName);
        const std::wstring command = ReportCommand(reportFile, event, L"\"%1\"");
        FRegistered = Set(root, L"", L"URL:Instalador teste") && Set(root, L"URL Protocol", L"")
                      && Set(root + L"\\shell\\open\\command", L"", command);
    }
    ReportingScheme(const ReportingScheme&) = delete;
    ReportingScheme& operator=(const ReportingScheme&) = delete;
    ~ReportingScheme() { ::RegDeleteTreeW(HKEY_CLASSES_ROOT, kName); }
    bool registered() const { return FRegistered; }

private:
    static bool Set(const std::wstring& key, const wchar_t* name, const std::wstring& value)
    {
        const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
        return ::RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), name, REG_SZ, value.c_str(), bytes)
               == ERROR_SUCCESS;
    }

    bool FRegistered = false;
};

}  // namespace

TEST(Win32Shell, ElevatedRelaunchPassesTheParametersUntouched)
{
    const TempFolder folder;
    const NamedEvent done;
    const std::wstring report = folder.file(L"report.txt");
    const std::wstring parameters = L"--report " + Quoted(report) + L" " + done.name()
                                    + L" <DesktopUsuario>C:\\Users\\caixa\\Desktop\\</DesktopUsuario>";

    ASSERT_TRUE(w::RunElevated(ThisProgram(), parameters));
    ASSERT_TRUE(done.waitSet()) << "the relaunched program never reported";
    const std::string line = ReportValue(report, "commandLine");
    EXPECT_NE(line.find(ToUtf8(parameters)), std::string::npos) << line;
    EXPECT_NE(line.find(ToUtf8(ThisProgram())), std::string::npos) << "the program itself is started: " << line;
}

TEST(Win32Shell, ElevatedRelaunchOfAMissingProgramIsRefusedWithoutUserInterface)
{
    // The request carries the no-error-box flag: nobody is there to close a box here.
    const TempFolder folder;
    EXPECT_FALSE(w::RunElevated(folder.file(L"nao-existe.exe"), L""));
}

TEST(Win32Shell, OpenHandsTheAddressToItsRegisteredProgram)
{
    const TempFolder folder;
    const NamedEvent done;
    const std::wstring report = folder.file(L"report.txt");
    const ReportingScheme scheme(report, done);
    ASSERT_TRUE(scheme.registered());

    const std::wstring url = std::wstring(ReportingScheme::kName) + L"://portal/artigos_tela.aspx?art=16621";
    ASSERT_TRUE(w::OpenUrl(url));
    ASSERT_TRUE(done.waitSet()) << "the scheme's program never reported";
    const std::string line = ReportValue(report, "commandLine");
    EXPECT_NE(line.find(ToUtf8(url)), std::string::npos) << line;
}

TEST(Win32Shell, OpenOfAnAddressNobodyHandlesFails)
{
    EXPECT_FALSE(w::OpenUrl(L"instalador-sem-programa://nada"));
}
