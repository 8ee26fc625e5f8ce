#include "Service.Ambiente.Copia.h"

#include "Helper.Instalador.h"
#include "Service.Ambiente.Arquivos.h"
#include "Service.Ambiente.Contexto.h"
#include "Service.Ambiente.Erros.h"
#include "Service.Ambiente.Pacote.h"
#include "Service.Ambiente.Zip.h"
#include "Service.ConfFiles.h"
#include "UIniFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString KTemporario = QStringLiteral(".tmp");

QStringList ArquivosDaPasta(const QString& Pasta)
{
    return GetFileDir(Pasta, QStringLiteral("*.*")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The temporary folders go whatever happened in between.
class TPastasTemporarias {
public:
    TPastasTemporarias(const QString& Temp, const QString& Unzip) : FTemp(Temp), FUnzip(Unzip)
    {
        TArquivosAmbiente::PrepararPasta(FTemp);
        TArquivosAmbiente::PrepararPasta(FUnzip);
    }
    ~TPastasTemporarias()
    {
        TArquivosAmbiente::RemoverPasta(FUnzip);
        TArquivosAmbiente::RemoverPasta(FTemp);
    }
    TPastasTemporarias(const TPastasTemporarias&) = delete;
    TPastasTemporarias& operator=(const TPastasTemporarias&) = delete;

private:
    QString FTemp;
    QString FUnzip;
};

}  // namespace

const QString TAmbienteCopia::KArquivoVersao = QStringLiteral("version.upd");

void TAmbienteCopia::CopiarArquivos(TContextoAmbiente& Contexto)
{
    Contexto.SetStatus(QStringLiteral("Copiando arquivos do sistema..."));
    const TServidor& servidor = Contexto.Servidor();
    try {
        const TConnectionPtr conn = TDatabase::GetConnection(TConnectionParam::Get(
            servidor.IP, Contexto.Parametros().EsquemaAtualizacao, servidor.Usuario, servidor.Senha));
        const int pacote = TPacoteAtualizacao::UltimoPacote(*conn);
        const qint64 versao = TPacoteAtualizacao::Versao(*conn, pacote);
        const QList<TArquivoPacote> arquivos = TPacoteAtualizacao::Arquivos(*conn, pacote);
        for (const QString& diretorio : Contexto.Diretorios())
            InstalarPacote(Contexto, *conn, arquivos, versao, diretorio);
    } catch (const EOperationCanceled&) {
        throw;
    } catch (const std::exception& e) {
        // The configuration files describe a terminal whose programs did not arrive: they
        // wait for a retry, like the rest of the copy.
        Contexto.AdicionarErro(TErrosAmbiente::CopiarArquivosSistema(ExceptionMessage(e)));
        return;
    }
    CreateConfFiles(Contexto);
}

void TAmbienteCopia::InstalarPacote(TContextoAmbiente& Contexto, TConnection& Conn,
                                    const QList<TArquivoPacote>& Arquivos, qint64 Versao, const QString& Diretorio)
{
    const QString pastaTemp = Diretorio + QStringLiteral("UpdateTemp") + QDir::separator();
    const QString pastaUnzip = pastaTemp + QStringLiteral("Unzip") + QDir::separator();
    const TPastasTemporarias temporarias(pastaTemp, pastaUnzip);

    BaixarArquivos(Contexto, Conn, Arquivos, pastaTemp, pastaUnzip);
    ExtrairArquivos(Contexto, pastaUnzip, Diretorio);
    GravarVersao(pastaTemp, Versao);
    CopiarParaDestino(Contexto, pastaTemp, Diretorio);
    Contexto.CheckCanceled();
    TArquivosAmbiente::ResetarAtributos(Diretorio + KArquivoVersao);
    try {
        TArquivosAmbiente::CopiarArquivo(pastaTemp + KArquivoVersao, Diretorio + KArquivoVersao, Contexto.Token());
    } catch (const EArquivoPacote& e) {
        Contexto.AdicionarErro(TErrosAmbiente::CopiarArquivo(KArquivoVersao, e.Message()));
    }
}

void TAmbienteCopia::BaixarArquivos(TContextoAmbiente& Contexto, TConnection& Conn,
                                    const QList<TArquivoPacote>& Arquivos, const QString& PastaTemp,
                                    const QString& PastaUnzip)
{
    TMedidorProgresso medidor(Arquivos);
    const auto avisar = [&Contexto, &medidor] { Contexto.Progresso(medidor.Estado()); };
    const auto receber = [&medidor, &avisar](qint64 Bytes) {
        medidor.ParteRecebida(Bytes);
        avisar();
    };
    for (int indice = 0; indice < Arquivos.size(); ++indice) {
        const TArquivoPacote& arquivo = Arquivos.at(indice);
        Contexto.CheckCanceled();
        medidor.IniciarArquivo(indice);
        avisar();
        const QString nome = arquivo.NomeArquivo.toString();
        const QString pasta = TPacoteAtualizacao::EhZip(nome) ? PastaUnzip : PastaTemp;
        try {
            TPacoteAtualizacao::Baixar(Conn, arquivo, pasta + nome + KTemporario, Contexto.Token(), receber);
        } catch (const EOperationCanceled&) {
            throw;
        } catch (const std::exception& e) {
            if (TPacoteAtualizacao::ErroDeConexao(e))
                throw;
            Contexto.AdicionarErro(TErrosAmbiente::RestaurarArquivo(arquivo.NomeExibicao(), ExceptionMessage(e)));
        }
    }
    medidor.Concluir();
    avisar();
}

void TAmbienteCopia::ExtrairArquivos(TContextoAmbiente& Contexto, const QString& PastaUnzip, const QString& Diretorio)
{
    for (const QString& arquivo : ArquivosDaPasta(PastaUnzip)) {
        Contexto.CheckCanceled();
        try {
            TExtratorZip::Extrair(arquivo, Diretorio, Contexto.Token());
        } catch (const EArquivoPacote& e) {
            const QString nome = QFileInfo(arquivo).fileName().remove(KTemporario);
            Contexto.AdicionarErro(TErrosAmbiente::RestaurarArquivo(nome, e.Message()));
        }
    }
}

void TAmbienteCopia::GravarVersao(const QString& PastaTemp, qint64 Versao)
{
    const QLocale regional = QLocale::system();
    const QDateTime agora = QDateTime::currentDateTime();
    TIniFile ini(PastaTemp + KArquivoVersao);
    ini.WriteString(QStringLiteral("Pacote"), QStringLiteral("Versao"), QString::number(Versao));
    ini.WriteString(QStringLiteral("Pacote"), QStringLiteral("Data Atualizacao"),
                    regional.toString(agora.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                        + regional.toString(agora.time(), QLocale::LongFormat));
}

void TAmbienteCopia::CopiarParaDestino(TContextoAmbiente& Contexto, const QString& PastaTemp, const QString& Diretorio)
{
    for (const QString& arquivo : ArquivosDaPasta(PastaTemp)) {
        const QString nome = QFileInfo(arquivo).fileName();
        if (nome.contains(QStringLiteral(".upd")))
            continue;
        Contexto.CheckCanceled();
        const QString final = QString(nome).remove(KTemporario);
        const QString destino = Diretorio + final;
        TArquivosAmbiente::ResetarAtributos(destino);
        try {
            TArquivosAmbiente::CopiarArquivo(arquivo, destino, Contexto.Token());
            if (!QFileInfo(destino).isFile())
                throw EArquivoPacote(QStringLiteral("O arquivo não está na pasta de instalação depois da cópia."));
        } catch (const EArquivoPacote& e) {
            Contexto.AdicionarErro(TErrosAmbiente::CopiarArquivo(final, e.Message()));
        }
    }
}

void TAmbienteCopia::CreateConfFiles(TContextoAmbiente& Contexto)
{
    const TAmbienteParametros& parametros = Contexto.Parametros();
    TConfFiles conf(parametros.Estacao.NomeComputador, parametros.Estacao.MacAddress);
    conf.SetServidor(parametros.Servidor);
    conf.SetAtalhos(parametros.Atalhos);
    try {
        for (const QString& diretorio : Contexto.Diretorios()) {
            conf.SetDir(diretorio);
            conf.CreateConfFiles();
        }
    } catch (const EFCreateError& e) {
        Contexto.AdicionarErro(TErrosAmbiente::ArquivoConfiguracao(e.NomeArquivo(), e.Message()));
        // The row would carry the hash of a file that is not there, and replace the row of a
        // terminal whose old files still work.
        Contexto.AdicionarErro(TErrosAmbiente::TerminalNaoRegistrado());
        return;
    }
    Contexto.CheckCanceled();
    try {
        conf.InserirTerminal();
    } catch (const std::exception& e) {
        Contexto.AdicionarErro(TErrosAmbiente::RegistrarTerminal(ExceptionMessage(e)));
    }
}
