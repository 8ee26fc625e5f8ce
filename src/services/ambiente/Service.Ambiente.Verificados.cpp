#include "Service.Ambiente.Verificados.h"

#include "Platform.h"
#include "Service.Ambiente.Arquivos.h"
#include "Service.Ambiente.Contexto.h"
#include "Service.Ambiente.NomesWindows.h"
#include "Service.Ambiente.PastaPrivada.h"
#include "Threading.Cancellation.h"

#include <QDir>
#include <QFile>

namespace {

std::unique_ptr<platform::FileHold> Segurar(const QString& Arquivo)
{
    QString motivo;
    std::unique_ptr<platform::FileHold> arquivo = platform::HoldFile(Arquivo, &motivo);
    if (!arquivo)
        throw EInstalador(motivo);
    return arquivo;
}

QString PastaVerificados(const QString& Diretorio)
{
    const QString pasta = TPastaPrivada::Preparar(Diretorio) + TPastaPrivada::KVerificados + QDir::separator();
    if (!QDir().mkpath(pasta))
        throw EInstalador(QStringLiteral("A pasta %1 não pôde ser criada.").arg(platform::current().toWindowsPath(pasta)));
    return pasta;
}

}  // namespace

const QString TArquivosVerificados::KGrFinger = QStringLiteral("grFingerX.dll");
const QString TArquivosVerificados::KMidas = QStringLiteral("midas.dll");
const QString TArquivosVerificados::KOrator10 = QStringLiteral("ORATOR10.TTF");
const QString TArquivosVerificados::KOrator15 = QStringLiteral("ORATOR15.TTF");

bool TArquivosVerificados::Usado(const QString& Nome)
{
    const QString chave = TNomesWindows::Chave(Nome);
    for (const QString& usado : {KGrFinger, KMidas, KOrator10, KOrator15}) {
        if (chave == TNomesWindows::Chave(usado))
            return true;
    }
    return false;
}

void TArquivosVerificados::Guardar(const QString& Diretorio, const QString& Nome, const QString& Staged,
                                   const QString& Md5)
{
    try {
        const TCancelToken nuncaCancela;
        const std::unique_ptr<platform::FileHold> staged = Segurar(Staged);
        if (TArquivosAmbiente::Md5(staged->device(), nuncaCancela) == Md5)
            TArquivosAmbiente::CopiarArquivo(staged->device(), PastaVerificados(Diretorio) + Nome, nuncaCancela);
    } catch (const EInstalador&) {
        // Obter copies it from the subfolder then, and checks it there.
    }
}

std::unique_ptr<platform::FileHold> TArquivosVerificados::Obter(const TContextoAmbiente& Contexto,
                                                                const QString& Diretorio, const QString& Nome)
{
    const QString original = platform::current().toWindowsPath(Diretorio + Nome);
    const std::optional<QString> md5 = Contexto.Md5Verificado(Diretorio, Nome);
    if (!md5)
        throw EInstalador(QStringLiteral("%1 não está entre os arquivos verificados do pacote e não foi usado.").arg(original));
    const QString copia = PastaVerificados(Diretorio) + Nome;
    if (TArquivosAmbiente::Md5(copia, Contexto.Token()) != md5) {
        try {
            // Read without following a link: a link there may lead to any file of the machine.
            TArquivosAmbiente::CopiarArquivo(Segurar(Diretorio + Nome)->device(), copia, Contexto.Token());
        } catch (const EArquivoPacote& e) {
            throw EInstalador(QStringLiteral("%1 não pôde ser copiado para a pasta do instalador: %2").arg(original, e.Message()));
        }
    }
    std::unique_ptr<platform::FileHold> verificado = Segurar(copia);
    if (TArquivosAmbiente::Md5(verificado->device(), Contexto.Token()) != md5) {
        verificado.reset();
        QFile::remove(copia);
        throw EInstalador(QStringLiteral("%1 foi alterado depois da instalação e não foi usado.").arg(original));
    }
    return verificado;
}
