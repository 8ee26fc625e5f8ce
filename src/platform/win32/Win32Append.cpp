#include "Win32Append.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace platform::win32 {
namespace {

int Refuse(HANDLE handle, AppendRefusal& refusal, AppendRefusal::Reason reason, DWORD error = 0)
{
    ::CloseHandle(handle);
    refusal.reason = reason;
    refusal.error = error;
    return -1;
}

}  // namespace

int OpenAppendDescriptor(const std::wstring& path, AppendRefusal& refusal)
{
    // FILE_APPEND_DATA without FILE_WRITE_DATA: every write lands at the end, whatever the
    // position.
    const HANDLE handle = ::CreateFileW(path.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        refusal = {AppendRefusal::Reason::NotOpened, ::GetLastError()};
        return -1;
    }
    const DWORD kind = ::GetFileType(handle);
    if (kind == FILE_TYPE_DISK) {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!::GetFileInformationByHandle(handle, &info))
            return Refuse(handle, refusal, AppendRefusal::Reason::NotOpened, ::GetLastError());
        // Opened as what it is, a link or junction is the reparse point itself, never its target.
        if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            return Refuse(handle, refusal, AppendRefusal::Reason::Link);
        if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return Refuse(handle, refusal, AppendRefusal::Reason::NotAFile);
        if (info.nNumberOfLinks > 1)
            return Refuse(handle, refusal, AppendRefusal::Reason::SecondName);
    } else if (kind != FILE_TYPE_CHAR) {
        return Refuse(handle, refusal, AppendRefusal::Reason::NotAFile);
    }
    // Binary (no _O_TEXT): the caller asks for text mode when it wants CR LF.
    const int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_APPEND);
    if (descriptor < 0)
        return Refuse(handle, refusal, AppendRefusal::Reason::NotOpened, ERROR_TOO_MANY_OPEN_FILES);
    return descriptor;
}

void CloseDescriptor(int descriptor)
{
    ::_close(descriptor);
}

std::wstring SystemMessage(unsigned long error)
{
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length > 0 ? std::wstring(text, length) : L"erro " + std::to_wstring(error);
    if (text)
        ::LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    return message;
}

}  // namespace platform::win32
