// Fonts added to the font table of the current logon, with a real TrueType file.
#include "Win32Fonts.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace win32test;
namespace w = platform::win32;

namespace {

// The test command names a TrueType file of the Linux side (Debian's DejaVu fonts).
std::wstring SampleFont()
{
    const std::wstring unixPath = Environment(L"INSTALADOR_TEST_FONT");
    return unixPath.empty() ? std::wstring() : WindowsPathOfUnix(ToUtf8(unixPath));
}

void ReplaceAll(std::string& bytes, const std::string& from, const std::string& to)
{
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
        bytes.replace(at, from.size(), to);
}

std::string Utf16BigEndian(const std::string& ascii)
{
    std::string result;
    for (char c : ascii) {
        result += '\0';
        result += c;
    }
    return result;
}

// The system may know the sample's family already (Wine reads the Linux fonts). A copy
// whose name table calls the family something of the same length no system has makes the
// addition visible: only an added file can bring that family in.
std::string Renamed(std::string font, const std::string& family, const std::string& newFamily)
{
    ReplaceAll(font, Utf16BigEndian(family), Utf16BigEndian(newFamily));
    ReplaceAll(font, family, newFamily);
    return font;
}

int CALLBACK CountFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    return 1;
}

int FacesOfFamily(const std::wstring& family)
{
    const HDC screen = ::GetDC(nullptr);
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    family.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    int count = 0;
    ::EnumFontFamiliesExW(screen, &wanted, CountFace, reinterpret_cast<LPARAM>(&count), 0);
    ::ReleaseDC(nullptr, screen);
    return count;
}

}  // namespace

TEST(Win32Fonts, TrueTypeFileIsAddedToTheLogon)
{
    const std::wstring font = SampleFont();
    if (font.empty() || !IsFile(font))
        GTEST_SKIP() << "no sample font (INSTALADOR_TEST_FONT unset or not under Wine)";
    char family[12];
    std::snprintf(family, sizeof family, "Orator%05lu", ::GetCurrentProcessId() % 100000);  // as long as "DejaVu Sans"
    // Like the installer's own fonts: a file in a folder, added from there.
    const TempFolder folder;
    const std::wstring copy = folder.file(L"ORATOR10.TTF");
    ASSERT_TRUE(WriteFileBytes(copy, Renamed(ReadFileBytes(font), "DejaVu Sans", family)));
    ASSERT_EQ(FacesOfFamily(FromUtf8(family)), 0);

    ASSERT_TRUE(w::AddFont(copy));
    EXPECT_GT(FacesOfFamily(FromUtf8(family)), 0) << "the added family is not in the font table";
}

TEST(Win32Fonts, FileThatIsNoFontIsRefused)
{
    const TempFolder folder;
    const std::wstring fake = folder.file(L"ORATOR15.TTF");
    ASSERT_TRUE(WriteFileBytes(fake, "this is not a TrueType font"));
    EXPECT_FALSE(w::AddFont(fake));
    EXPECT_FALSE(w::AddFont(folder.file(L"ausente.ttf")));
}
