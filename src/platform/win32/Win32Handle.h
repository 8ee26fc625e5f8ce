#pragma once
// An open file or folder closed when it goes out of scope, and the one way the guards open an
// entry: by itself, never what a link on it leads to. Included by the Win32 sources only.

#include <windows.h>

#include <cstdint>
#include <string>

namespace platform::win32 {

class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(HANDLE handle) : FHandle(handle) {}
    FileHandle(FileHandle&& other) noexcept : FHandle(other.release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { reset(); }

    HANDLE get() const { return FHandle; }
    bool valid() const { return FHandle != INVALID_HANDLE_VALUE && FHandle != nullptr; }
    HANDLE release()
    {
        const HANDLE handle = FHandle;
        FHandle = INVALID_HANDLE_VALUE;
        return handle;
    }
    void reset(HANDLE handle = INVALID_HANDLE_VALUE)
    {
        if (valid())
            ::CloseHandle(FHandle);
        FHandle = handle;
    }

private:
    HANDLE FHandle = INVALID_HANDLE_VALUE;
};

// The entry at path itself, file or folder (FILE_FLAG_BACKUP_SEMANTICS opens folders; with the
// backup and restore privileges enabled it also passes the entry's DACL), a reparse point as
// itself (FILE_FLAG_OPEN_REPARSE_POINT).
inline FileHandle OpenEntry(const std::wstring& path, DWORD access, DWORD share)
{
    return FileHandle(::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

inline std::intptr_t AsInteger(HANDLE handle)
{
    return reinterpret_cast<std::intptr_t>(handle);
}

inline HANDLE AsHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace platform::win32
