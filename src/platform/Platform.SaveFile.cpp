#include "Platform.SaveFile.h"

#include "Platform.Guard.h"

namespace platform {

bool CommitWhole(QSaveFile& File)
{
    return File.flush() && File.commit();
}

bool SaveWhole(const QString& Path, const QByteArray& Bytes, QString* Error)
{
    const std::optional<PathHold> hold = HoldPath(Path, Error);
    if (!hold)
        return false;
    QSaveFile file(Path);
    const bool saved = file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size() && CommitWhole(file);
    if (!saved && Error)
        *Error = file.errorString();
    return saved;
}

}  // namespace platform
