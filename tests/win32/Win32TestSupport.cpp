#include "Win32TestSupport.h"

#include <winioctl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace win32test {
namespace {

std::wstring UniqueSuffix()
{
    static std::atomic<unsigned> counter{0};
    return std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
}

template <class Function>
Function WineExport(const char* name)
{
    const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    const FARPROC address = kernel ? ::GetProcAddress(kernel, name) : nullptr;
    return address ? reinterpret_cast<Function>(reinterpret_cast<void*>(address)) : nullptr;
}

}  // namespace

std::wstring ThisProgram()
{
    wchar_t path[MAX_PATH * 4] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    return std::wstring(path, length);
}

std::wstring Quoted(const std::wstring& text)
{
    return L"\"" + text + L"\"";
}

std::wstring Environment(const wchar_t* name)
{
    const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(name, value.data(), size);
    value.resize(length);
    return value;
}

std::string ToUtf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr,
                          nullptr);
    return result;
}

std::wstring FromUtf8(const std::string& text)
{
    if (text.empty())
        return {};
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size);
    return result;
}

std::wstring Upper(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towupper(c); });
    return text;
}

bool SameText(const std::wstring& a, const std::wstring& b)
{
    return Upper(a) == Upper(b);
}

bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadFileBytes(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

std::vector<std::pair<std::string, std::string>> ReadReport(const std::wstring& path)
{
    std::vector<std::pair<std::string, std::string>> lines;
    std::istringstream in(ReadFileBytes(path));
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            lines.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    return lines;
}

std::string ReportValue(const std::wstring& path, const std::string& key)
{
    for (const auto& [name, value] : ReadReport(path))
        if (name == key)
            return value;
    return "<no " + key + ">";
}

TempFolder::TempFolder()
{
    wchar_t base[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH + 1, base);
    FPath = std::wstring(base) + L"instalador-win32-" + UniqueSuffix();
    std::filesystem::create_directories(std::filesystem::path(FPath));
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(FPath), ignored);
}

NamedEvent::NamedEvent()
    : FName(L"InstaladorWin32Test-" + UniqueSuffix()),
      FHandle(::CreateEventW(nullptr, TRUE, FALSE, FName.c_str()))
{
}

NamedEvent::~NamedEvent()
{
    if (FHandle)
        ::CloseHandle(FHandle);
}

bool NamedEvent::waitSet(DWORD timeoutMs) const
{
    return FHandle && ::WaitForSingleObject(FHandle, timeoutMs) == WAIT_OBJECT_0;
}

std::wstring ReportCommand(const std::wstring& reportFile, const NamedEvent& event, const std::wstring& extra)
{
    std::wstring line = Quoted(ThisProgram()) + L" --report " + Quoted(reportFile) + L" " + event.name();
    if (!extra.empty())
        line += L" " + extra;
    return line;
}

int RunAndWait(const std::wstring& commandLine, const std::wstring& stdoutFile)
{
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    HANDLE output = nullptr;
    if (!stdoutFile.empty()) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        output = ::CreateFileW(stdoutFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (output == INVALID_HANDLE_VALUE)
            return -1;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output;
        startup.hStdError = output;
        startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    }
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, output ? TRUE : FALSE, 0, nullptr,
                                          nullptr, &startup, &process);
    if (output)
        ::CloseHandle(output);
    if (!started)
        return -1;
    ::CloseHandle(process.hThread);
    DWORD code = static_cast<DWORD>(-1);
    if (::WaitForSingleObject(process.hProcess, kChildTimeoutMs) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(process.hProcess, &code);
    else
        ::TerminateProcess(process.hProcess, 1);
    ::CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

bool MakeJunction(const std::wstring& link, const std::wstring& target)
{
    if (!::CreateDirectoryW(link.c_str(), nullptr))
        return false;
    // REPARSE_DATA_BUFFER's mount point form (the SDK keeps it in the driver headers): the NT
    // path of the target, then an empty print name, each ending in a null.
    const std::wstring substitute = L"\\??\\" + target;
    const std::size_t nameBytes = (substitute.size() + 1 + 1) * sizeof(wchar_t);
    std::vector<unsigned char> buffer(16 + nameBytes);
    auto put16 = [&buffer](std::size_t offset, std::size_t value) {
        buffer[offset] = static_cast<unsigned char>(value & 0xff);
        buffer[offset + 1] = static_cast<unsigned char>(value >> 8);
    };
    const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    std::memcpy(buffer.data(), &tag, sizeof tag);
    put16(4, 8 + nameBytes);                             // ReparseDataLength
    put16(8, 0);                                         // SubstituteNameOffset
    put16(10, substitute.size() * sizeof(wchar_t));      // SubstituteNameLength
    put16(12, (substitute.size() + 1) * sizeof(wchar_t));  // PrintNameOffset
    put16(14, 0);                                        // PrintNameLength
    std::memcpy(buffer.data() + 16, substitute.c_str(), (substitute.size() + 1) * sizeof(wchar_t));
    const HANDLE folder = ::CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    DWORD returned = 0;
    const bool made = folder != INVALID_HANDLE_VALUE
        && ::DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, buffer.data(), static_cast<DWORD>(buffer.size()), nullptr,
                             0, &returned, nullptr);
    if (folder != INVALID_HANDLE_VALUE)
        ::CloseHandle(folder);
    const DWORD attributes = ::GetFileAttributesW(link.c_str());
    if (made && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return true;
    ::RemoveDirectoryW(link.c_str());
    return false;
}

bool UnderWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

std::string UnixPathOf(const std::wstring& windowsPath)
{
    using Function = char*(__cdecl*)(const wchar_t*);
    const auto convert = WineExport<Function>("wine_get_unix_file_name");
    if (!convert)
        return {};
    char* unixPath = convert(windowsPath.c_str());
    if (!unixPath)
        return {};
    std::string result(unixPath);
    ::HeapFree(::GetProcessHeap(), 0, unixPath);
    return result;
}

std::wstring WindowsPathOfUnix(const std::string& unixPath)
{
    using Function = wchar_t*(__cdecl*)(const char*);
    const auto convert = WineExport<Function>("wine_get_dos_file_name");
    if (!convert)
        return {};
    wchar_t* windowsPath = convert(unixPath.c_str());
    if (!windowsPath)
        return {};
    std::wstring result(windowsPath);
    ::HeapFree(::GetProcessHeap(), 0, windowsPath);
    return result;
}

}  // namespace win32test
