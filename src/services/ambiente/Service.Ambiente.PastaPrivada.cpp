#include "Service.Ambiente.PastaPrivada.h"

#include "Exceptions.h"
#include "Platform.Guard.h"
#include "Platform.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString SemDelimitador(const QString& Pasta)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(Pasta));
}

}  // namespace

const QString TPastaPrivada::KSufixo = QStringLiteral(".Instalador");
const QString TPastaPrivada::KVerificados = QStringLiteral("Verificados");

QString TPastaPrivada::Raiz(const QString& Local)
{
    return QDir::toNativeSeparators(SemDelimitador(Local) + KSufixo);
}

QString TPastaPrivada::Da(const QString& Diretorio)
{
    const QFileInfo subpasta(SemDelimitador(Diretorio));
    return QDir::toNativeSeparators(Raiz(subpasta.path()) + QLatin1Char('/') + subpasta.fileName() + QLatin1Char('/'));
}

QString TPastaPrivada::Preparar(const QString& Diretorio)
{
    const QString pasta = Da(Diretorio);
    const QString raiz = QFileInfo(SemDelimitador(pasta)).path();
    QString motivo;
    if (!platform::EnsurePrivateDirectory(raiz, &motivo))
        throw EInstalador(QStringLiteral("A pasta do instalador não pôde ser preparada: %1").arg(motivo));
    // Made inside it, the subfolder takes its rights.
    if (!QDir().mkpath(pasta) || !platform::HoldPath(pasta, &motivo))
        throw EInstalador(QStringLiteral("A pasta %1 não pôde ser criada. %2")
                              .arg(platform::current().toWindowsPath(pasta), motivo));
    return pasta;
}

bool TPastaPrivada::Confiavel(const QString& Diretorio)
{
    const QString pasta = Da(Diretorio);
    return platform::IsPrivateDirectory(QFileInfo(SemDelimitador(pasta)).path()) && platform::HoldPath(pasta);
}

void TPastaPrivada::Conferir(const QString& Local)
{
    const QString raiz = Raiz(Local);
    if (!QFileInfo::exists(raiz) && !platform::current().isLink(raiz))
        return;
    // A failure leaves nothing to read: the journals there are then not taken.
    platform::EnsurePrivateDirectory(raiz);
}
