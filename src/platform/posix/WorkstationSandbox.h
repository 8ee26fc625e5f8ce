#pragma once
// The folder that stands for the Windows-only parts of a workstation on a posix machine:
//
//   drives/<LETTER>/      one folder per drive listed in workstation.ini
//   Windows/              the Windows folder; System32/ and Fonts/ inside it, and SysWOW64/
//                         when workstation.ini says the workstation runs 64-bit Windows
//   Desktop/              the user's desktop
//   journal.log           the Windows-only actions asked for (SandboxJournal)
//   workstation.ini       what the workstation reports (WorkstationIni.h)
//
// A missing or empty folder is set up as the default workstation; missing pieces of an
// existing one are added, and nothing there is overwritten.

#include "Platform.h"
#include "SandboxJournal.h"
#include "WorkstationIni.h"

#include <QMutex>

namespace platform {

class WorkstationSandbox {
public:
    // An empty folder name picks DefaultDirectory().
    explicit WorkstationSandbox(const QString& sandboxDir);
    WorkstationSandbox(const WorkstationSandbox&) = delete;
    WorkstationSandbox& operator=(const WorkstationSandbox&) = delete;

    static QString DefaultDirectory();
    // This machine's own name as Windows would give it: upper case, at most 15 characters.
    static QString DefaultComputerName();

    const QString& root() const { return FRoot; }  // absolute, no trailing separator
    QString drivesDirectory() const;
    QString windowsDirectory() const;
    QString systemDirectory() const;
    QString wow64SystemDirectory() const;  // empty on a 32-bit workstation
    QString fontsDirectory() const;
    QString desktopDirectory() const;
    QString iniPath() const;
    const SandboxJournal& journal() const { return FJournal; }

    OsVersion osVersion() const { return FConfig.os; }
    QList<Drive> drives() const;
    DriveKind driveKind(QChar letter) const;  // Unknown for a drive that is not listed
    QString computerName() const;
    const std::optional<QList<AdapterRecord>>& adapters() const { return FConfig.adapters; }
    // The [network] interface standing for the machine's own; nullopt when none is given.
    std::optional<InterfaceRecord> networkInterface() const;

    // True when host names this workstation: IsLocalHostText, its computer name, the
    // machine's own host name or its [network] address. The other loopback addresses stand
    // for the other machines of the shop's network here, as the tests' servers do.
    bool isOwnHost(const QString& host) const;
    // The services of host: this workstation's [services] for its own names, [services.HOST]
    // for any other host; a service not listed there is not installed.
    ServiceState serviceState(const QString& host, const QString& name) const;
    bool setServiceState(const QString& host, const QString& name, ServiceState state);

    // How a program run with these command-line arguments ends, from [programs]: the first
    // file name listed there that the arguments name; a run naming none exits with 0.
    ProcessRun programEnd(const QString& arguments) const;

    // The path as the workstation would show it: drives/<L>/rest becomes "L:\rest" and the
    // Windows folder "C:\Windows\..."; any other path is returned unchanged.
    QString toWindowsPath(const QString& nativePath) const;

private:
    void setUp();
    // The key of host's services in FConfig.services: "" for this workstation.
    QString servicesHost(const QString& host) const;

    QString FRoot;
    SandboxJournal FJournal;
    WorkstationConfig FConfig;
    mutable QMutex FServicesMutex;
};

}  // namespace platform
