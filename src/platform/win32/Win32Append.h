#pragma once
// A log's file opened for appending through the Win32 API, with standard types only
// (WindowsAppend.cpp holds its folders and words the refusals for Platform.Guard.h).

#include <string>

namespace platform::win32 {

struct AppendRefusal {
    enum class Reason {
        None,
        NotOpened,   // error holds the system's code
        Link,        // a reparse point: opened as what it is, never followed
        NotAFile,    // a folder, or neither a file on a disk nor a character device
        SecondName,  // a file with another name (a hard link)
    };
    Reason reason = Reason::None;
    unsigned long error = 0;
};

// The file at path (made when missing) opened for appending only, as a descriptor of the C
// runtime in binary mode, or -1 with the reason. Others may read, append and rename it (two
// runs logging at once, one of them rotating the log): the descriptor goes on writing the same
// file whatever its name.
int OpenAppendDescriptor(const std::wstring& path, AppendRefusal& refusal);

// Closes a descriptor of OpenAppendDescriptor that was not handed on.
void CloseDescriptor(int descriptor);

// The system's text for an error code, without its line end.
std::wstring SystemMessage(unsigned long error);

}  // namespace platform::win32
