#include "Win32PrivateFolder.h"

#include "Win32Handle.h"

#include <aclapi.h>
#include <sddl.h>

namespace platform::win32 {

const wchar_t kPrivateFolderSecurity[] = L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)";

namespace {

class WellKnownSid {
public:
    explicit WellKnownSid(WELL_KNOWN_SID_TYPE type)
    {
        DWORD size = sizeof FBuffer;
        FMade = ::CreateWellKnownSid(type, nullptr, FBuffer, &size) != FALSE;
    }
    bool equals(PSID sid) const { return FMade && sid && ::EqualSid(const_cast<BYTE*>(FBuffer), sid); }

private:
    BYTE FBuffer[SECURITY_MAX_SID_SIZE] = {};
    bool FMade = false;
};

// A security descriptor that LocalFree releases, as the security calls hand them out.
class LocalSecurity {
public:
    LocalSecurity() = default;
    LocalSecurity(const LocalSecurity&) = delete;
    LocalSecurity& operator=(const LocalSecurity&) = delete;
    ~LocalSecurity()
    {
        if (FDescriptor)
            ::LocalFree(FDescriptor);
    }
    PSECURITY_DESCRIPTOR* out() { return &FDescriptor; }
    PSECURITY_DESCRIPTOR get() const { return FDescriptor; }

private:
    PSECURITY_DESCRIPTOR FDescriptor = nullptr;
};

bool CreatePrivateFolder(const std::wstring& extended)
{
    // Made with its security at once: there is no moment at which the folder carries the rights
    // it would inherit from the folder above (which users may write, when it is a drive root).
    LocalSecurity security;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(kPrivateFolderSecurity, SDDL_REVISION_1, security.out(), nullptr))
        return false;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, security.get(), FALSE};
    return ::CreateDirectoryW(extended.c_str(), &attributes) != FALSE;
}

}  // namespace

bool FileSecurityKept()
{
    static const bool wine = ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return !wine;
}

FolderSecurity JudgeFolderSecurity(const void* securityDescriptor)
{
    const auto descriptor = const_cast<PSECURITY_DESCRIPTOR>(securityDescriptor);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    if (!descriptor || !::IsValidSecurityDescriptor(descriptor) || !::GetSecurityDescriptorControl(descriptor, &control, &revision)
        || !::GetSecurityDescriptorOwner(descriptor, &owner, &defaulted))
        return FolderSecurity::Unreadable;
    if (!WellKnownSid(WinBuiltinAdministratorsSid).equals(owner))
        return FolderSecurity::OwnerNotAdministrators;
    if ((control & SE_DACL_PROTECTED) == 0)
        return FolderSecurity::DaclNotProtected;
    BOOL present = FALSE;
    PACL dacl = nullptr;
    if (!::GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted))
        return FolderSecurity::Unreadable;
    // No DACL at all lets everybody do everything.
    ACL_SIZE_INFORMATION size{};
    if (!present || !dacl || !::GetAclInformation(dacl, &size, sizeof size, AclSizeInformation) || size.AceCount != 3)
        return FolderSecurity::ForeignEntries;

    struct Expected {
        WellKnownSid sid;
        ACCESS_MASK rights;
        bool seen;
    } expected[] = {
        {WellKnownSid(WinLocalSystemSid), FILE_ALL_ACCESS, false},
        {WellKnownSid(WinBuiltinAdministratorsSid), FILE_ALL_ACCESS, false},
        {WellKnownSid(WinBuiltinUsersSid), FILE_GENERIC_READ | FILE_GENERIC_EXECUTE, false},
    };
    for (DWORD i = 0; i < size.AceCount; ++i) {
        void* ace = nullptr;
        if (!::GetAce(dacl, i, &ace))
            return FolderSecurity::Unreadable;
        const auto* header = static_cast<const ACE_HEADER*>(ace);
        // Inherited by both kinds of children, applying to the folder itself too, set here rather
        // than inherited: any other flag, and any entry but an allowing one, is foreign.
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || header->AceFlags != (OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE))
            return FolderSecurity::ForeignEntries;
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        bool matched = false;
        for (Expected& entry : expected) {
            if (!entry.seen && entry.rights == allowed->Mask && entry.sid.equals(&allowed->SidStart)) {
                entry.seen = matched = true;
                break;
            }
        }
        if (!matched)
            return FolderSecurity::ForeignEntries;
    }
    return FolderSecurity::Private;
}

