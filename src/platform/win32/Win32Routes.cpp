// The direct links of Platform.Routes.h from the IP helper's forwarding table.
#include "Platform.Routes.h"

#include <winsock2.h>
#include <iphlpapi.h>

namespace platform {

std::vector<DirectLink> DirectLinks()
{
    ULONG size = 0;
    if (::GetIpForwardTable(nullptr, &size, FALSE) != ERROR_INSUFFICIENT_BUFFER || size == 0)
        return {};
    std::vector<unsigned char> buffer(size);
    auto* table = reinterpret_cast<MIB_IPFORWARDTABLE*>(buffer.data());
    if (::GetIpForwardTable(table, &size, FALSE) != NO_ERROR)
        return {};
    std::vector<DirectLink> links;
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
        const MIB_IPFORWARDROW& row = table->table[i];
        // Windows marks the routes of its own networks "direct"; the rest go through a router.
        if (row.dwForwardType != MIB_IPROUTE_TYPE_DIRECT)
            continue;
        const std::uint32_t network = ntohl(row.dwForwardDest);
        const std::uint32_t mask = ntohl(row.dwForwardMask);
        if (mask == 0 || mask == 0xFFFFFFFFu || (network >> 24) == 127 || (network >> 28) == 0xE)
            continue;
        links.push_back({network & mask, mask});
    }
    return links;
}

}  // namespace platform
