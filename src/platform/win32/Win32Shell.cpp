#include "Win32Shell.h"

#include "Win32Com.h"

#include <windows.h>
#include <shellapi.h>

namespace platform::win32 {

bool RunElevated(const std::wstring& file, const std::wstring& parameters)
{
    // Shell extensions may be COM objects; the shell wants the calling thread ready for them.
    const ComApartment com;
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof request;
    // 0x100 | 0x400: the launcher ends right after this call, so the shell must have handed
    // the request over before it returns; a declined prompt must not show an error box.
    request.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    request.hwnd = nullptr;
    request.lpVerb = L"runas";
    request.lpFile = file.c_str();
    request.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    request.nShow = SW_SHOWNORMAL;
    return ::ShellExecuteExW(&request) != FALSE;
}

bool OpenUrl(const std::wstring& url)
{
    const ComApartment com;
    const HINSTANCE result = ::ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Values up to 32 are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace platform::win32
