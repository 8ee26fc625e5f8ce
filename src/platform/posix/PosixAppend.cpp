// A log opened for appending on posix: the folders checked and held by HoldPath, the file
// itself opened with O_NOFOLLOW and looked at through its descriptor, so that what is judged
// is what is written.
#include "Platform.Guard.h"
#include "Platform.Guard.Files.h"

#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::unique_ptr<QFileDevice> OpenForAppend(const QString& Path, QString* Why)
{
    const QString absolute = QDir::cleanPath(QFileInfo(Path).absoluteFilePath());
    const QString shown = current().toWindowsPath(absolute);
    const std::optional<PathHold> hold = HoldPath(QFileInfo(absolute).absolutePath(), Why);
    if (!hold)
        return nullptr;
    // O_NONBLOCK: a FIFO planted under the log's name must not keep the open waiting for a reader.
    const int descriptor = ::open(QFile::encodeName(absolute).constData(),
                                  O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        const int error = errno;
        SetWhy(Why, error == ELOOP ? QStringLiteral("O arquivo %1 é um link.").arg(shown)
                                   : QStringLiteral("O arquivo %1 não pôde ser aberto: %2")
                                         .arg(shown, QString::fromLocal8Bit(std::strerror(error))));
        return nullptr;
    }
    const auto refuse = [&](const QString& Reason) -> std::unique_ptr<QFileDevice> {
        ::close(descriptor);
        SetWhy(Why, Reason);
        return nullptr;
    };
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISCHR(info.st_mode)))
        return refuse(QStringLiteral("%1 não é um arquivo comum.").arg(shown));
    if (S_ISREG(info.st_mode) && info.st_nlink > 1)
        return refuse(QStringLiteral("O arquivo %1 tem outro nome (um link físico).").arg(shown));
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return refuse(QStringLiteral("O arquivo %1 não pôde ser aberto.").arg(shown));
    auto file = std::make_unique<NamedFile>(Path);
    // On failure QFile leaves the descriptor open: it is still ours to close.
    if (!file->open(descriptor, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle))
        return refuse(QStringLiteral("O arquivo %1 não pôde ser aberto: %2").arg(shown, file->errorString()));
    return file;
}

}  // namespace platform
