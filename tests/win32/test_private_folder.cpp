// The installer's own folder, which only administrators may write, and the removal of whatever
// stood in its place without following links.
#include "Win32PrivateFolder.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

#include <aclapi.h>
#include <sddl.h>

#include <algorithm>

using namespace win32test;
namespace w = platform::win32;
using Reason = w::GuardRefusal::Reason;

namespace {

// The security of path as Windows reads it back, in the descriptor language; empty when unread.
std::wstring SecurityOf(const std::wstring& path)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                nullptr, nullptr, nullptr, nullptr, &descriptor)
        != ERROR_SUCCESS)
        return {};
    wchar_t* text = nullptr;
    std::wstring security;
    if (::ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1,
                                                               OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &text,
                                                               nullptr)) {
        security = text;
        ::LocalFree(text);
    }
    ::LocalFree(descriptor);
    return security;
}

w::FolderSecurity Judged(const wchar_t* sddl)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr)) {
        ADD_FAILURE() << "not a security descriptor: " << ToUtf8(sddl);
        return w::FolderSecurity::Unreadable;
    }
    const w::FolderSecurity judged = w::JudgeFolderSecurity(descriptor);
    ::LocalFree(descriptor);
    return judged;
}

// Wine 8 keeps no security descriptor of a file: it turns a DACL into Unix mode bits and reads
// back an owner and entries made up from them.
bool WineKeepsNoSecurity(const std::wstring& folder)
{
    return UnderWine() && SecurityOf(folder).rfind(L"O:BA", 0) != 0;
}

constexpr const char* kNoFileSecurity =
    "Wine cannot do this: file security descriptors: Wine 8 keeps none (it sets Unix mode bits and reads back "
    "an owner and entries made from them), so the folder's security as set cannot be read back: ";

bool Exists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsRealFolder(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
        && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

bool SetSecurity(const std::wstring& path, const wchar_t* sddl)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    ::GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted);
    const DWORD error = ::SetNamedSecurityInfoW(const_cast<wchar_t*>(path.c_str()), SE_FILE_OBJECT,
                                                DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                                nullptr, dacl, nullptr);
    ::LocalFree(descriptor);
    return error == ERROR_SUCCESS;
}

void ReadOnly(const std::wstring& path)
{
    ::SetFileAttributesW(path.c_str(), ::GetFileAttributesW(path.c_str()) | FILE_ATTRIBUTE_READONLY);
}

}  // namespace

TEST(Win32PrivateFolder, TheSecurityIsJudgedExactly)
{
    using S = w::FolderSecurity;
    const struct {
        const wchar_t* sddl;
        S judged;
    } cases[] = {
        {w::kPrivateFolderSecurity, S::Private},
        {L"O:BAD:P(A;OICI;0x1200a9;;;BU)(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)", S::Private},  // in any order
        // A folder a user made before the installation:
        {L"O:BUD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)", S::OwnerNotAdministrators},
        {L"O:S-1-5-21-1-2-3-1001D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)", S::OwnerNotAdministrators},
        // What a folder made under a drive root would inherit:
        {L"O:BAD:(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)", S::DaclNotProtected},
        {L"O:BA", S::DaclNotProtected},
        {L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)(A;OICI;FA;;;WD)", S::ForeignEntries},
        {L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1301bf;;;BU)", S::ForeignEntries},  // users may modify
        {L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;AU)", S::ForeignEntries},
        {L"O:BAD:P(D;OICI;FA;;;BU)(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)", S::ForeignEntries},       // a deny entry
        {L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)", S::ForeignEntries},                       // users cannot read
        {L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;SY)(A;OICI;0x1200a9;;;BU)", S::ForeignEntries},
        {L"O:BAD:P(A;OICIID;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)", S::ForeignEntries},  // inherited
        {L"O:BAD:P(A;OICIIO;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)", S::ForeignEntries},  // not on itself
        {L"O:BAD:P(A;CI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)", S::ForeignEntries},  // not on its files
        {L"O:BAD:PNO_ACCESS_CONTROL", S::ForeignEntries},  // no DACL: everybody may do everything
    };
    for (const auto& c : cases)
        EXPECT_EQ(Judged(c.sddl), c.judged) << ToUtf8(c.sddl);
    EXPECT_EQ(w::JudgeFolderSecurity(nullptr), S::Unreadable);
}

