#pragma once
// A platform whose every answer is a field the test sets, and whose actions are recorded.
// Install it with ScopedPlatform for the length of a test.

#include "Platform.h"

#include <QMap>

class FakePlatform : public platform::Platform {
public:
    QString commandLine = QStringLiteral("\"C:\\Instalador\\instalador.exe\"");
    QString programFile = QStringLiteral("C:\\Instalador\\instalador.exe");
    QString programDir;
    bool debugger = false;
    bool elevated = false;
    bool elevationAccepted = true;
    QString desktop, system, windows, fonts;
    QString wow64System;  // empty: a 32-bit Windows
    QList<platform::Drive> drives;
    platform::OsVersion version;
    QString computer = QStringLiteral("CAIXA01");
    QString host = QStringLiteral("caixa01");
    QMap<QString, QStringList> resolver;
    std::optional<QList<platform::InterfaceRecord>> interfaces = QList<platform::InterfaceRecord>{};
    std::optional<QList<platform::AdapterRecord>> adapterList = QList<platform::AdapterRecord>{};
    QMap<QString, platform::ServiceState> services;  // see ServiceKey
    bool actionsSucceed = true;
    QStringList actions;  // one line per action asked for
    QList<platform::ShellLinkRequest> links;

    QString rawCommandLine() const override { return commandLine; }
    QString programFilePath() const override { return programFile; }
    QString programDirectory() const override { return programDir; }
    bool isDebuggerPresent() const override { return debugger; }
    bool isElevated() const override { return elevated; }
    bool runElevated(const QString& file, const QString& parameters) override
    {
        actions << QStringLiteral("runas %1 %2").arg(file, parameters);
        return elevationAccepted;
    }
    QString desktopDirectory() const override { return desktop; }
    QString systemDirectory() const override { return system; }
    QString wow64SystemDirectory() const override { return wow64System; }
    QString windowsDirectory() const override { return windows; }
    QString fontsDirectory() const override { return fonts; }
    QList<platform::Drive> logicalDrives() const override { return drives; }
    bool isLink(const QString&) const override { return false; }
    QString toWindowsPath(const QString& path) const override { return path; }
    platform::OsVersion osVersion() const override { return version; }
    QString computerName() const override { return computer; }
    QString hostName() const override { return host; }
    QStringList resolveIPv4(const QString& name) const override { return resolver.value(name); }
    std::optional<QList<platform::InterfaceRecord>> interfaceList() const override { return interfaces; }
    std::optional<QList<platform::AdapterRecord>> adapters() const override { return adapterList; }
    platform::ProcessRun runProcess(const QString& program, const QString& arguments, std::chrono::milliseconds) override
    {
        actions << QStringLiteral("start %1 %2").arg(program, arguments);
        platform::ProcessRun run;
        if (actionsSucceed)
            run.outcome = platform::ProcessRun::Outcome::Exited;
        return run;
    }
    bool addFontResource(const QString& fontFile) override
    {
        actions << QStringLiteral("font %1").arg(fontFile);
        return actionsSucceed;
    }
    bool createShellLink(const platform::ShellLinkRequest& request) override
    {
        links << request;
        actions << QStringLiteral("link %1").arg(request.linkPath);
        return actionsSucceed;
    }
    bool openUrl(const QString& url) override
    {
        actions << QStringLiteral("open %1").arg(url);
        return actionsSucceed;
    }
    // Services are keyed "Name" for this machine (an empty host) and "Name@host" for another.
    static QString ServiceKey(const QString& machine, const QString& name)
    {
        return machine.isEmpty() ? name : name + QLatin1Char('@') + machine;
    }
    platform::ServiceState queryService(const QString& machine, const QString& name) override
    {
        return services.value(ServiceKey(machine, name), platform::ServiceState::NotInstalled);
    }
    bool startService(const QString& machine, const QString& name) override
    {
        const QString key = ServiceKey(machine, name);
        actions << QStringLiteral("start-service %1").arg(key);
        if (!services.contains(key) || !actionsSucceed)
            return false;
        services[key] = platform::ServiceState::Running;
        return true;
    }
};

// Installs a platform for the life of the object and puts the previous one back after.
class ScopedPlatform {
public:
    explicit ScopedPlatform(std::unique_ptr<platform::Platform> p) : FPlatform(p.get()),
        FPrevious(platform::install(std::move(p))) {}
    ~ScopedPlatform() { platform::install(std::move(FPrevious)); }
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;
    template <class T> T& get() const { return *static_cast<T*>(FPlatform); }

private:
    platform::Platform* FPlatform;
    std::unique_ptr<platform::Platform> FPrevious;
};
