// The drive list and the kind of each drive.
#include "Win32Drives.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

using namespace win32test;
namespace w = platform::win32;

namespace {

// The kind of the listed drive of that letter; -1 when it is not listed.
int ListedKind(wchar_t letter)
{
    for (const w::DriveEntry& drive : w::LogicalDrives())
        if (drive.letter == letter)
            return drive.kind;
    return -1;
}

}  // namespace

TEST(Win32Drives, EveryDriveOfTheSystemMaskIsListedInOrder)
{
    const DWORD mask = ::GetLogicalDrives();
    std::wstring expected;
    for (int i = 0; i < 26; ++i)
        if (mask & (1u << i))
            expected += static_cast<wchar_t>(L'A' + i);

    std::wstring listed;
    for (const w::DriveEntry& drive : w::LogicalDrives()) {
        listed += drive.letter;
        EXPECT_EQ(drive.root, std::wstring{drive.letter} + L":\\");
        EXPECT_EQ(drive.kind, static_cast<int>(::GetDriveTypeW(drive.root.c_str()))) << ToUtf8(drive.root);
    }
    EXPECT_EQ(ToUtf8(listed), ToUtf8(expected));
}

TEST(Win32Drives, SystemDriveIsFixed)
{
    wchar_t windows[MAX_PATH] = {};
    ASSERT_GT(::GetWindowsDirectoryW(windows, MAX_PATH), 0u);
    const wchar_t letter = Upper(std::wstring(1, windows[0]))[0];
    EXPECT_EQ(ListedKind(letter), DRIVE_FIXED);
}

TEST(Win32Drives, ConfiguredCdRomDriveIsReportedAsOne)
{
    // The test command maps one drive letter to a CD-ROM in the Wine prefix and names it.
    const std::wstring letter = Upper(Environment(L"INSTALADOR_WINE_CDROM_DRIVE"));
    if (letter.empty())
        GTEST_SKIP() << "no CD-ROM drive configured (INSTALADOR_WINE_CDROM_DRIVE unset)";
    EXPECT_EQ(ListedKind(letter[0]), DRIVE_CDROM) << "drive " << ToUtf8(letter) << ":";
}

TEST(Win32Drives, RootsOfADriveStringAnswer)
{
    using namespace std::string_literals;
    const struct {
        std::wstring answer;
        std::vector<std::wstring> roots;
    } cases[] = {
        {L"C:\\\0D:\\\0E:\\\0"s, {L"C:\\", L"D:\\", L"E:\\"}},
        {L"c:\\\0"s, {L"C:\\"}},                               // upper-cased
        {L"C:\\\0\\\\?\\Volume{1}\\\0Z:\\\0"s, {L"C:\\", L"Z:\\"}},  // no drive letter: left out
        {L"1:\\\0"s, {}},
        {L""s, {}},
        {L"A:\\\0B:\\"s, {L"A:\\", L"B:\\"}},  // the last entry without its null
    };
    for (const auto& c : cases)
        EXPECT_EQ(w::DriveRoots(c.answer), c.roots) << ToUtf8(c.answer);
}