TEST(Win32PrivateFolder, MadeWithOnlyTheAdministratorsAllowedToWrite)
{
    const TempFolder temp;
    const std::wstring folder = temp.file(L"SistemaVOQ\\Instalador");
    w::GuardRefusal refusal;
    const bool made = w::EnsurePrivateFolder(folder, refusal);
    EXPECT_TRUE(IsRealFolder(temp.file(L"SistemaVOQ"))) << "the folder above is made when missing";
    ASSERT_TRUE(IsRealFolder(folder)) << ToUtf8(refusal.path) << " " << refusal.error;
    if (WineKeepsNoSecurity(folder)) {
        EXPECT_FALSE(made);
        EXPECT_EQ(refusal.reason, Reason::NotPrivate);
        GTEST_SKIP() << kNoFileSecurity << ToUtf8(SecurityOf(folder));
    }
    EXPECT_TRUE(made) << static_cast<int>(refusal.reason) << " " << refusal.error;
    EXPECT_EQ(ToUtf8(SecurityOf(folder)), ToUtf8(w::kPrivateFolderSecurity));
    EXPECT_TRUE(w::IsPrivateFolder(folder, refusal));
    // Everything made in it inherits the same entries, marked inherited.
    ASSERT_TRUE(WriteFileBytes(folder + L"\\UpdateTemp.journal", "x"));
    const std::string inherited = ToUtf8(SecurityOf(folder + L"\\UpdateTemp.journal"));
    for (const char* entry : {"(A;ID;FA;;;SY)", "(A;ID;FA;;;BA)", "(A;ID;0x1200a9;;;BU)"})
        EXPECT_NE(inherited.find(entry), std::string::npos) << inherited;
    EXPECT_EQ(std::count(inherited.begin(), inherited.end(), '('), 3) << inherited;
}

TEST(Win32PrivateFolder, AnythingElseAtThePathIsRemovedAndMadeAnew)
{
    const struct {
        const char* what;
        void (*plant)(const std::wstring& path);
    } cases[] = {
        {"a plain folder with files and a read-only subfolder",
         [](const std::wstring& path) {
             ::CreateDirectoryW(path.c_str(), nullptr);
             WriteFileBytes(path + L"\\UpdateTemp.journal", "p -> j\\evil.dll");
             ::CreateDirectoryW((path + L"\\UpdateTemp").c_str(), nullptr);
             WriteFileBytes(path + L"\\UpdateTemp\\p", "payload");
             ReadOnly(path + L"\\UpdateTemp\\p");
             ReadOnly(path + L"\\UpdateTemp");
         }},
        {"a folder that everybody may change",
         [](const std::wstring& path) {
             ::CreateDirectoryW(path.c_str(), nullptr);
             SetSecurity(path, L"D:P(A;OICI;FA;;;WD)");
             WriteFileBytes(path + L"\\UpdateTemp.journal", "p -> j\\evil.dll");
         }},
        {"a file",
         [](const std::wstring& path) { WriteFileBytes(path, "not a folder"); }},
        {"hidden, system and read-only files",
         [](const std::wstring& path) {
             ::CreateDirectoryW(path.c_str(), nullptr);
             WriteFileBytes(path + L"\\desktop.ini", "x");
             ::SetFileAttributesW((path + L"\\desktop.ini").c_str(),
                                  FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY);
         }},
    };
    const TempFolder temp;
    bool wineKeptNoSecurity = false;
    for (const auto& c : cases) {
        const std::wstring folder = temp.file(L"Instalador");
        c.plant(folder);
        ASSERT_TRUE(Exists(folder)) << c.what;
        w::GuardRefusal refusal;
        const bool made = w::EnsurePrivateFolder(folder, refusal);
        EXPECT_TRUE(IsRealFolder(folder)) << c.what;
        for (const wchar_t* planted : {L"\\UpdateTemp.journal", L"\\UpdateTemp", L"\\desktop.ini"})
            EXPECT_FALSE(Exists(folder + planted)) << c.what << ": " << ToUtf8(planted) << " left";
        if (WineKeepsNoSecurity(folder)) {
            wineKeptNoSecurity = true;
            EXPECT_EQ(refusal.reason, Reason::NotPrivate) << c.what;
        } else {
            EXPECT_TRUE(made) << c.what << ": " << static_cast<int>(refusal.reason) << " " << refusal.error;
            EXPECT_TRUE(w::IsPrivateFolder(folder, refusal)) << c.what;
        }
        EXPECT_TRUE(w::RemoveEntry(folder, refusal));
    }
    if (wineKeptNoSecurity)
        GTEST_SKIP() << kNoFileSecurity << "what stood at the path was removed and the folder made again";
}

