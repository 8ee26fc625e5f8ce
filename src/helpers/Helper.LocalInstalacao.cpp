#include "Helper.LocalInstalacao.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool TerminaComDelimitador(const QString& Caminho)
{
    return Caminho.endsWith(QLatin1Char('/')) || Caminho.endsWith(QLatin1Char('\\'));
}

// The delimiter the path already uses, so a Windows drive root keeps the Windows one.
QString ComDelimitador(const QString& Caminho)
{
    if (TerminaComDelimitador(Caminho))
        return Caminho;
    const bool windows = Caminho.contains(QLatin1Char('\\')) && !Caminho.contains(QLatin1Char('/'));
    return Caminho + (windows ? QLatin1Char('\\') : QDir::separator());
}

}  // namespace

const QString& TLocalInstalacao::NomePasta()
{
    static const QString pasta = QStringLiteral("SistemaVOQ");
    return pasta;
}

QList<platform::Drive> TLocalInstalacao::UnidadesFixas()
{
    QList<platform::Drive> fixas;
    for (const platform::Drive& unidade : platform::current().logicalDrives()) {
        const QChar letra = unidade.letter;
        if (letra >= QLatin1Char('A') && letra <= QLatin1Char('Z') && unidade.kind == platform::DriveKind::Fixed)
            fixas << unidade;
    }
    return fixas;
}

QString TLocalInstalacao::PastaInstalacao(const QString& Raiz)
{
    if (Raiz.isEmpty())
        return {};
    return ComDelimitador(ComDelimitador(Raiz) + NomePasta());
}

bool TLocalInstalacao::CriarPasta(const QString& Pasta)
{
    if (QFileInfo(Pasta).isDir())
        return true;
    QDir().mkdir(Pasta);
    return QFileInfo(Pasta).isDir();
}
