#pragma once
// The machine a Windows DLL or program was built for, as its PE header says: what decides in
// which system folder of a 64-bit Windows a DLL is found by the programs that load it.
// Standard C++ only, so that the Windows tests read their fixtures with this same code.

#include <cstdint>
#include <filesystem>
#include <string_view>

enum class PeMachine {
    Unreadable,  // missing, unreadable, or not a PE file (no "MZ", no "PE\0\0" where it points)
    I386,        // IMAGE_FILE_MACHINE_I386, 0x14c: a 32-bit DLL
    Amd64,       // IMAGE_FILE_MACHINE_AMD64, 0x8664: a 64-bit DLL
    Other,       // a PE file for any other machine (ARM64, Itanium, ...)
};

// The machine of a file's first bytes: the DOS header's "MZ", its e_lfanew at offset 0x3C, the
// "PE\0\0" signature there and the Machine field of the file header after it. Bytes that end
// before the field are Unreadable.
PeMachine PeMachineOfHeader(std::string_view bytes);

// The same for a file, of which only the header is read.
PeMachine ReadPeMachine(const std::filesystem::path& file);