TEST(Win32PrivateFolder, AJunctionAtThePathIsRemovedWithoutTouchingItsTarget)
{
    const TempFolder temp;
    const std::wstring target = temp.file(L"System32");
    ::CreateDirectoryW(target.c_str(), nullptr);
    ASSERT_TRUE(WriteFileBytes(target + L"\\kernel32.dll", "do sistema"));
    const std::wstring folder = temp.file(L"Instalador");
    if (!MakeJunction(folder, target))
        GTEST_SKIP() << kNoFolderLinks;
    w::GuardRefusal refusal;
    w::EnsurePrivateFolder(folder, refusal);
    EXPECT_TRUE(IsRealFolder(folder)) << "the junction itself went, and a folder took its place";
    EXPECT_EQ(ReadFileBytes(target + L"\\kernel32.dll"), "do sistema");
}

TEST(Win32PrivateFolder, AJunctionAboveThePathIsAFailureThatMakesNothing)
{
    const TempFolder temp;
    const std::wstring target = temp.file(L"Startup");
    ::CreateDirectoryW(target.c_str(), nullptr);
    const std::wstring junction = temp.file(L"SistemaVOQ");
    if (!MakeJunction(junction, target))
        GTEST_SKIP() << kNoFolderLinks;
    w::GuardRefusal refusal;
    EXPECT_FALSE(w::EnsurePrivateFolder(junction + L"\\Instalador", refusal));
    EXPECT_EQ(refusal.reason, Reason::ReparsePoint);
    EXPECT_EQ(ToUtf8(refusal.path), ToUtf8(w::PlainPath(w::ExtendedPath(junction))));
    EXPECT_FALSE(Exists(target + L"\\Instalador"));
    EXPECT_FALSE(w::IsPrivateFolder(junction + L"\\Instalador", refusal));
    EXPECT_EQ(refusal.reason, Reason::ReparsePoint);
    ::RemoveDirectoryW(junction.c_str());
}

TEST(Win32PrivateFolder, TheCheckChangesNothing)
{
    const TempFolder temp;
    const std::wstring folder = temp.file(L"Instalador");
    const std::wstring file = temp.file(L"arquivo");
    ::CreateDirectoryW(folder.c_str(), nullptr);
    ASSERT_TRUE(WriteFileBytes(folder + L"\\UpdateTemp.journal", "x"));
    ASSERT_TRUE(WriteFileBytes(file, "x"));
    const struct {
        std::wstring path;
        Reason reason;
    } cases[] = {
        {folder, Reason::NotPrivate},
        {file, Reason::NotAFolder},
        {temp.file(L"ausente"), Reason::Missing},
        {temp.file(L"ausente\\Instalador"), Reason::Missing},
        {L"C:\\", Reason::Unsupported},
    };
    for (const auto& c : cases) {
        w::GuardRefusal refusal;
        EXPECT_FALSE(w::IsPrivateFolder(c.path, refusal)) << ToUtf8(c.path);
        EXPECT_EQ(refusal.reason, c.reason) << ToUtf8(c.path);
    }
    EXPECT_EQ(ReadFileBytes(folder + L"\\UpdateTemp.journal"), "x");
}

