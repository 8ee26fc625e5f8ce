// Zip extraction of an archive whose bytes came from the server: any bytes. Nothing may be
// written outside the destination folder. The destination lies four folders deep in this
// target's own folder, so after every run the whole folder is walked: anything but the
// archive, the four folders and what lies under the destination stops the run. The
// extractor itself never climbs higher than one folder per "..".
#include "FuzzSupport.h"

#include "Service.Ambiente.Arquivos.h"
#include "Service.Ambiente.Zip.h"
#include "Threading.Cancellation.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

void CheckNothingOutside(const QString& root, const QString& archive, const QString& destination)
{
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            fuzz::Fail("extraction made a symbolic link", path);
        if (path == archive || (path + QLatin1Char('/')).startsWith(destination))
            continue;
        if (info.isDir() && destination.startsWith(path + QLatin1Char('/')))
            continue;
        fuzz::Fail("extraction wrote outside the destination", path);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TCancelToken token;
    const QString root = fuzz::Folder() + QStringLiteral("zip");
    const QString archive = root + QStringLiteral("/pacote.zip");
    const QString destination = root + QStringLiteral("/a/b/c/destino/");
    QDir(root).removeRecursively();
    if (!QDir().mkpath(destination))
        fuzz::Fail("cannot make the destination", destination);
    fuzz::WriteFile(archive, fuzz::Bytes(data, size));

    try {
        TExtratorZip().Extrair(archive, destination, token);
    } catch (const EArquivoPacote&) {
    }
    CheckNothingOutside(root, archive, destination);
    return 0;
}
