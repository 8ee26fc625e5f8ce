#include "Win32Winsock.h"

#include <cstdio>

namespace platform::win32 {

std::wstring DottedText(const in_addr& address)
{
    const auto* octet = reinterpret_cast<const unsigned char*>(&address.s_addr);
    wchar_t text[16];
    std::swprintf(text, 16, L"%d.%d.%d.%d", octet[0], octet[1], octet[2], octet[3]);
    return text;
}

}  // namespace platform::win32
