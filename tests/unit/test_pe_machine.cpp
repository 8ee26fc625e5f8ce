// The machine of a DLL as its PE header says: synthetic headers for every way a file can fall
// short, and the two DLLs mingw-w64 built for this test (tests/fixtures/pe).
#include "Helper.PeMachine.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// A DOS header whose e_lfanew points at offset, where "PE\0\0" and the machine follow.
std::string Header(std::uint32_t offset, std::string_view signature, std::uint16_t machine)
{
    std::string bytes(offset, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    for (int i = 0; i < 4; ++i)
        bytes[0x3C + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
    bytes += signature;
    bytes += static_cast<char>(machine & 0xFF);
    bytes += static_cast<char>(machine >> 8);
    bytes += std::string(18, '\0');  // the rest of the file header
    return bytes;
}

const std::string_view kPe("PE\0\0", 4);

std::filesystem::path Fixture(const char* name)
{
    return std::filesystem::path(INSTALADOR_PE_FIXTURE_DIR) / name;
}

}  // namespace

TEST(PeMachine, HeadersOfEveryKind)
{
    const std::string i386 = Header(0x80, kPe, 0x014C);
    std::string badMz = i386;
    badMz[1] = 'Y';
    std::string farAway = Header(0x80, kPe, 0x014C);
    farAway[0x3E] = 0x10;  // e_lfanew = 0x100080: beyond what a real header uses
    const struct {
        const char* name;
        std::string bytes;
        PeMachine expected;
    } cases[] = {
        {"i386", i386, PeMachine::I386},
        {"amd64", Header(0x80, kPe, 0x8664), PeMachine::Amd64},
        {"arm64", Header(0x80, kPe, 0xAA64), PeMachine::Other},
        {"header right after the DOS stub's field", Header(0x40, kPe, 0x8664), PeMachine::Amd64},
        {"no MZ", badMz, PeMachine::Unreadable},
        {"no PE signature", Header(0x80, std::string_view("PE\0\1", 4), 0x014C), PeMachine::Unreadable},
        {"NE program", Header(0x80, std::string_view("NE\0\0", 4), 0x014C), PeMachine::Unreadable},
        {"cut inside the machine field", i386.substr(0, 0x80 + 5), PeMachine::Unreadable},
        {"cut before e_lfanew", i386.substr(0, 0x3E), PeMachine::Unreadable},
        {"e_lfanew past the end", Header(0x80, kPe, 0x014C).substr(0, 0x60), PeMachine::Unreadable},
        {"e_lfanew too far", farAway, PeMachine::Unreadable},
        {"empty", std::string(), PeMachine::Unreadable},
        {"text", std::string("midas da estação, em texto e não em DLL; bem mais que sessenta e quatro bytes"), PeMachine::Unreadable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PeMachineOfHeader(c.bytes), c.expected) << c.name;
}

TEST(PeMachine, DllsBuiltByMingwForEachMachine)
{
    EXPECT_EQ(ReadPeMachine(Fixture("i386.dll")), PeMachine::I386);
    EXPECT_EQ(ReadPeMachine(Fixture("amd64.dll")), PeMachine::Amd64);
}

TEST(PeMachine, FilesThatAreNoDll)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder(dir.path().toStdString());
    std::ofstream(folder / "texto.dll") << "MZ, but nothing of a DLL after it";
    EXPECT_EQ(ReadPeMachine(folder / "texto.dll"), PeMachine::Unreadable);
    EXPECT_EQ(ReadPeMachine(folder / "ausente.dll"), PeMachine::Unreadable);
    EXPECT_EQ(ReadPeMachine(folder), PeMachine::Unreadable) << "a folder";
}
