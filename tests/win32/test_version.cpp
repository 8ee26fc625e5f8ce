// The version numbers the real calls answer, on each Windows version Wine can pretend to
// be (per program, through its AppDefaults key): these numbers are what the version check
// maps to its list of accepted and refused systems.
#include "Win32TestSupport.h"
#include "Win32Version.h"

#include <gtest/gtest.h>

using namespace win32test;
namespace w = platform::win32;

namespace {

// A copy of this program under its own name, which Wine runs as the version asked for.
class ProgramAsVersion {
public:
    ProgramAsVersion(const TempFolder& folder, const std::wstring& wineVersion)
        : FName(L"versao-" + wineVersion + L".exe"),
          FProgram(folder.file(FName)),
          FKey(L"Software\\Wine\\AppDefaults\\" + FName)
    {
        const auto bytes = static_cast<DWORD>((wineVersion.size() + 1) * sizeof(wchar_t));
        FReady = ::CopyFileW(ThisProgram().c_str(), FProgram.c_str(), FALSE)
                 && ::RegSetKeyValueW(HKEY_CURRENT_USER, FKey.c_str(), L"Version", REG_SZ, wineVersion.c_str(), bytes)
                        == ERROR_SUCCESS;
    }
    ProgramAsVersion(const ProgramAsVersion&) = delete;
    ProgramAsVersion& operator=(const ProgramAsVersion&) = delete;
    ~ProgramAsVersion() { ::RegDeleteTreeW(HKEY_CURRENT_USER, FKey.c_str()); }

    bool ready() const { return FReady; }
    const std::wstring& program() const { return FProgram; }

private:
    std::wstring FName;
    std::wstring FProgram;
    std::wstring FKey;
    bool FReady = false;
};

}  // namespace

TEST(Win32Version, RealCallAnswersAnNtVersion)
{
    const auto version = w::QueryVersion();
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->platformId, 2);
    EXPECT_GE(version->major, 5);
    EXPECT_GT(version->build, 0);
}

TEST(Win32Version, NtdllIsAskedBeforeGetVersionEx)
{
    const auto ntdll = w::QueryVersionFromNtdll();
    ASSERT_TRUE(ntdll.has_value()) << "ntdll exports RtlGetVersion on every NT system";
    const auto chosen = w::QueryVersion();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->major, ntdll->major);
    EXPECT_EQ(chosen->minor, ntdll->minor);
    EXPECT_EQ(chosen->build, ntdll->build);
}

TEST(Win32Version, GetVersionExFallbackAnswersToo)
{
    const auto fallback = w::QueryVersionFromGetVersionEx();
    ASSERT_TRUE(fallback.has_value());
    EXPECT_EQ(fallback->platformId, 2);
    EXPECT_GE(fallback->major, 5);
}

TEST(Win32Version, NumbersOfEachSystemWineCanBe)
{
    if (!UnderWine())
        GTEST_SKIP() << "the version a program sees can only be chosen under Wine";
    const struct {
        const wchar_t* wineVersion;
        const char* expected;  // platform major minor
    } cases[] = {
        {L"winxp64", "2 5 2"},  // refused: Windows Server 2003 / XP x64
        {L"vista", "2 6 0"},    // refused
        {L"win2008", "2 6 0"},  // refused as Vista, like its desktop twin
        {L"win7", "2 6 1"},
        {L"win2008r2", "2 6 1"},
        {L"win8", "2 6 2"},
        {L"win81", "2 6 3"},
        {L"win10", "2 10 0"},
        // Wine 8 has no "win11" (Windows 11 says 10.0 as well); an unknown name would give 6.1.
    };
    const TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.wineVersion));
        const ProgramAsVersion program(folder, c.wineVersion);
        ASSERT_TRUE(program.ready());
        const std::wstring report = folder.file(std::wstring(c.wineVersion) + L".txt");
        ASSERT_EQ(RunAndWait(Quoted(program.program()) + L" --version " + Quoted(report)), 0);
        EXPECT_EQ(ReportValue(report, "ntdll"), c.expected);
        EXPECT_EQ(ReportValue(report, "chosen"), c.expected);
        // Without a manifest naming 8.1 and later, GetVersionEx may stop at 6.2.
        const std::string fallback = ReportValue(report, "getVersionEx");
        EXPECT_TRUE(fallback == c.expected || fallback == "2 6 2") << fallback;
    }
}
