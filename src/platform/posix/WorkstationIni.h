#pragma once
// workstation.ini: what the sandboxed workstation reports in place of Windows. Our own file,
// read with QSettings:
//
//   [os]        platform=2  major=10  minor=0          (what the version query returns)
//               arch=x64                               (x86 or x64; x86 when not given: a
//                                                       64-bit Windows has a 32-bit system
//                                                       folder besides its own)
//   [drives]    C=fixed  D=cdrom  ...                  (fixed, removable, cdrom, remote, ramdisk)
//   [computer]  name=CAIXA01                           (cut to 15 characters)
//   [adapters]  1=Intel(R) Ethernet|00155D0A1B2C       (optional; replaces the real adapters,
//                                                       listed by key number; a key with an
//                                                       empty value lists nothing)
//   [network]   address=127.0.0.1                  (optional; the workstation's own IPv4
//               netmask=255.0.0.0                   address, which its host name resolves to,
//                                                   and its one interface: the network search
//                                                   then scans only that network)
//   [services]  MySQL=stopped                          (stopped, running, start_pending,
//                                                       stop_pending, continue_pending,
//                                                       pause_pending, paused)
//   [services.HOST]  MariaDB=running                   (the services of another machine, HOST
//                                                       as a connection names it: a name or an
//                                                       address; [services] is this
//                                                       workstation's own)
//   [programs]  grFingerX.dll=4                        (how a program that is waited for ends
//               midas.dll=hang                          when its command line names that file:
//                                                       its exit code, or "hang" for one still
//                                                       running at its bound; any other run
//                                                       ends with 0)
//
// Section and key names are matched without regard to case. A value missing from the file
// takes the default workstation's value; a service that is not listed is not installed.
// QSettings reads an unquoted comma as a list separator: such values are joined back with
// ", ", so write an adapter description with other comma spacing in double quotes.

#include "Platform.h"

#include <QMap>
#include <QPair>

#include <optional>

namespace platform {

struct WorkstationConfig {
    OsVersion os;
    bool os64Bit = false;                   // [os] arch=x64
    QList<QPair<QChar, DriveKind>> drives;  // in letter order
    QString computerName;                   // upper case as written; empty = not given
    std::optional<QList<AdapterRecord>> adapters;  // set when the file lists adapters
    // host ("" = this workstation, others in lower case) -> service name in lower case -> state
    QMap<QString, QMap<QString, ServiceState>> services;
    QString networkAddress;                 // empty = the machine's own network
    QString networkMask;                    // with networkAddress; default 255.255.255.0
    QList<QPair<QString, QString>> programEnds;  // [programs]: file name -> exit code or "hang"
};

WorkstationConfig ReadWorkstationIni(const QString& filePath);
// Writes the default workstation: Windows 10, one fixed drive C, the given computer name.
bool WriteDefaultWorkstationIni(const QString& filePath, const QString& computerName);
// Records a service's new state in the file, so later processes see it too. An empty host is
// this workstation's [services].
bool WriteServiceState(const QString& filePath, const QString& host, const QString& serviceName, ServiceState state);

DriveKind ParseDriveKind(const QString& text);
std::optional<ServiceState> ParseServiceState(const QString& text);
QString ServiceStateName(ServiceState state);

}  // namespace platform
