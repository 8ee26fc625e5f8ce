#pragma once
// The posix back-end: real where Linux has the service (host name, resolver, interfaces,
// adapters, debugger check, process starts), and a workstation sandbox for the Windows-only
// world (drives, system folders, fonts, shortcuts, services, elevation), whose actions are
// written to the sandbox's journal.

#include "Platform.h"
#include "WorkstationSandbox.h"

namespace platform {

class PosixPlatform : public Platform {
public:
    // arguments as QCoreApplication::arguments(): the program path first. A "--sandbox DIR"
    // pair among them belongs to this back-end and is not part of the command line the
    // program sees. An empty sandboxDir picks the default sandbox folder.
    PosixPlatform(const QString& sandboxDir, const QStringList& arguments);

    WorkstationSandbox& sandbox() { return FSandbox; }
    const WorkstationSandbox& sandbox() const { return FSandbox; }

    QString rawCommandLine() const override { return FCommandLine; }
    QString programFilePath() const override { return FProgramPath; }
    QString programDirectory() const override;
    bool isDebuggerPresent() const override;
    bool isElevated() const override;
    bool runElevated(const QString& file, const QString& parameters) override;

    QString desktopDirectory() const override { return FSandbox.desktopDirectory(); }
    QString systemDirectory() const override { return FSandbox.systemDirectory(); }
    QString wow64SystemDirectory() const override { return FSandbox.wow64SystemDirectory(); }
    QString windowsDirectory() const override { return FSandbox.windowsDirectory(); }
    QString fontsDirectory() const override { return FSandbox.fontsDirectory(); }
    QList<Drive> logicalDrives() const override { return FSandbox.drives(); }
    bool isLink(const QString& path) const override;
    // How a native path looks on the workstation the sandbox stands for ("C:\SistemaVOQ\").
    QString toWindowsPath(const QString& nativePath) const override { return FSandbox.toWindowsPath(nativePath); }

    OsVersion osVersion() const override { return FSandbox.osVersion(); }
    QString computerName() const override { return FSandbox.computerName(); }
    QString hostName() const override;
    QStringList resolveIPv4(const QString& host) const override;
    std::optional<QList<InterfaceRecord>> interfaceList() const override;
    std::optional<QList<AdapterRecord>> adapters() const override;

    // Journals the command line and ends it as the sandbox's [programs] says; nothing runs.
    ProcessRun runProcess(const QString& program, const QString& arguments, std::chrono::milliseconds bound) override;
    bool addFontResource(const QString& fontFile) override;
    bool createShellLink(const ShellLinkRequest& request) override;
    bool openUrl(const QString& url) override;
    ServiceState queryService(const QString& host, const QString& serviceName) override;
    bool startService(const QString& host, const QString& serviceName) override;

private:
    QString serviceLabel(const QString& host, const QString& serviceName) const;

    WorkstationSandbox FSandbox;
    QString FProgramPath;
    QString FCommandLine;
};

}  // namespace platform
