#pragma once
// The network facts Linux has just as Windows does, read through Qt: host name, resolver,
// IPv4 interface list and network adapters.

#include "Platform.h"

namespace platform {

QString LocalHostName();
// IPv4 addresses only, in the resolver's order; empty when the name does not resolve.
QStringList ResolveIPv4(const QString& host);
// One record per IPv4 address of every interface, with the Windows interface flags.
QList<InterfaceRecord> IPv4Interfaces();
// Every interface with a hardware address, loopback left out, in the system's order.
QList<AdapterRecord> HardwareAdapters();

}  // namespace platform
