#include "Platform.Desktops.h"

#include "Platform.h"

#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {

void SetWhy(QString* Why, const QString& Text)
{
    if (Why)
        *Why = Text;
}

// Windows drops the dots and blanks at the end of a name ("Desktop." is "Desktop"); "." and
// ".." keep their meaning.
QString WithoutWindowsTail(QString Name)
{
    if (Name == QLatin1String(".") || Name == QLatin1String(".."))
        return Name;
    while (!Name.isEmpty() && (Name.back() == QLatin1Char('.') || Name.back() == QLatin1Char(' ')))
        Name.chop(1);
    return Name;
}

}  // namespace

QString WindowsPathKey(const QString& Path)
{
    QString path = Path;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A network path keeps its two leading separators: "\\server\x" is not "\server\x".
    const bool network = path.startsWith(QLatin1String("//"));
    QStringList names = path.split(QLatin1Char('/'));
    for (QString& name : names)
        name = WithoutWindowsTail(name);
    QString key = QDir::cleanPath(names.join(QLatin1Char('/')));
    if (network && !key.startsWith(QLatin1String("//")))
        key.prepend(QLatin1Char('/'));
    // A drive root is "C:" here as any other folder is named without its trailing separator.
    return key.toCaseFolded();
}

bool IsWindowsPathInside(const QString& Path, const QString& Folder)
{
    const QString folder = WindowsPathKey(Folder);
    return !folder.isEmpty() && WindowsPathKey(Path).startsWith(folder + QLatin1Char('/'));
}

std::optional<DesktopFolder> CheckDesktopDirectory(const QString& Path, QString* Why)
{
    const QString shown = current().toWindowsPath(Path);
    const QString key = WindowsPathKey(Path);
    QString listed;
    for (const QString& desktop : UserDesktopDirectories()) {
        if (!desktop.isEmpty() && WindowsPathKey(desktop) == key) {
            listed = desktop;
            break;
        }
    }
    if (listed.isEmpty()) {
        SetWhy(Why, QStringLiteral("A pasta \"%1\" não é a área de trabalho de um usuário deste computador.").arg(shown));
        return std::nullopt;
    }
    // Held before it is looked at: from here on no folder of the path can be swapped for a link.
    std::optional<PathHold> hold = HoldPath(listed, Why);
    if (!hold)
        return std::nullopt;
    const QFileInfo folder(listed);
    if (!folder.isDir()) {
        SetWhy(Why, QStringLiteral("A área de trabalho \"%1\" não existe.").arg(shown));
        return std::nullopt;
    }
    QString path = listed;
    if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')))
        path += QDir::separator();
    return DesktopFolder{path, std::move(*hold)};
}

}  // namespace platform
