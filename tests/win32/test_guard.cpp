// Paths walked and held without following links, and files held for reading while they are used.
#include "Win32Guard.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

#include <io.h>

using namespace win32test;
namespace w = platform::win32;
using Reason = w::GuardRefusal::Reason;

namespace {

std::wstring Folder(const std::wstring& path)
{
    ::CreateDirectoryW(path.c_str(), nullptr);
    return path;
}

std::string ReadAll(int descriptor)
{
    std::string bytes;
    char buffer[4096];
    for (int got; (got = ::_read(descriptor, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(got));
    return bytes;
}

// What another program gets when it opens path so.
DWORD OpenError(const std::wstring& path, DWORD access, DWORD share, DWORD flags = 0)
{
    const HANDLE handle = ::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return ::GetLastError();
    ::CloseHandle(handle);
    return ERROR_SUCCESS;
}

DWORD MoveError(const std::wstring& from, const std::wstring& to, DWORD flags = 0)
{
    return ::MoveFileExW(from.c_str(), to.c_str(), flags) ? ERROR_SUCCESS : ::GetLastError();
}

// The components of path below its drive root.
std::size_t Depth(const std::wstring& path)
{
    const std::wstring extended = w::ExtendedPath(path);
    std::size_t depth = 0;
    for (std::size_t i = w::ExtendedRootLength(extended); i < extended.size(); ++i)
        depth += extended[i] == L'\\' ? 1 : 0;
    return depth + 1;
}

}  // namespace

TEST(Win32GuardPaths, EveryKindOfPathInItsExtendedForm)
{
    const struct {
        const wchar_t* given;
        const wchar_t* extended;  // empty: refused
        const wchar_t* parent;
    } cases[] = {
        {L"C:\\SistemaVOQ\\UpdateTemp", L"\\\\?\\C:\\SistemaVOQ\\UpdateTemp", L"\\\\?\\C:\\SistemaVOQ"},
        {L"C:/SistemaVOQ/UpdateTemp/", L"\\\\?\\C:\\SistemaVOQ\\UpdateTemp", L"\\\\?\\C:\\SistemaVOQ"},
        {L"C:\\SistemaVOQ\\..\\Instalador", L"\\\\?\\C:\\Instalador", L"\\\\?\\C:\\"},
        // Windows drops the last name's trailing dots and spaces: this is the file it opens.
        {L"C:\\SistemaVOQ\\version.upd. ", L"\\\\?\\C:\\SistemaVOQ\\version.upd", L"\\\\?\\C:\\SistemaVOQ"},
        {L"C:\\", L"\\\\?\\C:\\", L""},
        {L"\\\\servidor\\loja\\SistemaVOQ\\a.dll", L"\\\\?\\UNC\\servidor\\loja\\SistemaVOQ\\a.dll",
         L"\\\\?\\UNC\\servidor\\loja\\SistemaVOQ"},
        {L"\\\\servidor\\loja\\a.dll", L"\\\\?\\UNC\\servidor\\loja\\a.dll", L"\\\\?\\UNC\\servidor\\loja\\"},
        {L"\\\\servidor\\loja", L"\\\\?\\UNC\\servidor\\loja", L""},
        // A "\\?\" path is what its writer meant, a trailing dot included.
        {L"\\\\?\\C:\\SistemaVOQ\\version.upd.", L"\\\\?\\C:\\SistemaVOQ\\version.upd.", L"\\\\?\\C:\\SistemaVOQ"},
        {L"\\\\?\\UNC\\servidor\\loja\\x\\", L"\\\\?\\UNC\\servidor\\loja\\x", L"\\\\?\\UNC\\servidor\\loja\\"},
        {L"NUL", L"", L""},
        {L"\\\\.\\COM1", L"", L""},
        {L"\\\\?\\Volume{00000000-0000-0000-0000-000000000000}\\x", L"", L""},
        {L"\\\\servidor", L"", L""},
        {L"", L"", L""},
    };
    for (const auto& c : cases) {
        const std::wstring extended = w::ExtendedPath(c.given);
        EXPECT_EQ(ToUtf8(extended), ToUtf8(c.extended)) << ToUtf8(c.given);
        EXPECT_EQ(ToUtf8(w::ExtendedParent(extended)), ToUtf8(c.parent)) << ToUtf8(c.given);
    }
    EXPECT_EQ(ToUtf8(w::PlainPath(L"\\\\?\\C:\\SistemaVOQ")), "C:\\SistemaVOQ");
    EXPECT_EQ(ToUtf8(w::PlainPath(L"\\\\?\\UNC\\servidor\\loja\\x")), "\\\\servidor\\loja\\x");

    // A relative path lies in the current folder.
    const std::wstring relative = w::ExtendedPath(L"pasta\\a.dll");
    EXPECT_EQ(relative.rfind(L"\\\\?\\", 0), 0u) << ToUtf8(relative);
    EXPECT_EQ(relative.substr(relative.size() - 12), L"\\pasta\\a.dll") << ToUtf8(relative);
}

TEST(Win32GuardPaths, AnEntryLiesDirectlyInItsFolderOnly)
{
    const struct {
        const wchar_t* child;
        const wchar_t* folder;
        bool inside;
    } cases[] = {
        {L"\\\\?\\C:\\SistemaVOQ", L"\\\\?\\C:\\", true},
        {L"\\\\?\\C:\\SistemaVOQ\\UpdateTemp", L"\\\\?\\C:\\SistemaVOQ", true},
        {L"\\\\?\\c:\\SISTEMAVOQ\\UpdateTemp", L"\\\\?\\C:\\SistemaVOQ", true},  // as Windows compares names
        {L"\\\\?\\C:\\SistemaVOQ2\\UpdateTemp", L"\\\\?\\C:\\SistemaVOQ", false},
        {L"\\\\?\\C:\\SistemaVOQ.bak", L"\\\\?\\C:\\SistemaVOQ", false},
        {L"\\\\?\\C:\\SistemaVOQ\\UpdateTemp\\p", L"\\\\?\\C:\\SistemaVOQ", false},
        {L"\\\\?\\C:\\SistemaVOQ", L"\\\\?\\C:\\SistemaVOQ", false},
        {L"\\\\?\\C:\\SistemaVOQ\\", L"\\\\?\\C:\\SistemaVOQ", false},
        {L"\\\\?\\C:\\Windows\\System32", L"\\\\?\\C:\\SistemaVOQ", false},
        {L"\\\\?\\UNC\\servidor\\loja\\x", L"\\\\?\\UNC\\servidor\\loja", true},
        {L"\\\\?\\C:\\x", L"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(w::LiesDirectlyIn(c.child, c.folder), c.inside) << ToUtf8(c.child) << " in " << ToUtf8(c.folder);
}

TEST(Win32HoldPath, HeldFoldersCannotBeRenamedOrRemovedWhileTheFileCanBeReplaced)
{
    const TempFolder temp;
    const std::wstring a = Folder(temp.file(L"a"));
    const std::wstring b = Folder(a + L"\\b");
    const std::wstring empty = Folder(b + L"\\vazia");
    const std::wstring file = b + L"\\journal";
    ASSERT_TRUE(WriteFileBytes(file, "antes"));
    ASSERT_TRUE(WriteFileBytes(temp.file(L"novo"), "depois"));

    {
        w::HeldFolders held;
        w::GuardRefusal refusal;
        ASSERT_TRUE(w::HoldPathFolders(file, held, refusal)) << ToUtf8(refusal.path);
        EXPECT_TRUE(held.endsInFile);
        EXPECT_TRUE(held.missing.empty());
        EXPECT_EQ(held.handles().size(), Depth(file) - 1) << "every folder from the drive root down, not the file";
        w::HeldFolders heldEmpty;
        ASSERT_TRUE(w::HoldPathFolders(empty, heldEmpty, refusal)) << ToUtf8(refusal.path);
        EXPECT_FALSE(heldEmpty.endsInFile);
        EXPECT_EQ(heldEmpty.handles().size(), Depth(empty));

        for (const std::wstring& folder : {a, b, empty})
            EXPECT_EQ(MoveError(folder, folder + L"-movida"), static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << ToUtf8(folder);
        EXPECT_FALSE(::RemoveDirectoryW(empty.c_str()));
        EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        EXPECT_EQ(OpenError(b, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_FLAG_BACKUP_SEMANTICS),
                  static_cast<DWORD>(ERROR_SHARING_VIOLATION));

        // The file was checked, not held: the caller writes it by a rename onto it.
        EXPECT_EQ(MoveError(temp.file(L"novo"), file, MOVEFILE_REPLACE_EXISTING), static_cast<DWORD>(ERROR_SUCCESS));
        EXPECT_EQ(ReadFileBytes(file), "depois");
    }
    // Let go with the hold.
    EXPECT_EQ(MoveError(a, a + L"-movida"), static_cast<DWORD>(ERROR_SUCCESS));
}

TEST(Win32HoldPath, TheWalkEndsAtWhatIsMissingOrAtAFile)
{
    const TempFolder temp;
    const std::wstring a = Folder(temp.file(L"a"));
    ASSERT_TRUE(WriteFileBytes(a + L"\\arquivo", "x"));
    w::HeldFolders held;
    w::GuardRefusal refusal;

    ASSERT_TRUE(w::HoldPathFolders(a + L"\\falta\\UpdateTemp\\p", held, refusal));
    EXPECT_EQ(ToUtf8(held.missing), ToUtf8(w::ExtendedPath(a + L"\\falta")));
    EXPECT_FALSE(held.endsInFile);
    EXPECT_EQ(held.handles().size(), Depth(a));

    ASSERT_TRUE(w::HoldPathFolders(a + L"\\arquivo\\p", held, refusal));
    EXPECT_TRUE(held.endsInFile) << "a file where a folder should be: the use fails by itself";
    EXPECT_TRUE(held.missing.empty());
    EXPECT_EQ(held.handles().size(), Depth(a));
}

TEST(Win32HoldPath, AFolderSomebodyKeepsOpenForRemovalIsNotHeld)
{
    const TempFolder temp;
    const std::wstring a = Folder(temp.file(L"a"));
    const HANDLE other = ::CreateFileW(a.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    w::HeldFolders held;
    w::GuardRefusal refusal;
    EXPECT_FALSE(w::HoldPathFolders(a + L"\\p", held, refusal));
    EXPECT_EQ(refusal.reason, Reason::NotOpened);
    EXPECT_EQ(ToUtf8(refusal.path), ToUtf8(w::PlainPath(w::ExtendedPath(a))));
    EXPECT_EQ(refusal.error, static_cast<std::uint32_t>(ERROR_SHARING_VIOLATION));
    EXPECT_TRUE(held.handles().empty());
    ::CloseHandle(other);
}

TEST(Win32HoldPath, AJunctionOnThePathIsRefusedByName)
{
    const TempFolder temp;
    const std::wstring target = Folder(temp.file(L"alvo"));
    const std::wstring junction = temp.file(L"UpdateTemp");
    if (!MakeJunction(junction, target))
        GTEST_SKIP() << kNoFolderLinks;
    for (const std::wstring& path : {junction + L"\\p", junction}) {
        w::HeldFolders held;
        w::GuardRefusal refusal;
        EXPECT_FALSE(w::HoldPathFolders(path, held, refusal)) << ToUtf8(path);
        EXPECT_EQ(refusal.reason, Reason::ReparsePoint) << ToUtf8(path);
        EXPECT_EQ(ToUtf8(refusal.path), ToUtf8(w::PlainPath(w::ExtendedPath(junction))));
    }
    ::RemoveDirectoryW(junction.c_str());
}

TEST(Win32HoldPath, WhatIsNoPathOnADriveIsRefused)
{
    for (const wchar_t* path : {L"NUL", L"\\\\.\\COM1", L""}) {
        w::HeldFolders held;
        w::GuardRefusal refusal;
        EXPECT_FALSE(w::HoldPathFolders(path, held, refusal)) << ToUtf8(path);
        EXPECT_EQ(refusal.reason, Reason::Unsupported) << ToUtf8(path);
    }
}

TEST(Win32HoldFile, NobodyWritesRenamesOrRemovesAHeldFileWhileItIsStillRead)
{
    const TempFolder temp;
    const std::wstring file = temp.file(L"grFingerX.dll");
    const char raw[] = "MZ\x90\0\r\n\x1a conte\xc3\xba" "do";  // binary: no text-mode translation may touch it
    const std::string bytes(raw, sizeof raw - 1);
    ASSERT_TRUE(WriteFileBytes(file, bytes));
    ASSERT_TRUE(WriteFileBytes(temp.file(L"trocada.dll"), "bytes de outro usuário"));

    w::GuardRefusal refusal;
    const int held = w::OpenHeldFile(file, refusal);
    ASSERT_GE(held, 0) << ToUtf8(refusal.path) << " " << refusal.error;

    EXPECT_EQ(OpenError(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE),
              static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(OpenError(file, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE),
              static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(::DeleteFileW(file.c_str()));
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(MoveError(file, temp.file(L"movida.dll")), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_NE(MoveError(temp.file(L"trocada.dll"), file, MOVEFILE_REPLACE_EXISTING), static_cast<DWORD>(ERROR_SUCCESS));

    // Readers still read it: the copy into a system folder, regsvr32's load.
    EXPECT_EQ(OpenError(file, GENERIC_READ, FILE_SHARE_READ), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(::CopyFileW(file.c_str(), temp.file(L"copia.dll").c_str(), FALSE)) << ::GetLastError();
    EXPECT_EQ(ReadFileBytes(temp.file(L"copia.dll")), bytes);

    EXPECT_EQ(ReadAll(held), bytes) << "read from the start, byte for byte";
    ::_close(held);
    EXPECT_TRUE(::DeleteFileW(file.c_str())) << "let go with its descriptor";
}

TEST(Win32HoldFile, AHeldDllIsStillLoaded)
{
    // What regsvr32 does with the DLL it registers: LoadLibrary opens it for reading and
    // execution, sharing reading and removal, which a hold sharing reading allows.
    const std::wstring fixture = UnderWine() ? WindowsPathOfUnix(INSTALADOR_PE_FIXTURE_DIR "/amd64.dll")
                                             : FromUtf8(INSTALADOR_PE_FIXTURE_DIR "/amd64.dll");
    const TempFolder temp;
    const std::wstring dll = temp.file(L"grFingerX.dll");
    ASSERT_TRUE(::CopyFileW(fixture.c_str(), dll.c_str(), FALSE)) << ToUtf8(fixture);

    w::GuardRefusal refusal;
    const int held = w::OpenHeldFile(dll, refusal);
    ASSERT_GE(held, 0);
    const HMODULE loaded = ::LoadLibraryW(dll.c_str());
    EXPECT_NE(loaded, nullptr) << ::GetLastError();
    if (loaded)
        ::FreeLibrary(loaded);
    EXPECT_EQ(OpenError(dll, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE),
              static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    ::_close(held);
}

TEST(Win32HoldFile, OnlyAPlainFileIsHeld)
{
    const TempFolder temp;
    const std::wstring folder = Folder(temp.file(L"pasta.dll"));
    const struct {
        std::wstring path;
        Reason reason;
        DWORD error;
    } cases[] = {
        {folder, Reason::NotAFile, ERROR_ACCESS_DENIED},
        {temp.file(L"ausente.dll"), Reason::NotOpened, ERROR_FILE_NOT_FOUND},
        {L"NUL", Reason::Unsupported, 0},
        {L"\\\\.\\COM1", Reason::Unsupported, 0},
    };
    for (const auto& c : cases) {
        w::GuardRefusal refusal;
        EXPECT_EQ(w::OpenHeldFile(c.path, refusal), -1) << ToUtf8(c.path);
        EXPECT_EQ(refusal.reason, c.reason) << ToUtf8(c.path);
        if (c.error != 0) {
            EXPECT_EQ(refusal.error, static_cast<std::uint32_t>(c.error)) << ToUtf8(c.path);
        }
    }
}

TEST(Win32HoldFile, ALinkIsNotHeld)
{
    const TempFolder temp;
    const std::wstring target = temp.file(L"alvo.dll");
    ASSERT_TRUE(WriteFileBytes(target, "MZ"));
    const std::wstring link = temp.file(L"grFingerX.dll");
    // A file link needs a privilege that an elevated administrator holds; Wine answers success
    // and makes nothing.
    if (!::CreateSymbolicLinkW(link.c_str(), target.c_str(), 0) || ::GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "Wine cannot do this: folder links: nor file links, which need a privilege on Windows";
    w::GuardRefusal refusal;
    EXPECT_EQ(w::OpenHeldFile(link, refusal), -1);
    EXPECT_EQ(refusal.reason, Reason::ReparsePoint);
    ::DeleteFileW(link.c_str());
}
