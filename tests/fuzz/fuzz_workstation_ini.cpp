// workstation.ini, the sandboxed workstation's description, over any file: the reader always
// gives a usable workstation (at least one drive, in letter order, a mask with an address).
#include "FuzzSupport.h"

#include "posix/WorkstationIni.h"

#include <QDateTime>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // QSettings keeps what it read of a file and reads it again only when the file's size or
    // time changed, which a run of the same length within the same millisecond would not
    // show. A new name for every input would grow that cache on every run (and make each run
    // look like a leak); a time of its own for every input makes it read the file again.
    static qint64 counter = 0;
    const QString path = fuzz::Folder() + QStringLiteral("workstation.ini");
    fuzz::WriteFile(path, fuzz::Bytes(data, size));
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)
        || !file.setFileTime(QDateTime::fromSecsSinceEpoch(++counter, Qt::UTC), QFileDevice::FileModificationTime))
        fuzz::Fail("cannot set the file time", path);
    file.close();

    const platform::WorkstationConfig config = platform::ReadWorkstationIni(path);

    if (config.drives.isEmpty())
        fuzz::Fail("no drive");
    for (qsizetype i = 0; i < config.drives.size(); ++i) {
        const QChar letter = config.drives.at(i).first;
        if (letter < QLatin1Char('A') || letter > QLatin1Char('Z'))
            fuzz::Fail("drive letter out of range", letter);
        if (i > 0 && !(config.drives.at(i - 1).first <= letter))
            fuzz::Fail("drives out of order");
    }
    if (!config.networkAddress.isEmpty() && config.networkMask.isEmpty())
        fuzz::Fail("address without a mask");
    for (const auto& machine : config.services)
        for (auto it = machine.cbegin(); it != machine.cend(); ++it)
            if (it.key() != it.key().toLower() || it.value() == platform::ServiceState::NotInstalled)
                fuzz::Fail("service listed wrongly", it.key());
    return 0;
}
