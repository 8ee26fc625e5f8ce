#pragma once
// Reading the kernel's IPv4 routing table (/proc/net/route) for Platform.Routes.h.

#include "Platform.Routes.h"

#include <string>
#include <vector>

namespace platform::posix {

// The direct links in the text of /proc/net/route: a header line, then one route a line
// (interface, destination, gateway, flags, ..., mask, ...; addresses as the kernel's
// little-endian hexadecimal). Lines it cannot read are left out.
std::vector<DirectLink> ParseRouteTable(const std::string& Text);

}  // namespace platform::posix
