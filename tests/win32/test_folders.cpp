// The folders Windows keeps for the user and for itself.
#include "Win32Folders.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

using namespace win32test;
namespace w = platform::win32;

namespace {

void ExpectPlainFolder(const std::wstring& path)
{
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(IsFolder(path)) << ToUtf8(path);
    EXPECT_EQ(path[1], L':') << "a path on a drive: " << ToUtf8(path);
    EXPECT_NE(path.back(), L'\\') << "no trailing separator: " << ToUtf8(path);
}

}  // namespace

TEST(Win32Folders, SystemFolderHoldsTheSystemLibraries)
{
    const std::wstring system = w::SystemFolder();
    ExpectPlainFolder(system);
    EXPECT_TRUE(IsFile(system + L"\\kernel32.dll")) << ToUtf8(system);
    EXPECT_TRUE(IsFile(system + L"\\regsvr32.exe")) << ToUtf8(system);
}

TEST(Win32Folders, SystemFolderLiesInTheWindowsFolder)
{
    const std::wstring windows = w::WindowsFolder();
    ExpectPlainFolder(windows);
    EXPECT_TRUE(SameText(w::SystemFolder(), windows + L"\\system32")) << ToUtf8(w::SystemFolder());
}

TEST(Win32Folders, FontsFolderIsTheWindowsFoldersFonts)
{
    const std::wstring fonts = w::FontsFolder();
    ExpectPlainFolder(fonts);
    EXPECT_TRUE(SameText(fonts, w::WindowsFolder() + L"\\Fonts")) << ToUtf8(fonts);
}

TEST(Win32Folders, DesktopIsTheUsersOwn)
{
    const std::wstring desktop = w::DesktopFolder();
    ExpectPlainFolder(desktop);
    const std::wstring profile = Environment(L"USERPROFILE");
    ASSERT_FALSE(profile.empty());
    EXPECT_TRUE(SameText(desktop.substr(0, profile.size()), profile))
        << ToUtf8(desktop) << " is not inside " << ToUtf8(profile);
}

TEST(Win32Folders, TrailingSeparatorRemovedExceptFromADriveRoot)
{
    const struct {
        const wchar_t* given;
        const wchar_t* expected;
    } cases[] = {
        {L"C:\\Windows\\", L"C:\\Windows"},
        {L"C:\\Windows", L"C:\\Windows"},
        {L"C:\\Windows/", L"C:\\Windows"},
        {L"C:\\", L"C:\\"},
        {L"D:\\SistemaVOQ\\\\", L"D:\\SistemaVOQ\\"},  // one separator only
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(w::WithoutTrailingSeparator(c.given), c.expected) << ToUtf8(c.given);
}

TEST(Win32Folders, OnlyLinksAndJunctionsAreReparsePoints)
{
    const TempFolder folder;
    EXPECT_FALSE(w::IsReparsePoint(folder.path()));
    EXPECT_FALSE(w::IsReparsePoint(folder.path() + L"\\"));
    EXPECT_FALSE(w::IsReparsePoint(folder.file(L"ausente")));
    EXPECT_FALSE(w::IsReparsePoint(w::SystemFolder() + L"\\regsvr32.exe"));

    // A link to a folder, as a user could plant one where the installer removes folders.
    const std::wstring target = folder.file(L"alvo");
    ASSERT_TRUE(::CreateDirectoryW(target.c_str(), nullptr));
    const std::wstring link = folder.file(L"UpdateTemp");
    const bool made = ::CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY) != FALSE;
    if (!made || ::GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "this Wine cannot make a folder link; the attribute check alone is tested";
    EXPECT_TRUE(w::IsReparsePoint(link));
    EXPECT_TRUE(w::IsReparsePoint(link + L"\\")) << "a trailing separator still names the link itself";
    ::RemoveDirectoryW(link.c_str());
}