bool IsPrivateFolder(const std::wstring& path, GuardRefusal& refusal)
{
    const std::wstring extended = ExtendedPath(path);
    if (ExtendedParent(extended).empty())
        return Refuse(refusal, GuardRefusal::Reason::Unsupported, path);
    HeldFolders held;
    if (!HoldPathFolders(extended, held, refusal))
        return false;
    if (!held.missing.empty())
        return Refuse(refusal, GuardRefusal::Reason::Missing, held.missing);
    if (held.endsInFile || held.handles().empty())
        return Refuse(refusal, GuardRefusal::Reason::NotAFolder, extended);

    // The held folder itself, asked for its security: no swap can come between the walk and this.
    const FileHandle folder(::ReOpenFile(AsHandle(held.handles().back()), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT));
    if (!folder.valid()) {
        const DWORD error = ::GetLastError();
        // A folder that hides its security from the administrators is not theirs.
        return Refuse(refusal, error == ERROR_ACCESS_DENIED ? GuardRefusal::Reason::NotPrivate : GuardRefusal::Reason::NotOpened,
                      extended, error);
    }
    LocalSecurity security;
    const DWORD error = ::GetSecurityInfo(folder.get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                          nullptr, nullptr, nullptr, nullptr, security.out());
    if (error != ERROR_SUCCESS)
        return Refuse(refusal, GuardRefusal::Reason::NotOpened, extended, error);
    if (JudgeFolderSecurity(security.get()) != FolderSecurity::Private)
        return Refuse(refusal, GuardRefusal::Reason::NotPrivate, extended);
    return true;
}

bool EnsurePrivateFolder(const std::wstring& path, GuardRefusal& refusal)
{
    const std::wstring extended = ExtendedPath(path);
    const std::wstring parent = ExtendedParent(extended);
    if (parent.empty())
        return Refuse(refusal, GuardRefusal::Reason::Unsupported, path);

    // The folders above, made one at a time, each inside a held and checked one; they are held
    // until the end, so that none can be swapped for a link while the folder is judged and made.
    HeldFolders above;
    for (std::size_t made = 0;; ++made) {
        if (!HoldPathFolders(parent, above, refusal))
            return false;
        if (above.endsInFile)
            return Refuse(refusal, GuardRefusal::Reason::NotAFolder, parent);
        if (above.missing.empty())
            break;
        if (made > parent.size())  // somebody removes what is made as fast as it is made
            return Refuse(refusal, GuardRefusal::Reason::NotCreated, above.missing);
        if (!::CreateDirectoryW(above.missing.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
            return Refuse(refusal, GuardRefusal::Reason::NotCreated, above.missing, ::GetLastError());
    }

    // A user who can write the folder above may make something at path between the removal and
    // the making: then it is judged again, a few times at most.
    for (int round = 0; round < 3; ++round) {
        GuardRefusal judged;
        if (IsPrivateFolder(extended, judged))
            return true;
        if (judged.reason != GuardRefusal::Reason::Missing && !RemoveEntry(extended, refusal))
            return false;
        if (!CreatePrivateFolder(extended)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_ALREADY_EXISTS)
                continue;
            return Refuse(refusal, GuardRefusal::Reason::NotCreated, extended, error);
        }
        return IsPrivateFolder(extended, refusal);
    }
    return Refuse(refusal, GuardRefusal::Reason::NotCreated, extended, ERROR_ALREADY_EXISTS);
}

}  // namespace platform::win32
