// The guards of Platform.Guard.h on Windows: the calls are Win32Guard's and Win32PrivateFolder's;
// here their refusals become the user's words.
#include "Platform.Guard.h"
#include "Platform.Guard.Files.h"

#include "Win32Guard.h"
#include "Win32PrivateFolder.h"

#include <QDir>
#include <QFile>

namespace platform {
namespace {

using Reason = win32::GuardRefusal::Reason;

std::wstring NativePath(const QString& Path)
{
    return QDir::toNativeSeparators(Path).toStdWString();
}

QString Shown(const QString& Path)
{
    return QDir::toNativeSeparators(Path);
}

QString Shown(const std::wstring& Path)
{
    return QString::fromStdWString(Path);
}

// What Windows said, for the cases where only Windows knows why.
QString WithError(const QString& Text, std::uint32_t Error)
{
    return Error == 0 ? Text : QStringLiteral("%1 (%2)").arg(Text, qt_error_string(static_cast<int>(Error)).trimmed());
}

enum class Subject { Folder, File };

QString Explained(const QString& Path, const win32::GuardRefusal& Refusal, Subject Kind)
{
    const QString component = Shown(Refusal.path);
    switch (Refusal.reason) {
    case Reason::None:
        break;
    case Reason::ReparsePoint:
    case Reason::Displaced:
        return QStringLiteral("O caminho %1 passa por um link: %2.").arg(Shown(Path), component);
    case Reason::NotAFile:
        return QStringLiteral("O arquivo %1 não pôde ser aberto.").arg(component);
    case Reason::NotAFolder:
    case Reason::Missing:
        return QStringLiteral("A pasta %1 não existe.").arg(component);
    case Reason::NotPrivate:
        return QStringLiteral("A pasta %1 pode ser alterada por outros usuários.").arg(component);
    case Reason::NotRemoved:
        return WithError(QStringLiteral("Não foi possível remover %1.").arg(component), Refusal.error);
    case Reason::NotCreated:
        return WithError(QStringLiteral("A pasta %1 não pôde ser criada só para administradores.").arg(component),
                         Refusal.error);
    case Reason::Unsupported:
        return QStringLiteral("O caminho %1 não pôde ser verificado.").arg(Shown(Path));
    case Reason::NotOpened:
        break;
    }
    const QString text = Kind == Subject::File ? QStringLiteral("O arquivo %1 não pôde ser aberto.")
                                               : QStringLiteral("A pasta %1 não pôde ser aberta.");
    return WithError(text.arg(Refusal.path.empty() ? Shown(Path) : component), Refusal.error);
}

void SetWhy(QString* Why, const QString& Path, const win32::GuardRefusal& Refusal, Subject Kind)
{
    if (Why)
        *Why = Explained(Path, Refusal, Kind);
}

}  // namespace

void PathHold::Release()
{
    for (const std::intptr_t handle : FHandles)
        win32::CloseHeld(handle);
    FHandles.clear();
}

std::optional<PathHold> HoldPath(const QString& Path, QString* Why)
{
    win32::HeldFolders held;
    win32::GuardRefusal refusal;
    if (!win32::HoldPathFolders(NativePath(Path), held, refusal)) {
        SetWhy(Why, Path, refusal, Subject::Folder);
        return std::nullopt;
    }
    PathHold hold;
    for (const std::intptr_t handle : held.release())
        hold.Keep(handle);
    return hold;
}

std::unique_ptr<FileHold> HoldFile(const QString& Path, QString* Why)
{
    win32::GuardRefusal refusal;
    const int descriptor = win32::OpenHeldFile(NativePath(Path), refusal);
    if (descriptor < 0) {
        SetWhy(Why, Path, refusal, Subject::File);
        return nullptr;
    }
    return DescriptorFileHold(Path, descriptor);
}

namespace {

// Where the file system keeps no security (Wine: see FileSecurityKept), a folder that differs
// only by its security is the installer's: it is as the installer made it, as far as can be.
bool OnlySecurityDiffers(const win32::GuardRefusal& Refusal)
{
    return !win32::FileSecurityKept() && Refusal.reason == win32::GuardRefusal::Reason::NotPrivate;
}

}  // namespace

bool IsPrivateDirectory(const QString& Path, QString* Why)
{
    win32::GuardRefusal refusal;
    if (win32::IsPrivateFolder(NativePath(Path), refusal) || OnlySecurityDiffers(refusal))
        return true;
    SetWhy(Why, Path, refusal, Subject::Folder);
    return false;
}

bool EnsurePrivateDirectory(const QString& Path, QString* Why)
{
    win32::GuardRefusal refusal;
    // Made anew, such a folder would be judged the same: it is kept with what it holds.
    if (!win32::FileSecurityKept() && IsPrivateDirectory(Path))
        return true;
    if (win32::EnsurePrivateFolder(NativePath(Path), refusal) || OnlySecurityDiffers(refusal))
        return true;
    SetWhy(Why, Path, refusal, Subject::Folder);
    return false;
}

}  // namespace platform
