#pragma once
// Files written whole or not at all: the new content goes to a temporary file beside the
// target, which takes the target's name only once every byte is on the drive.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace platform {

// Commits a QSaveFile only when every byte written to it reached the drive. Qt's own commit
// (6.4 at least) does not look at the error of the last flush, so on a full drive it would put
// an empty or cut file under the target's name; flushed first, that error counts and the file
// is not committed (an uncommitted QSaveFile takes its temporary file away when it goes).
// False on any failure, with the reason in File.errorString().
bool CommitWhole(QSaveFile& File);

// Bytes as the whole content of the file at Path, or the file as it was. Nothing is written
// when a link lies on the way (HoldPath): the folders stay held until the file is in place.
// False on failure, with the reason in Error when given.
bool SaveWhole(const QString& Path, const QByteArray& Bytes, QString* Error = nullptr);

}  // namespace platform
