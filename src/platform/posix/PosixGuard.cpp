// The posix stand-ins of the guards: descriptors walked with openat and O_NOFOLLOW, so that a
// link anywhere on a path is seen at the moment the path is used, and the mode bits in place
// of a DACL.
#include "Platform.Guard.h"

#include "Platform.Guard.Files.h"
#include "PosixPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QString Shown(const QString& Path)
{
    return current().toWindowsPath(Path);
}

// The folder the walk starts from: what lies above it is the machine's, not the workstation's.
QString WalkBase(const QString& Absolute)
{
    if (const auto* posix = dynamic_cast<const PosixPlatform*>(&current())) {
        const QString root = posix->sandbox().root();
        if (Absolute == root || Absolute.startsWith(root + QLatin1Char('/')))
            return root;
    }
    return QStringLiteral("/");
}

}  // namespace

void PathHold::Release()
{
    for (const std::intptr_t handle : FHandles)
        ::close(static_cast<int>(handle));
    FHandles.clear();
}

std::optional<PathHold> HoldPath(const QString& Path, QString* Why)
{
    const QString absolute = QDir::cleanPath(QFileInfo(Path).absoluteFilePath());
    const QString base = WalkBase(absolute);
    PathHold hold;
    int folder = ::open(QFile::encodeName(base).constData(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
    if (folder < 0) {
        SetWhy(Why, QStringLiteral("A pasta %1 não pôde ser aberta.").arg(Shown(base)));
        return std::nullopt;
    }
    hold.Keep(folder);
    const QStringList components = QDir(base).relativeFilePath(absolute).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString walked = base;
    for (qsizetype i = 0; i < components.size(); ++i) {
        const QByteArray name = QFile::encodeName(components.at(i));
        walked = QDir(walked).filePath(components.at(i));
        struct stat info {};
        if (::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            break;  // what is missing from here on is made by the caller, then checked again
        if (S_ISLNK(info.st_mode)) {
            SetWhy(Why, QStringLiteral("O caminho %1 passa por um link: %2.").arg(Shown(absolute), Shown(walked)));
            return std::nullopt;
        }
        if (!S_ISDIR(info.st_mode))
            break;  // the file itself, or a file where a folder should be: the use fails by itself
        folder = ::openat(folder, name.constData(), O_DIRECTORY | O_NOFOLLOW | O_RDONLY | O_CLOEXEC);
        if (folder < 0) {
            SetWhy(Why, QStringLiteral("A pasta %1 não pôde ser aberta.").arg(Shown(walked)));
            return std::nullopt;
        }
        hold.Keep(folder);
    }
    return hold;
}

std::unique_ptr<FileHold> HoldFile(const QString& Path, QString* Why)
{
    const int descriptor = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (descriptor < 0 || ::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (descriptor >= 0)
            ::close(descriptor);
        SetWhy(Why, QStringLiteral("O arquivo %1 não pôde ser aberto.").arg(Shown(Path)));
        return nullptr;
    }
    return DescriptorFileHold(Path, descriptor);
}

bool IsPrivateDirectory(const QString& Path, QString* Why)
{
    if (!HoldPath(Path, Why))
        return false;
    struct stat info {};
    if (::lstat(QFile::encodeName(Path).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        SetWhy(Why, QStringLiteral("A pasta %1 não existe.").arg(Shown(Path)));
        return false;
    }
    if (info.st_uid != ::geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        SetWhy(Why, QStringLiteral("A pasta %1 pode ser alterada por outros usuários.").arg(Shown(Path)));
        return false;
    }
    return true;
}

bool EnsurePrivateDirectory(const QString& Path, QString* Why)
{
    const QString absolute = QDir::cleanPath(QFileInfo(Path).absoluteFilePath());
    const QString parent = QFileInfo(absolute).absolutePath();
    if (!QDir().mkpath(parent)) {
        SetWhy(Why, QStringLiteral("A pasta %1 não pôde ser criada.").arg(Shown(parent)));
        return false;
    }
    const std::optional<PathHold> hold = HoldPath(parent, Why);
    if (!hold)
        return false;
    if (IsPrivateDirectory(absolute))
        return true;
    // remove_all removes a link itself, never what it leads to.
    std::error_code error;
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(absolute).toStdString()), error);
    const QByteArray native = QFile::encodeName(absolute);
    if (error || ::mkdir(native.constData(), 0755) != 0 || ::chmod(native.constData(), 0755) != 0) {
        SetWhy(Why, QStringLiteral("A pasta %1 não pôde ser criada só para administradores.").arg(Shown(absolute)));
        return false;
    }
    return IsPrivateDirectory(absolute, Why);
}

}  // namespace platform
