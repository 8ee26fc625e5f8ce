#pragma once
// Shortcuts read back by lnkinfo (liblnk-utils), a reader written apart from the installer's
// own .lnk writer.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// lnkinfo's report of a shortcut ("" when it is not installed or cannot read the file).
inline QString LnkInfo(const QString& linkPath)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("lnkinfo"));
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, {linkPath});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString LnkField(const QString& report, const QString& label)
{
    for (const QString& line : report.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(label) && trimmed.mid(label.size()).trimmed().startsWith(QLatin1Char(':')))
            return trimmed.mid(label.size()).trimmed().mid(1).trimmed();
    }
    return QStringLiteral("<no %1>").arg(label);
}
