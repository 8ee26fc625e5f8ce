// Shortcuts written through IShellLink and read back twice: by the shell's own link object,
// and on the Linux side by lnkinfo (liblnk-utils), an independent reader of the format.
#include "Win32ShellLink.h"
#include "Win32TestSupport.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

using namespace win32test;
namespace w = platform::win32;

namespace {

struct LinkContent {
    bool loaded = false;
    std::wstring target, arguments, workingDirectory, description, iconLocation;
    DWORD flags = 0;
};

LinkContent ReadLink(const std::wstring& path)
{
    LinkContent content;
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                     reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        IShellLinkDataList* data = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))
            && SUCCEEDED(file->Load(path.c_str(), STGM_READ))
            && SUCCEEDED(link->QueryInterface(IID_IShellLinkDataList, reinterpret_cast<void**>(&data)))) {
            wchar_t text[MAX_PATH * 2] = {};
            int icon = 0;
            content.loaded = true;
            // SLGP_RAWPATH: the path as stored, not resolved against this machine.
            link->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH);
            content.target = text;
            link->GetArguments(text, MAX_PATH * 2);
            content.arguments = text;
            link->GetWorkingDirectory(text, MAX_PATH * 2);
            content.workingDirectory = text;
            link->GetDescription(text, MAX_PATH * 2);
            content.description = text;
            text[0] = L'\0';
            link->GetIconLocation(text, MAX_PATH * 2, &icon);
            content.iconLocation = text;
            data->GetFlags(&content.flags);
        }
        if (data)
            data->Release();
        if (file)
            file->Release();
        link->Release();
    }
    if (SUCCEEDED(com))
        ::CoUninitialize();
    return content;
}

// lnkinfo cannot be run from here (Wine starts Linux programs without a handle to wait
// on), so the link is handed to the test command, which reads it with lnkinfo after the
// run: a copy in the folder INSTALADOR_LNKINFO_CHECKS names, and one line per field in its
// expected.tsv ("unix path<TAB>lnkinfo label<TAB>value"). False when nobody asked for it.
bool HandToLnkInfo(const std::wstring& linkPath, const std::vector<std::pair<std::string, std::wstring>>& fields)
{
    const std::wstring unixFolder = Environment(L"INSTALADOR_LNKINFO_CHECKS");
    const std::wstring folder = unixFolder.empty() ? std::wstring() : WindowsPathOfUnix(ToUtf8(unixFolder));
    if (folder.empty())
        return false;
    static int handed = 0;
    const std::wstring copy = folder + L"\\" + std::to_wstring(::GetCurrentProcessId()) + L"-"
                              + std::to_wstring(++handed) + L".lnk";
    if (!::CopyFileW(linkPath.c_str(), copy.c_str(), FALSE))
        return false;
    std::string lines = ReadFileBytes(folder + L"\\expected.tsv");
    for (const auto& [label, value] : fields)
        lines += UnixPathOf(copy) + "\t" + label + "\t" + ToUtf8(value) + "\n";
    return WriteFileBytes(folder + L"\\expected.tsv", lines);
}

struct LinkCase {
    const char* name;
    const wchar_t* file;
    const wchar_t* target;
    const wchar_t* arguments;
    const wchar_t* description;
    const wchar_t* icon;
    bool runAsAdministrator;
};

}  // namespace

class Win32ShellLinkCase : public ::testing::TestWithParam<LinkCase> {};

