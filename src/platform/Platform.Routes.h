#pragma once
// The networks the workstation reaches without a router, from the system's routing table.
// Every address of such a network needs a neighbour (ARP) entry before a packet can leave for
// it, and the system holds only so many unresolved ones at once: the network search paces its
// connects to them (Service.Server.Connect.h). Each back-end folder implements it
// (posix/PosixRoutes.cpp; win32/WindowsRoutes.cpp).

#include <cstdint>
#include <vector>

namespace platform {

struct DirectLink {
    std::uint32_t network = 0;  // host byte order, masked
    std::uint32_t mask = 0;
};

// The routes without a gateway, loopback, host and default routes left out. Empty when the
// table cannot be read: then nothing is paced, as before this was known.
std::vector<DirectLink> DirectLinks();

}  // namespace platform
