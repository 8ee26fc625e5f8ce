// A log opened for appending on Windows: the folders checked and held by HoldPath, the file
// itself opened as a reparse point where it is one (FILE_FLAG_OPEN_REPARSE_POINT) and judged
// through the handle, so that what is judged is what is written.
#include "Platform.Guard.h"

#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace platform {
namespace {

void SetWhy(QString* Why, const QString& Text)
{
    if (Why)
        *Why = Text;
}

// A file opened from a descriptor has no name of its own in Qt; the log's callers name it in
// what they report.
class NamedFile : public QFile {
public:
    explicit NamedFile(const QString& Name) : FName(Name) {}
    QString fileName() const override { return FName; }

private:
    QString FName;
};

QString SystemMessage(DWORD Error)
{
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, Error, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const QString message = length > 0 ? QString::fromWCharArray(text, static_cast<int>(length)).trimmed()
                                       : QStringLiteral("erro %1").arg(Error);
    if (text)
        ::LocalFree(text);
    return message;
}

}  // namespace

std::unique_ptr<QFileDevice> OpenForAppend(const QString& Path, QString* Why)
{
    const QString absolute = QDir::cleanPath(QFileInfo(Path).absoluteFilePath());
    const QString native = QDir::toNativeSeparators(absolute);
    const QString shown = current().toWindowsPath(native);
    const std::optional<PathHold> hold = HoldPath(QFileInfo(absolute).absolutePath(), Why);
    if (!hold)
        return nullptr;
    // FILE_APPEND_DATA without FILE_WRITE_DATA: every write lands at the end, whatever the
    // position. Others may read, append and rename it (two runs logging at once, one of them
    // rotating the log): this handle goes on writing the same file whatever its name.
    const HANDLE handle = ::CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()),
                                        FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        SetWhy(Why, QStringLiteral("O arquivo %1 não pôde ser aberto: %2").arg(shown, SystemMessage(::GetLastError())));
        return nullptr;
    }
    const auto refuse = [&](const QString& Reason) -> std::unique_ptr<QFileDevice> {
        ::CloseHandle(handle);
        SetWhy(Why, Reason);
        return nullptr;
    };
    const DWORD kind = ::GetFileType(handle);
    if (kind == FILE_TYPE_DISK) {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!::GetFileInformationByHandle(handle, &info))
            return refuse(QStringLiteral("O arquivo %1 não pôde ser aberto: %2").arg(shown, SystemMessage(::GetLastError())));
        // Opened as what it is, a link or junction is the reparse point itself, never its target.
        if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            return refuse(QStringLiteral("O arquivo %1 é um link.").arg(shown));
        if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return refuse(QStringLiteral("%1 não é um arquivo comum.").arg(shown));
        if (info.nNumberOfLinks > 1)
            return refuse(QStringLiteral("O arquivo %1 tem outro nome (um link físico).").arg(shown));
    } else if (kind != FILE_TYPE_CHAR) {
        return refuse(QStringLiteral("%1 não é um arquivo comum.").arg(shown));
    }
    // Binary (no _O_TEXT): the caller asks QFile for text mode when it wants CR LF.
    const int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_APPEND);
    if (descriptor < 0)
        return refuse(QStringLiteral("O arquivo %1 não pôde ser aberto.").arg(shown));
    auto file = std::make_unique<NamedFile>(Path);
    // On failure QFile leaves the descriptor open: it is still ours to close (and the handle with it).
    if (!file->open(descriptor, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        SetWhy(Why, QStringLiteral("O arquivo %1 não pôde ser aberto: %2").arg(shown, file->errorString()));
        ::_close(descriptor);
        return nullptr;
    }
    return file;
}

}  // namespace platform
