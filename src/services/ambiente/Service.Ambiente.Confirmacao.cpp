#include "Service.Ambiente.Confirmacao.h"

#include "Platform.SaveFile.h"
#include "Service.Ambiente.Arquivos.h"
#include "Service.Ambiente.PastaPrivada.h"
#include "Service.Ambiente.Versao.h"
#include "Service.Ambiente.Zip.h"
#include "Threading.Cancellation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace {

const QString KChaveVersao = QStringLiteral("versao=");
const QString KChaveCompleta = QStringLiteral("completa=");
const QString KChaveMotivo = QStringLiteral("motivo=");

QString Texto(const TConfirmacao& Confirmacao)
{
    QString motivo = Confirmacao.Motivo;
    motivo.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QString texto = KChaveVersao + QString::number(Confirmacao.Versao) + QLatin1Char('\n') + KChaveCompleta
                    + (Confirmacao.Completa ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char('\n') + KChaveMotivo
                    + motivo + QLatin1Char('\n');
    for (const TItemConfirmacao& item : Confirmacao.Itens)
        texto += item.Md5 + QLatin1Char('\t') + item.Origem + QLatin1Char('\t') + item.Destino + QLatin1Char('\n');
    return texto;
}

// A path the journal may name: relative, inside its folder, written as the engine writes it.
bool CaminhoProprio(const QString& Caminho)
{
    const std::optional<QString> relativo = TExtratorZip::CaminhoRelativo(Caminho);
    return relativo && !relativo->isEmpty() && *relativo == Caminho;
}

// The journal as written, or nothing when it was not written by this engine whole.
std::optional<TConfirmacao> Ler(const QString& Diario)
{
    QFile arquivo(Diario);
    if (!arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
    if (linhas.size() < 4 || !linhas.last().isEmpty() || !linhas.at(0).startsWith(KChaveVersao)
        || !linhas.at(1).startsWith(KChaveCompleta) || !linhas.at(2).startsWith(KChaveMotivo))
        return std::nullopt;
    TConfirmacao confirmacao;
    bool ok = false;
    confirmacao.Versao = linhas.at(0).mid(KChaveVersao.size()).toLongLong(&ok);
    confirmacao.Completa = linhas.at(1).mid(KChaveCompleta.size()) == QLatin1String("1");
    confirmacao.Motivo = linhas.at(2).mid(KChaveMotivo.size());
    static const QRegularExpression md5(QStringLiteral("^[0-9a-f]{32}$"));
    for (qsizetype i = 3; ok && i + 1 < linhas.size(); ++i) {
        const QStringList campos = linhas.at(i).split(QLatin1Char('\t'));
        ok = campos.size() == 3 && md5.match(campos.at(0)).hasMatch() && CaminhoProprio(campos.at(1))
             && CaminhoProprio(campos.at(2));
        if (ok)
            confirmacao.Itens.append({campos.at(1), campos.at(2), campos.at(0)});
    }
    return ok ? std::optional<TConfirmacao>(confirmacao) : std::nullopt;
}

// Where an item of the journal goes: the install subfolder, or the installer's folder for the
// cache.
QString Destino(const QString& Diretorio, const TItemConfirmacao& Item)
{
    if (Item.Destino.startsWith(TConfirmacaoPacote::KPastaCache + QLatin1Char('/')))
        return TPastaPrivada::Da(Diretorio) + Item.Destino;
    return Diretorio + Item.Destino;
}

// The renames, then what the subfolder says of its version, then the journal goes. Each
// staged file is hashed again just before its rename: what goes in is what was verified.
QList<TFalhaConfirmacao> Aplicar(const QString& Diretorio, const TConfirmacao& Confirmacao)
{
    const QString temporaria = TConfirmacaoPacote::Temporaria(Diretorio);
    const TCancelToken nuncaCancela;
    QList<TFalhaConfirmacao> falhas;
    for (const TItemConfirmacao& item : Confirmacao.Itens) {
        const QString origem = temporaria + item.Origem;
        const QString destino = Destino(Diretorio, item);
        try {
            if (QFileInfo(origem).isFile() && TArquivosAmbiente::Md5(origem, nuncaCancela) == item.Md5) {
                if (!QDir().mkpath(QFileInfo(destino).absolutePath()))
                    throw EArquivoPacote(QStringLiteral("não foi possível criar a pasta"));
                TArquivosAmbiente::Substituir(origem, destino);
            } else if (TArquivosAmbiente::Md5(destino, nuncaCancela) != item.Md5) {
                throw EArquivoPacote(QStringLiteral("o arquivo preparado não está mais na pasta temporária"));
            }
        } catch (const EArquivoPacote& e) {
            falhas.append({item.Destino, e.Message()});
        }
    }
    if (Confirmacao.Completa && falhas.isEmpty()) {
        TVersaoTerminal::Gravar(Diretorio, Confirmacao.Versao);
        TVersaoTerminal::MarcarCompleta(Diretorio);
    } else {
        QStringList nomes;
        for (const TFalhaConfirmacao& falha : falhas)
            nomes << falha.Destino + QStringLiteral(": ") + falha.Motivo;
        TVersaoTerminal::MarcarIncompleta(Diretorio, Confirmacao.Versao,
                                          falhas.isEmpty() ? Confirmacao.Motivo
                                                           : QStringLiteral("arquivos que não puderam ser instalados: ")
                                                                 + nomes.join(QStringLiteral("; ")));
    }
    QFile::remove(TConfirmacaoPacote::Diario(Diretorio));
    return falhas;
}

}  // namespace

const QString TConfirmacaoPacote::KPastaTemporaria = QStringLiteral("UpdateTemp");
const QString TConfirmacaoPacote::KDiario = QStringLiteral("UpdateTemp.journal");
const QString TConfirmacaoPacote::KPastaCache = QStringLiteral("UpdateCache");

QString TConfirmacaoPacote::Temporaria(const QString& Diretorio)
{
    return TPastaPrivada::Da(Diretorio) + KPastaTemporaria + QLatin1Char('/');
}

QString TConfirmacaoPacote::Diario(const QString& Diretorio)
{
    return TPastaPrivada::Da(Diretorio) + KDiario;
}

QList<TFalhaConfirmacao> TConfirmacaoPacote::Confirmar(const QString& Diretorio, const TConfirmacao& Confirmacao)
{
    // Marked first: from the first rename on, the subfolder is not the old version any more.
    TVersaoTerminal::MarcarIncompleta(
        Diretorio, Confirmacao.Versao,
        QStringLiteral("a atualização para a versão %1 foi interrompida.").arg(Confirmacao.Versao));
    QString erro;
    if (!platform::SaveWhole(Diario(Diretorio), Texto(Confirmacao).toUtf8(), &erro))
        throw EArquivoPacote(erro);
    return Aplicar(Diretorio, Confirmacao);
}

bool TConfirmacaoPacote::Retomar(const QString& Diretorio)
{
    if (!Pendente(Diretorio) || !TPastaPrivada::Confiavel(Diretorio))
        return false;
    const std::optional<TConfirmacao> confirmacao = Ler(Diario(Diretorio));
    try {
        if (confirmacao) {
            Aplicar(Diretorio, *confirmacao);
        } else {
            TVersaoTerminal::MarcarIncompleta(Diretorio, 0, QStringLiteral("a atualização anterior foi interrompida."));
            QFile::remove(Diario(Diretorio));
        }
    } catch (const EArquivoPacote&) {
        // The marker or the version could not be written: the journal stays for the next run.
    }
    TArquivosAmbiente::RemoverPasta(Temporaria(Diretorio));
    return true;
}

bool TConfirmacaoPacote::Pendente(const QString& Diretorio)
{
    return QFileInfo::exists(Diario(Diretorio));
}
