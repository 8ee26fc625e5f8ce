#include "Helper.PeMachine.h"

#include <fstream>
#include <string>

namespace {

constexpr std::size_t kLfanewOffset = 0x3C;
// The PE header of a real file lies in its first few kilobytes; a larger offset is a file
// that only starts with "MZ", and reading up to it would read the whole of it.
constexpr std::uint32_t kMaxLfanew = 64 * 1024;
constexpr std::uint16_t kMachineI386 = 0x014C;
constexpr std::uint16_t kMachineAmd64 = 0x8664;

std::uint32_t LittleEndian(std::string_view bytes, std::size_t offset, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

}  // namespace

PeMachine PeMachineOfHeader(std::string_view bytes)
{
    if (bytes.size() < kLfanewOffset + 4 || bytes.substr(0, 2) != std::string_view("MZ", 2))
        return PeMachine::Unreadable;
    const std::uint32_t lfanew = LittleEndian(bytes, kLfanewOffset, 4);
    if (lfanew > kMaxLfanew || bytes.size() < std::size_t{lfanew} + 6
        || bytes.substr(lfanew, 4) != std::string_view("PE\0\0", 4))
        return PeMachine::Unreadable;
    switch (LittleEndian(bytes, lfanew + 4, 2)) {
    case kMachineI386: return PeMachine::I386;
    case kMachineAmd64: return PeMachine::Amd64;
    default: return PeMachine::Other;
    }
}

PeMachine ReadPeMachine(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return PeMachine::Unreadable;
    std::string header(kMaxLfanew + 6, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    header.resize(static_cast<std::size_t>(in.gcount()));
    return PeMachineOfHeader(header);
}
