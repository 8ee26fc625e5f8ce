#include "Service.Ambiente.Versao.h"

#include "Platform.SaveFile.h"
#include "Service.Ambiente.Arquivos.h"
#include "UIniFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

// An initialisation file of one section, with CR LF lines as the profile functions write it.
void GravarIni(const QString& Caminho, const QString& Secao, const QList<QPair<QString, QString>>& Chaves)
{
    QString texto = QLatin1Char('[') + Secao + QStringLiteral("]\r\n");
    for (const auto& [chave, valor] : Chaves) {
        QString umaLinha = valor;
        umaLinha.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        texto += chave + QLatin1Char('=') + umaLinha + QStringLiteral("\r\n");
    }
    QString erro;
    if (!platform::SaveWhole(Caminho, texto.toLatin1(), &erro))
        throw EArquivoPacote(erro);
}

const QString KSecaoIncompleta = QStringLiteral("Instalacao");

}  // namespace

const QString TVersaoTerminal::KArquivoVersao = QStringLiteral("version.upd");
const QString TVersaoTerminal::KArquivoIncompleta = QStringLiteral("instalacao.incompleta");

void TVersaoTerminal::Gravar(const QString& Diretorio, qint64 Versao)
{
    const QLocale regional = QLocale::system();
    const QDateTime agora = QDateTime::currentDateTime();
    TArquivosAmbiente::ResetarAtributos(Diretorio + KArquivoVersao);
    GravarIni(Diretorio + KArquivoVersao, QStringLiteral("Pacote"),
              {{QStringLiteral("Versao"), QString::number(Versao)},
               {QStringLiteral("Data Atualizacao"), regional.toString(agora.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                                                        + regional.toString(agora.time(), QLocale::LongFormat)}});
}

void TVersaoTerminal::MarcarIncompleta(const QString& Diretorio, qint64 Versao, const QString& Motivo)
{
    GravarIni(Diretorio + KArquivoIncompleta, KSecaoIncompleta,
              {{QStringLiteral("Versao"), QString::number(Versao)}, {QStringLiteral("Motivo"), Motivo}});
}

void TVersaoTerminal::MarcarCompleta(const QString& Diretorio)
{
    const QString marcador = Diretorio + KArquivoIncompleta;
    const platform::PathHold guarda = TArquivosAmbiente::Guardar(marcador);
    if (QFileInfo::exists(marcador) && !QFile::remove(marcador))
        throw EArquivoPacote(QStringLiteral("Não foi possível remover \"%1\".").arg(KArquivoIncompleta));
}

std::optional<QString> TVersaoTerminal::Incompleta(const QString& Diretorio)
{
    const QString marcador = Diretorio + KArquivoIncompleta;
    if (!QFileInfo::exists(marcador))
        return std::nullopt;
    const QString motivo = TIniFile(marcador).ReadString(KSecaoIncompleta, QStringLiteral("Motivo"), QString());
    return motivo.isEmpty() ? QStringLiteral("a última instalação não terminou.") : motivo;
}
