#pragma once
// The machine's names and the resolver.

#include <string>
#include <vector>

namespace platform::win32 {

// gethostname's answer; empty when it fails.
std::wstring HostName();
// The IPv4 addresses of a host, dotted, in the resolver's order; empty when it does not resolve.
std::vector<std::wstring> ResolveIPv4(const std::wstring& host);
// The NetBIOS computer name: at most 15 characters.
std::wstring ComputerName();

}  // namespace platform::win32
