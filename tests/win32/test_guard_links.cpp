// The guards against links that their attributes do not show: a Unix link as Wine shows it (a
// folder, whatever is asked), and short names, which are no links and must not be taken for one.
#include "Win32Guard.h"
#include "Win32PrivateFolder.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

#include <io.h>

using namespace win32test;
namespace w = platform::win32;
using Reason = w::GuardRefusal::Reason;

namespace {

bool Exists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring Plain(const std::wstring& path)
{
    return w::PlainPath(w::ExtendedPath(path));
}

}  // namespace

TEST(Win32GuardLinks, NoGuardGoesThroughAUnixLinkThatWineFollows)
{
    // run-under-wine's prefix holds C:\instalador-links\SistemaVOQ, a Unix link to the folder
    // System32 beside it (it lies in the right folder, by another name), and kernel32-link.dll,
    // one to the file in it.
    const std::wstring link = Environment(L"INSTALADOR_WINE_FOLDER_LINK");
    if (link.empty())
        GTEST_SKIP() << "only in run-under-wine's prefix; on Windows the junction tests show the same";
    const std::wstring target = link.substr(0, link.rfind(L'\\')) + L"\\System32";
    ASSERT_EQ(ReadFileBytes(target + L"\\kernel32.dll"), "do sistema") << "the link leads there";

    for (const std::wstring& path : {link, link + L"\\kernel32.dll", link + L"\\Instalador\\UpdateTemp"}) {
        w::HeldFolders held;
        w::GuardRefusal refusal;
        EXPECT_FALSE(w::HoldPathFolders(path, held, refusal)) << ToUtf8(path);
        EXPECT_EQ(refusal.reason, Reason::Displaced) << ToUtf8(path);
        EXPECT_EQ(ToUtf8(refusal.path), ToUtf8(Plain(link))) << ToUtf8(path);
    }

    w::GuardRefusal refusal;
    EXPECT_FALSE(w::EnsurePrivateFolder(link + L"\\Instalador", refusal));
    EXPECT_EQ(ToUtf8(refusal.path), ToUtf8(Plain(link)));
    EXPECT_FALSE(Exists(target + L"\\Instalador")) << "nothing made where the link leads";

    // The installer's folder planted as the link: refused, and what it leads to left alone.
    EXPECT_FALSE(w::EnsurePrivateFolder(link, refusal));
    EXPECT_EQ(refusal.reason, Reason::Displaced);
    EXPECT_FALSE(w::RemoveEntry(link, refusal));
    EXPECT_EQ(refusal.reason, Reason::Displaced);
    EXPECT_FALSE(w::IsPrivateFolder(link, refusal));
    EXPECT_EQ(ReadFileBytes(target + L"\\kernel32.dll"), "do sistema");

    // A file is judged by its own name only: one reached by a linked name is refused.
    const std::wstring linkedFile = link.substr(0, link.rfind(L'\\')) + L"\\kernel32-link.dll";
    ASSERT_EQ(ReadFileBytes(linkedFile), "do sistema");
    EXPECT_EQ(w::OpenHeldFile(linkedFile, refusal), -1);
    EXPECT_EQ(refusal.reason, Reason::Displaced);
}

TEST(Win32GuardLinks, AShortNameIsNoLink)
{
    const TempFolder temp;
    const std::wstring folder = temp.file(L"Arquivos de Programas do Sistema");
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(WriteFileBytes(folder + L"\\grFingerX.dll", "MZ"));
    wchar_t shortPath[MAX_PATH * 2] = {};
    const DWORD length = ::GetShortPathNameW(folder.c_str(), shortPath, MAX_PATH * 2);
    const std::wstring shortFolder(shortPath, length);
    if (length == 0 || shortFolder.substr(shortFolder.rfind(L'\\')) == folder.substr(folder.rfind(L'\\')))
        GTEST_SKIP() << "this volume keeps no short names";

    w::HeldFolders held;
    w::GuardRefusal refusal;
    EXPECT_TRUE(w::HoldPathFolders(shortFolder + L"\\grFingerX.dll", held, refusal))
        << static_cast<int>(refusal.reason) << " " << ToUtf8(refusal.path);
    const int file = w::OpenHeldFile(shortFolder + L"\\grFingerX.dll", refusal);
    EXPECT_GE(file, 0) << static_cast<int>(refusal.reason);
    if (file >= 0)
        ::_close(file);
    held = w::HeldFolders();
    EXPECT_TRUE(w::RemoveEntry(shortFolder, refusal)) << static_cast<int>(refusal.reason) << " " << ToUtf8(refusal.path);
    EXPECT_FALSE(Exists(folder));
}
