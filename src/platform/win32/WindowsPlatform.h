#pragma once
// The Windows back-end: every service with the real Windows call. The calls themselves live
// in the Win32* files, which use standard types only; this class converts their answers.

#include "Platform.h"

namespace platform {

class WindowsPlatform : public Platform {
public:
    WindowsPlatform();

    QString rawCommandLine() const override;
    QString programFilePath() const override;
    QString programDirectory() const override;
    bool isDebuggerPresent() const override;
    bool isElevated() const override;
    bool isLink(const QString& path) const override;
    QString toWindowsPath(const QString& nativePath) const override;
    bool runElevated(const QString& file, const QString& parameters) override;

    QString desktopDirectory() const override;
    QString systemDirectory() const override;
    QString wow64SystemDirectory() const override;
    QString windowsDirectory() const override;
    QString fontsDirectory() const override;
    QList<Drive> logicalDrives() const override;

    OsVersion osVersion() const override;
    QString computerName() const override;
    QString hostName() const override;
    QStringList resolveIPv4(const QString& host) const override;
    std::optional<QList<InterfaceRecord>> interfaceList() const override;
    std::optional<QList<AdapterRecord>> adapters() const override;

    ProcessRun runProcess(const QString& program, const QString& arguments, std::chrono::milliseconds bound) override;
    bool addFontResource(const QString& fontFile) override;
    bool createShellLink(const ShellLinkRequest& request) override;
    bool openUrl(const QString& url) override;
    ServiceState queryService(const QString& host, const QString& serviceName) override;
    bool startService(const QString& host, const QString& serviceName) override;

private:
    // Read once: Windows keeps both for the life of the process.
    QString FCommandLine;
    QString FProgramPath;
};

}  // namespace platform
