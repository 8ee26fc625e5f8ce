#include "Win32ShellLink.h"

#include "Win32Com.h"

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace platform::win32 {

bool CreateShellLink(const NewShellLink& wanted)
{
    const ComApartment com;
    if (!com.usable())
        return false;
    ComPtr<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.out())))
        return false;
    if (wanted.runAsAdministrator) {
        // Added to the flags the link object keeps for itself (Unicode strings and the like).
        ComPtr<IShellLinkDataList> data;
        DWORD flags = 0;
        if (FAILED(link->QueryInterface(IID_IShellLinkDataList, data.out())) || FAILED(data->GetFlags(&flags))
            || FAILED(data->SetFlags(flags | kRunAsUserFlag)))
            return false;
    }
    if (FAILED(link->SetDescription(wanted.description.c_str())) || FAILED(link->SetPath(wanted.target.c_str()))
        || FAILED(link->SetWorkingDirectory(wanted.workingDirectory.c_str())))
        return false;
    if (!wanted.arguments.empty() && FAILED(link->SetArguments(wanted.arguments.c_str())))
        return false;
    if (!wanted.iconLocation.empty() && FAILED(link->SetIconLocation(wanted.iconLocation.c_str(), 0)))
        return false;

    ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.out())))
        return false;
    // An old shortcut of that name goes first, so a link that cannot be saved leaves none.
    if (!::DeleteFileW(wanted.linkPath.c_str()) && ::GetLastError() != ERROR_FILE_NOT_FOUND)
        return false;
    return SUCCEEDED(file->Save(wanted.linkPath.c_str(), TRUE));
}

}  // namespace platform::win32
