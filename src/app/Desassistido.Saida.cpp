#include "Desassistido.Saida.h"

#include "Platform.Guard.h"

#include <QDateTime>

#include <cerrno>
#include <cstring>

namespace {

// Message boxes use Windows line ends; a printed line uses the terminal's.
QString SemCR(const QString& Texto)
{
    return QString(Texto).remove(QLatin1Char('\r'));
}

}  // namespace

TSaidaDesassistida::TSaidaDesassistida(std::FILE* Saida, std::FILE* Erros) : FSaida(Saida), FErros(Erros) {}

bool TSaidaDesassistida::AbrirLog(const QString& Arquivo, QString& Erro)
{
    QMutexLocker lock(&FMutex);
    QString motivo;
    FLog = platform::OpenForAppend(Arquivo, &motivo);
    if (FLog) {
        FLog->setTextModeEnabled(true);
        return true;
    }
    Erro = QStringLiteral("Não foi possível abrir o arquivo de log %1: %2").arg(Arquivo, motivo);
    return false;
}

void TSaidaDesassistida::Linha(const QString& Texto)
{
    Escrever(FSaida, Texto);
}

void TSaidaDesassistida::Erro(const QString& Texto)
{
    Escrever(FErros, Texto);
}

QString TSaidaDesassistida::FalhaDeEscrita() const
{
    QMutexLocker lock(&FMutex);
    return FFalhaDeEscrita;
}

void TSaidaDesassistida::RegistrarFalha(const QString& Falha)
{
    if (FFalhaDeEscrita.isEmpty())
        FFalhaDeEscrita = Falha;
}

void TSaidaDesassistida::Escrever(std::FILE* Destino, const QString& Texto)
{
    const QString texto = SemCR(Texto);
    const QByteArray bytes = texto.toUtf8() + '\n';
    QMutexLocker lock(&FMutex);
    errno = 0;
    const bool escrita = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), Destino)
                             == static_cast<size_t>(bytes.size())
                         && std::fflush(Destino) == 0;
    // Nothing is left to tell about a standard error that cannot be written.
    if (!escrita && Destino != FErros) {
        const int erro = errno;
        std::clearerr(Destino);
        RegistrarFalha(QStringLiteral("Não foi possível escrever na saída padrão: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(erro != 0 ? erro : EIO))));
    }
    if (FLog && FLog->isOpen()) {
        const QByteArray carimbo = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8();
        bool gravado = true;
        for (const QByteArray& linha : texto.toUtf8().split('\n')) {
            const QByteArray registro = carimbo + ' ' + linha + '\n';
            gravado = FLog->write(registro) == registro.size() && gravado;
        }
        if (!(FLog->flush() && gravado))
            RegistrarFalha(QStringLiteral("Não foi possível escrever no arquivo de log %1: %2").arg(FLog->fileName(), FLog->errorString()));
    }
}

bool TMensagensDesassistidas::Confirm(const QString& Value, bool DefaultYes)
{
    FSaida.Linha(Value + (DefaultYes ? QStringLiteral(" (sim)") : QStringLiteral(" (não)")));
    return DefaultYes;
}

void TMensagensDesassistidas::Error(const QString& Value)
{
    FSaida.Erro(Value);
}

void TMensagensDesassistidas::Info(const QString& Value)
{
    FSaida.Linha(Value);
}

void TMensagensDesassistidas::Warning(const QString& Value)
{
    FSaida.Linha(QStringLiteral("Atenção: ") + Value);
}
