#include "Helper.Instalador.h"

#include "Helper.PeMachine.h"
#include "Platform.h"

#include <QDir>

namespace {

QString FolderWithDelimiter(const QString& folder)
{
    // No folder known: do not turn it into the root folder.
    if (folder.isEmpty())
        return folder;
    const bool ends = folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'));
    return ends ? folder : folder + QDir::separator();
}

}  // namespace

QString SystemDirectory()
{
    return FolderWithDelimiter(platform::current().systemDirectory());
}

QString SystemDirectoryForDll(const QString& DllFile)
{
    const QString wow64 = platform::current().wow64SystemDirectory();
    if (!wow64.isEmpty() && ReadPeMachine(std::filesystem::path(DllFile.toStdU16String())) == PeMachine::I386)
        return FolderWithDelimiter(wow64);
    return SystemDirectory();
}

QString PreencheTxt(const QString& Texto, const QString& Preenchedor, int Tamanho)
{
    const qsizetype missing = Tamanho - Texto.size();
    if (missing <= 0)
        return Texto;
    return Texto + Preenchedor.repeated(missing);
}
