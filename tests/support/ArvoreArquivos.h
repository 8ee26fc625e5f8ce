#pragma once
// The files a run left under a folder, for comparing with what it should have left.

#include <QDir>
#include <QDirIterator>
#include <QString>
#include <QStringList>

// Every file under the folder, as "/"-separated paths relative to it, sorted.
inline QStringList Arvore(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}
