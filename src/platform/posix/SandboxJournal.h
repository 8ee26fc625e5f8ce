#pragma once
// journal.log of the workstation sandbox: one line per action that only Windows could carry
// out (elevated relaunch, regsvr32, fonts, shortcuts, services, URLs), so tests and demos can
// see what the installer asked of the workstation.

#include <QString>
#include <QStringList>

namespace platform {

class SandboxJournal {
public:
    explicit SandboxJournal(const QString& filePath);

    const QString& filePath() const { return FFilePath; }
    // Appends "<kind>: <text>" as one line; a line break inside the text is written as a
    // blank, so one action always stays one line. False when the file cannot be written.
    bool append(const QString& kind, const QString& text) const;
    // Every line written so far (tests and the demo script read it back).
    QStringList lines() const;

private:
    QString FFilePath;
};

}  // namespace platform
