// The 32-bit system folder of 64-bit Windows, and the PE reader on the two DLLs mingw-w64
// built for this run: where the installer puts a 32-bit midas.dll.
#include "Helper.PeMachine.h"
#include "Win32Folders.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

using namespace win32test;
namespace w = platform::win32;

namespace {

bool Is64BitProcess()
{
    return sizeof(void*) == 8;
}

std::filesystem::path Fixture(const char* name)
{
    // The fixtures are built on the Linux side; under Wine their folder is reached through
    // Wine's drive for the Unix root.
    const std::wstring folder = UnderWine() ? WindowsPathOfUnix(INSTALADOR_PE_FIXTURE_DIR)
                                            : FromUtf8(INSTALADOR_PE_FIXTURE_DIR);
    return std::filesystem::path(folder) / name;
}

}  // namespace

TEST(Win32Wow64, The32BitSystemFolderOf64BitWindows)
{
    if (!Is64BitProcess())
        GTEST_SKIP() << "a 32-bit process may run on either Windows";
    // A 64-bit process runs on 64-bit Windows only, which always has the second folder.
    const std::wstring wow64 = w::Wow64SystemFolder();
    ASSERT_FALSE(wow64.empty()) << "GetSystemWow64Directory failed: " << ::GetLastError();
    EXPECT_TRUE(IsFolder(wow64)) << ToUtf8(wow64);
    EXPECT_NE(wow64.back(), L'\\') << "no trailing separator: " << ToUtf8(wow64);
    EXPECT_TRUE(SameText(wow64, w::WindowsFolder() + L"\\SysWOW64")) << ToUtf8(wow64);
    EXPECT_FALSE(SameText(wow64, w::SystemFolder()));
}

TEST(Win32Wow64, A64BitProcessSeesTheSystemFolderAsItIs)
{
    if (!Is64BitProcess())
        GTEST_SKIP() << "a 32-bit process on 64-bit Windows is handed Sysnative instead";
    EXPECT_EQ(w::NativeSystemFolder(), w::SystemFolder());
}

TEST(Win32Wow64, PeReaderOnTheDllsOfBothMachines)
{
    EXPECT_EQ(ReadPeMachine(Fixture("i386.dll")), PeMachine::I386);
    EXPECT_EQ(ReadPeMachine(Fixture("amd64.dll")), PeMachine::Amd64);
    EXPECT_EQ(ReadPeMachine(Fixture("absent.dll")), PeMachine::Unreadable);
    // The system's own DLL of this process's machine, read through the same call.
    EXPECT_EQ(ReadPeMachine(w::SystemFolder() + L"\\kernel32.dll"), Is64BitProcess() ? PeMachine::Amd64 : PeMachine::I386);
}
