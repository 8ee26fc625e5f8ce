// A log opened for appending on Windows: the folders checked and held by HoldPath, the file
// itself opened as a reparse point where it is one and judged through its handle
// (Win32Append), so that what is judged is what is written.
#include "Platform.Guard.h"
#include "Platform.Guard.Files.h"

#include "Platform.h"
#include "Win32Append.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

std::unique_ptr<QFileDevice> OpenForAppend(const QString& Path, QString* Why)
{
    const QString absolute = QDir::cleanPath(QFileInfo(Path).absoluteFilePath());
    const QString native = QDir::toNativeSeparators(absolute);
    const QString shown = current().toWindowsPath(native);
    const std::optional<PathHold> hold = HoldPath(QFileInfo(absolute).absolutePath(), Why);
    if (!hold)
        return nullptr;
    win32::AppendRefusal refusal;
    const int descriptor = win32::OpenAppendDescriptor(native.toStdWString(), refusal);
    if (descriptor < 0) {
        using Reason = win32::AppendRefusal::Reason;
        switch (refusal.reason) {
        case Reason::Link: SetWhy(Why, QStringLiteral("O arquivo %1 é um link.").arg(shown)); break;
        case Reason::NotAFile: SetWhy(Why, QStringLiteral("%1 não é um arquivo comum.").arg(shown)); break;
        case Reason::SecondName:
            SetWhy(Why, QStringLiteral("O arquivo %1 tem outro nome (um link físico).").arg(shown));
            break;
        case Reason::None:
        case Reason::NotOpened:
            SetWhy(Why, QStringLiteral("O arquivo %1 não pôde ser aberto: %2")
                            .arg(shown, QString::fromStdWString(win32::SystemMessage(refusal.error))));
            break;
        }
        return nullptr;
    }
    auto file = std::make_unique<NamedFile>(Path);
    // On failure QFile leaves the descriptor open: it is still ours to close (and the handle with it).
    if (!file->open(descriptor, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        SetWhy(Why, QStringLiteral("O arquivo %1 não pôde ser aberto: %2").arg(shown, file->errorString()));
        win32::CloseDescriptor(descriptor);
        return nullptr;
    }
    return file;
}

}  // namespace platform
