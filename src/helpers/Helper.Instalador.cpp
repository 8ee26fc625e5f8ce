#include "Helper.Instalador.h"

#include "Helper.PeMachine.h"
#include "Platform.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <optional>

namespace {

constexpr qint64 kDigestBlockSize = 64 * 1024;

bool EndsWithDelimiter(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
}

QString WithTrailingDelimiter(const QString& path)
{
    return EndsWithDelimiter(path) ? path : path + QDir::separator();
}

// Only "*" and "?" are wildcards for the Windows file search; everything else, brackets
// included, is literal.
QRegularExpression WildcardExpression(const QString& wildcard)
{
    QString pattern;
    for (const QChar ch : wildcard) {
        if (ch == QLatin1Char('*'))
            pattern += QStringLiteral(".*");
        else if (ch == QLatin1Char('?'))
            pattern += QLatin1Char('.');
        else
            pattern += QRegularExpression::escape(QString(ch));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

class TWildcard {
public:
    explicit TWildcard(const QString& wildcard) : FFull(WildcardExpression(wildcard))
    {
        // Windows lets "name.*" match a name without any extension ("*.*" matches everything).
        if (wildcard.endsWith(QLatin1String(".*")))
            FWithoutExtension = WildcardExpression(wildcard.chopped(2));
    }

    bool Matches(const QString& name) const
    {
        if (FFull.match(name).hasMatch())
            return true;
        return FWithoutExtension && !name.contains(QLatin1Char('.')) &&
               FWithoutExtension->match(name).hasMatch();
    }

private:
    QRegularExpression FFull;
    std::optional<QRegularExpression> FWithoutExtension;
};

// Full paths (DirName + name) of the matching plain files, in the order the system lists them.
QStringList MatchingFiles(const QString& DirName, const QString& Ext)
{
    if (DirName.isEmpty())
        return {};
    const QString dir = WithTrailingDelimiter(DirName);
    const TWildcard wildcard(Ext.isEmpty() ? QStringLiteral("*.*") : Ext);
    // Without QDir::Hidden and QDir::System the listing leaves out dot files, sockets, devices
    // and broken links, the nearest posix has to hidden and system files.
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    QStringList result;
    for (const QString& name : names) {
        if (wildcard.Matches(name))
            result << dir + name;
    }
    return result;
}

QString FolderWithDelimiter(const QString& folder)
{
    // No folder known: do not turn it into the root folder.
    if (folder.isEmpty())
        return folder;
    return WithTrailingDelimiter(folder);
}

}  // namespace

QString GetFileDir(const QString& DirName, const QString& Ext)
{
    QString result;
    for (const QString& file : MatchingFiles(DirName, Ext))
        result += file + QStringLiteral("\r\n");
    return result;
}

void LimparDiretorio(const QString& Dir)
{
    if (Dir.isEmpty())
        return;
    for (const QString& file : MatchingFiles(Dir, QStringLiteral("*.*")))
        QFile::remove(file);
}

QString GetMD5(const QString& Filename)
{
    QFile file(Filename);
    const auto fail = [&] {
        return EFOpenError(QStringLiteral("Cannot open file \"%1\". %2")
                               .arg(platform::current().toWindowsPath(Filename), file.errorString()));
    };
    if (!file.open(QIODevice::ReadOnly))
        throw fail();
    QCryptographicHash hash(QCryptographicHash::Md5);
    // Package files can be large: read them in blocks rather than whole.
    QByteArray block(kDigestBlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(block.data(), block.size());
        if (read < 0)
            throw fail();
        if (read == 0)
            break;
        hash.addData(QByteArray::fromRawData(block.constData(), static_cast<int>(read)));
    }
    return QString::fromLatin1(hash.result().toHex().toUpper());
}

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

QString WindowsDirectory()
{
    return FolderWithDelimiter(platform::current().windowsDirectory());
}

QString PreencheTxt(const QString& Texto, const QString& Preenchedor, int Tamanho)
{
    const qsizetype missing = Tamanho - Texto.size();
    if (missing <= 0)
        return Texto;
    return Texto + Preenchedor.repeated(missing);
}