TEST(Win32RemoveEntry, RemovesAWholeTreeOfReadOnlyEntries)
{
    const TempFolder temp;
    const std::wstring top = temp.file(L"UpdateCache");
    std::wstring folder = top;
    for (int level = 0; level < 4; ++level) {
        ::CreateDirectoryW(folder.c_str(), nullptr);
        // More names than one batch of the listing holds.
        for (int i = 0; i < (level == 0 ? 400 : 3); ++i) {
            const std::wstring file = folder + L"\\arquivo-de-um-pacote-com-nome-comprido-" + std::to_wstring(i) + L".dll";
            ASSERT_TRUE(WriteFileBytes(file, "x"));
            ReadOnly(file);
        }
        folder += L"\\sub";
    }
    ReadOnly(top + L"\\sub");
    w::GuardRefusal refusal;
    EXPECT_TRUE(w::RemoveEntry(top, refusal)) << ToUtf8(refusal.path) << " " << refusal.error;
    EXPECT_FALSE(Exists(top));
    EXPECT_TRUE(w::RemoveEntry(top, refusal)) << "nothing there is success";
}

TEST(Win32RemoveEntry, AnEntrySomebodyKeepsOpenIsAFailureNamingIt)
{
    const TempFolder temp;
    const std::wstring top = temp.file(L"UpdateTemp");
    ::CreateDirectoryW(top.c_str(), nullptr);
    const std::wstring file = top + L"\\p";
    ASSERT_TRUE(WriteFileBytes(file, "x"));
    const HANDLE open = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(open, INVALID_HANDLE_VALUE);
    w::GuardRefusal refusal;
    EXPECT_FALSE(w::RemoveEntry(top, refusal));
    EXPECT_EQ(refusal.reason, Reason::NotRemoved);
    EXPECT_EQ(ToUtf8(refusal.path), ToUtf8(w::PlainPath(w::ExtendedPath(file))));
    EXPECT_EQ(refusal.error, static_cast<std::uint32_t>(ERROR_SHARING_VIOLATION));
    ::CloseHandle(open);
    EXPECT_TRUE(w::RemoveEntry(top, refusal));
    EXPECT_FALSE(Exists(top));
}

TEST(Win32RemoveEntry, TooDeepATreeIsAFailure)
{
    const TempFolder temp;
    const std::wstring top = temp.file(L"d");
    std::wstring folder = L"\\\\?\\" + top;
    for (int level = 0; level <= w::kRemovalDepth + 1; ++level) {
        ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr)) << level << " " << ::GetLastError();
        folder += L"\\d";
    }
    // Wine 8 tells the final path of nothing longer than MAX_PATH characters (its
    // GetFinalPathNameByHandleW answers ERROR_MORE_DATA whatever the buffer), so that every
    // guard fails there before any depth is reached.
    const HANDLE deepest = ::CreateFileW(folder.substr(0, folder.size() - 2).c_str(), FILE_READ_ATTRIBUTES,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(deepest, INVALID_HANDLE_VALUE);
    const bool finalPathTold = !w::FinalPathOf(reinterpret_cast<std::intptr_t>(deepest)).empty();
    ::CloseHandle(deepest);

    w::GuardRefusal refusal;
    EXPECT_FALSE(w::RemoveEntry(top, refusal));
    EXPECT_EQ(refusal.reason, Reason::NotRemoved);
    if (finalPathTold || !UnderWine()) {
        EXPECT_EQ(refusal.error, static_cast<std::uint32_t>(ERROR_FILENAME_EXCED_RANGE));
    }
    EXPECT_TRUE(Exists(top)) << "nothing above the limit is removed";
    for (; folder.size() > 4 + top.size(); folder.resize(folder.size() - 2))
        ::RemoveDirectoryW(folder.c_str());
    if (!finalPathTold && UnderWine())
        GTEST_SKIP() << "Wine cannot do this: paths longer than MAX_PATH: GetFinalPathNameByHandleW answers "
                        "ERROR_MORE_DATA for them, so the guards refuse them before the depth limit is reached";
}