TEST_P(Win32ShellLinkCase, WrittenLinkReadsBackAsAsked)
{
    const LinkCase& c = GetParam();
    const TempFolder folder;
    w::NewShellLink wanted;
    wanted.linkPath = folder.file(c.file);
    wanted.target = c.target;
    wanted.workingDirectory = wanted.target.substr(0, wanted.target.rfind(L'\\') + 1);
    wanted.arguments = c.arguments;
    wanted.description = c.description;
    wanted.iconLocation = c.icon;
    wanted.runAsAdministrator = c.runAsAdministrator;
    // An old file of that name is replaced, whatever it held.
    ASSERT_TRUE(WriteFileBytes(wanted.linkPath, "not a link"));

    ASSERT_TRUE(w::CreateShellLink(wanted));

    const LinkContent link = ReadLink(wanted.linkPath);
    ASSERT_TRUE(link.loaded);
    EXPECT_TRUE(SameText(link.target, wanted.target)) << ToUtf8(link.target);
    EXPECT_EQ(ToUtf8(link.workingDirectory), ToUtf8(wanted.workingDirectory));
    EXPECT_EQ(ToUtf8(link.description), ToUtf8(wanted.description));
    EXPECT_EQ(ToUtf8(link.arguments), ToUtf8(wanted.arguments));
    EXPECT_EQ(ToUtf8(link.iconLocation), ToUtf8(wanted.iconLocation));

    std::vector<std::pair<std::string, std::wstring>> fields{
        {"Local path", wanted.target}, {"Description", wanted.description}, {"Working directory", wanted.workingDirectory}};
    if (!wanted.arguments.empty())
        fields.emplace_back("Command line arguments", wanted.arguments);
    if (!HandToLnkInfo(wanted.linkPath, fields))
        std::printf("note: no lnkinfo check asked for (INSTALADOR_LNKINFO_CHECKS unset or not under Wine)\n");
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, Win32ShellLinkCase,
    ::testing::Values(
        LinkCase{"shop system as administrator", L"SistemaVOQ.lnk", L"C:\\SistemaVOQ\\SistemaVOQ_ret\\SistemaVoq.exe", L"",
                 L"SistemaVOQ", L"", true},
        LinkCase{"accented file name", L"Balcão.lnk", L"C:\\SistemaVOQ\\SistemaVOQ_ret\\VendasBalcao.exe", L"", L"Vendas",
                 L"", false},
        LinkCase{"arguments and icon on another drive", L"SistemaVOQ Escritório.lnk",
                 L"D:\\SistemaVOQ\\SistemaVOQ_esc\\SistemaVoq.exe", L"<Log>", L"SistemaVOQ Escritorio",
                 L"D:\\SistemaVOQ\\SistemaVOQ_esc\\SistemaVoq.exe", true}),
    NameOfCase());

TEST(Win32ShellLink, RunAsAdministratorFlagReachesTheFile)
{
    if (UnderWine())
        GTEST_SKIP() << "Wine's shell link object writes link flags of its own making and drops the data flags "
                        "it was given, so the run-as-administrator flag cannot be read back under Wine "
                        "(the posix back-end's writer is checked for it with lnkinfo)";
    const TempFolder folder;
    for (const bool administrator : {true, false}) {
        w::NewShellLink wanted;
        wanted.linkPath = folder.file(administrator ? L"admin.lnk" : L"user.lnk");
        wanted.target = L"C:\\SistemaVOQ\\SistemaVOQ_ret\\SistemaVoq.exe";
        wanted.workingDirectory = L"C:\\SistemaVOQ\\SistemaVOQ_ret\\";
        wanted.description = L"SistemaVOQ";
        wanted.runAsAdministrator = administrator;
        ASSERT_TRUE(w::CreateShellLink(wanted));
        const LinkContent link = ReadLink(wanted.linkPath);
        ASSERT_TRUE(link.loaded);
        EXPECT_EQ((link.flags & w::kRunAsUserFlag) != 0, administrator) << std::hex << link.flags;
        // Byte 0x14 of the file holds the link flags as Windows wrote them.
        const std::string bytes = ReadFileBytes(wanted.linkPath);
        ASSERT_GE(bytes.size(), 0x18u);
        EXPECT_EQ((static_cast<unsigned char>(bytes[0x15]) & 0x20) != 0, administrator);
    }
}

TEST(Win32ShellLink, LinkInAMissingFolderFails)
{
    const TempFolder folder;
    w::NewShellLink wanted;
    wanted.linkPath = folder.file(L"nao-existe\\Caixa.lnk");
    wanted.target = L"C:\\SistemaVOQ\\SistemaVOQ_ret\\Vendas.exe";
    wanted.workingDirectory = L"C:\\SistemaVOQ\\SistemaVOQ_ret\\";
    wanted.description = L"Vendas";
    EXPECT_FALSE(w::CreateShellLink(wanted));
    EXPECT_FALSE(IsFile(wanted.linkPath));
}
