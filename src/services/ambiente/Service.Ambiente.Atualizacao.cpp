#include "Service.Ambiente.Atualizacao.h"

#include "Helper.LocalInstalacao.h"
#include "Service.Ambiente.Arquivos.h"
#include "Service.Ambiente.Atalhos.h"
#include "Service.Ambiente.Confirmacao.h"
#include "Service.Ambiente.Contexto.h"
#include "Service.Ambiente.Erros.h"
#include "Service.Ambiente.NomesWindows.h"
#include "Service.Ambiente.Pacote.h"
#include "Service.Ambiente.PastaPrivada.h"
#include "Service.Ambiente.Preparo.h"
#include "Service.Ambiente.Verificados.h"
#include "Service.Ambiente.Versao.h"
#include "Service.Ambiente.Zip.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <memory>

namespace {

const QString KArquivos = QStringLiteral("Arquivos");
const QString KUnzip = QStringLiteral("Unzip");
const QString KExtraidos = QStringLiteral("Extraidos");

// Names the engine keeps for itself in the install subfolder: a package file of such a name
// would take the place of the staging folder, the cache, the journal or the version files.
bool NomeReservado(const QString& Caminho)
{
    const QString primeiro = TNomesWindows::Chave(Caminho.section(QLatin1Char('/'), 0, 0));
    for (const QString& reservado : {TConfirmacaoPacote::KPastaTemporaria, TConfirmacaoPacote::KDiario,
                                     TConfirmacaoPacote::KPastaCache, TVersaoTerminal::KArquivoVersao,
                                     TVersaoTerminal::KArquivoIncompleta}) {
        if (primeiro == TNomesWindows::Chave(reservado))
            return true;
    }
    return false;
}

// The staging folder of this run, made new whatever was there, and gone when the run ends.
class TPastaTemporaria {
public:
    explicit TPastaTemporaria(const QString& Pasta) : FPasta(Pasta)
    {
        TArquivosAmbiente::PrepararPasta(FPasta);
        for (const QString& sub : {KArquivos, KUnzip, KExtraidos}) {
            if (!QDir().mkpath(FPasta + sub))
                throw EInstalador(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(FPasta + sub));
        }
    }
    ~TPastaTemporaria() { TArquivosAmbiente::RemoverPasta(FPasta); }
    TPastaTemporaria(const TPastaTemporaria&) = delete;
    TPastaTemporaria& operator=(const TPastaTemporaria&) = delete;

private:
    QString FPasta;
};

// A zip archive of the package, staged or taken from the cache, waiting to be unpacked.
struct TArquivoZip {
    QString Nome;
    QString Caminho;
    QString Md5;                            // the package's
    std::optional<TItemConfirmacao> Cache;  // when it came from the server this run
};

// The archive held so that it cannot change while it is unpacked, once hashed again: the copy
// checked when it was staged or found in the cache is the one unpacked.
std::unique_ptr<platform::FileHold> ZipConferido(const TArquivoZip& Zip, const ICancelToken& Token)
{
    QString motivo;
    std::unique_ptr<platform::FileHold> zip = platform::HoldFile(Zip.Caminho, &motivo);
    if (!zip)
        throw EArquivoPacote(motivo);
    if (TArquivosAmbiente::Md5(zip->device(), Token) != Zip.Md5)
        throw EArquivoPacote(QStringLiteral("O arquivo compactado mudou depois de verificado e não foi extraído."));
    return zip;
}

class TAtualizacao {
public:
    TAtualizacao(TContextoAmbiente& Contexto, qint64 Versao, const QString& Diretorio)
        : FContexto(Contexto), FDiretorio(Diretorio), FTemporaria(TConfirmacaoPacote::Temporaria(Diretorio))
    {
        FConfirmacao.Versao = Versao;
        FConfirmacao.Completa = true;
    }

    void Preparar(TConnection& Conn, const QList<TArquivoPacote>& Arquivos)
    {
        TMedidorProgresso medidor(Arquivos);
        const auto avisar = [this, &medidor] { FContexto.Progresso(medidor.Estado()); };
        qint64 pacote = 0;
        for (int indice = 0; indice < Arquivos.size(); ++indice) {
            FContexto.CheckCanceled();
            medidor.IniciarArquivo(indice);
            avisar();
            try {
                pacote += PrepararArquivo(Conn, Arquivos.at(indice), [&](qint64 Bytes) {
                    medidor.ParteRecebida(Bytes);
                    avisar();
                });
            } catch (const EOperationCanceled&) {
                throw;
            } catch (const std::exception& e) {
                if (TPacoteAtualizacao::ErroDeConexao(e))
                    throw;
                Falhou(TErrosAmbiente::RestaurarArquivo(Arquivos.at(indice).NomeExibicao(), ExceptionMessage(e)));
            }
        }
        medidor.Concluir(pacote);
        avisar();
    }

    void Extrair()
    {
        const QString extraidos = FTemporaria + KExtraidos + QLatin1Char('/');
        TExtratorZip extrator;
        for (const TArquivoZip& zip : FZips) {
            FContexto.CheckCanceled();
            try {
                const std::unique_ptr<platform::FileHold> conferido = ZipConferido(zip, FContexto.Token());
                extrator.Extrair(zip.Caminho, extraidos, FContexto.Token());
                if (zip.Cache)
                    FConfirmacao.Itens << *zip.Cache;
            } catch (const EArquivoPacote& e) {
                Falhou(TErrosAmbiente::RestaurarArquivo(zip.Nome, e.Message()));
            }
        }
        // A plain file of the package and an entry of the same name: the plain file wins.
        QDirIterator entradas(extraidos, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (entradas.hasNext()) {
            const QString relativo = QDir(extraidos).relativeFilePath(entradas.next());
            if (FSimples.contains(TNomesWindows::Chave(relativo)))
                continue;
            if (NomeReservado(relativo)) {
                Falhou(TErrosAmbiente::RestaurarArquivo(relativo, QStringLiteral("O nome é reservado pelo instalador.")));
                continue;
            }
            const std::optional<QString> md5 = TArquivosAmbiente::Md5(extraidos + relativo, FContexto.Token());
            if (!md5)
                continue;
            FVerificados.insert(TNomesWindows::Chave(relativo), *md5);
            if (md5 != TArquivosAmbiente::Md5(FDiretorio + relativo, FContexto.Token()))
                FConfirmacao.Itens << TItemConfirmacao{KExtraidos + QLatin1Char('/') + relativo, relativo, *md5};
        }
    }

    void Confirmar()
    {
        FContexto.CheckCanceled();
        for (const TItemConfirmacao& item : std::as_const(FConfirmacao.Itens)) {
            if (TArquivosVerificados::Usado(item.Destino))
                TArquivosVerificados::Guardar(FDiretorio, item.Destino, FTemporaria + item.Origem, item.Md5);
        }
        for (const TFalhaConfirmacao& falha : TConfirmacaoPacote::Confirmar(FDiretorio, FConfirmacao)) {
            FContexto.AdicionarErro(TErrosAmbiente::CopiarArquivo(falha.Destino, falha.Motivo));
            FVerificados.remove(TNomesWindows::Chave(falha.Destino));
        }
        FContexto.AdicionarVerificados(FDiretorio, FVerificados);
    }

private:
    // The file's size.
    qint64 PrepararArquivo(TConnection& Conn, const TArquivoPacote& Linha, const std::function<void(qint64)>& Receber)
    {
        const TArquivoValido arquivo = TPacoteAtualizacao::Validar(Linha);
        if (NomeReservado(arquivo.Nome))
            throw EArquivoPacote(QStringLiteral("O nome é reservado pelo instalador."));
        if (const std::optional<QString> outro = FNomes.Arquivo(arquivo.Nome))
            throw EArquivoPacote(QStringLiteral("O pacote já tem o arquivo \"%1\", o mesmo para o Windows.").arg(*outro));
        if (TPacoteAtualizacao::EhZip(arquivo.Nome)) {
            const QString cache = TConfirmacaoPacote::KPastaCache + QLatin1Char('/') + arquivo.Nome;
            const QString staged = KUnzip + QLatin1Char('/') + arquivo.Nome + QStringLiteral(".tmp");
            const QString emCache = TPastaPrivada::Da(FDiretorio) + cache;
            const TResultadoPreparo r = TPreparoArquivo::Preparar(Conn, arquivo, emCache, FTemporaria + staged,
                                                                 FContexto.Token(), Receber);
            if (r.Igual)
                FZips.append({arquivo.Nome, emCache, arquivo.Md5, std::nullopt});
            else
                FZips.append({arquivo.Nome, FTemporaria + staged, arquivo.Md5, TItemConfirmacao{staged, cache, arquivo.Md5}});
            return r.Tamanho;
        }
        FSimples.insert(TNomesWindows::Chave(arquivo.Nome));
        const QString staged = KArquivos + QLatin1Char('/') + arquivo.Nome;
        const TResultadoPreparo r = TPreparoArquivo::Preparar(Conn, arquivo, FDiretorio + arquivo.Nome,
                                                             FTemporaria + staged, FContexto.Token(), Receber);
        FVerificados.insert(TNomesWindows::Chave(arquivo.Nome), arquivo.Md5);
        if (!r.Igual)
            FConfirmacao.Itens << TItemConfirmacao{staged, arquivo.Nome, arquivo.Md5};
        return r.Tamanho;
    }

    void Falhou(const TerroInstalacao& Erro)
    {
        FContexto.AdicionarErro(Erro);
        FConfirmacao.Completa = false;
        FConfirmacao.Motivo += (FConfirmacao.Motivo.isEmpty() ? QString() : QStringLiteral(" ")) + Erro.Titulo;
    }

    TContextoAmbiente& FContexto;
    const QString FDiretorio;
    const QString FTemporaria;
    TConfirmacao FConfirmacao;
    QList<TArquivoZip> FZips;
    TNomesArvore FNomes;     // every row's name
    QSet<QString> FSimples;  // the plain files' names, as Windows compares them
    // The MD5 of each file of the package in the subfolder, by its name's key: what the
    // registration checks its copies against.
    QHash<QString, QString> FVerificados;
};

}  // namespace

void TAtualizacaoPasta::Instalar(TContextoAmbiente& Contexto, TConnection& Conn, const QList<TArquivoPacote>& Arquivos,
                                 qint64 Versao, const QString& Diretorio)
{
    const QString privada = TPastaPrivada::Preparar(Diretorio);
    TConfirmacaoPacote::Retomar(Diretorio);
    // What a killed run was writing whole is not anything yet.
    TArquivosAmbiente::RemoverSobras(Diretorio, {TVersaoTerminal::KArquivoVersao, TVersaoTerminal::KArquivoIncompleta,
                                                 QStringLiteral("connection.conf"), QStringLiteral("sistema_voq.ini"),
                                                 QStringLiteral("conf_vendas.ini")});
    TArquivosAmbiente::RemoverSobras(privada, {TConfirmacaoPacote::KDiario});
    // Where earlier versions of the installer kept the staging, the journal and the cache, in
    // the subfolder every user may write: never read, only taken away.
    for (const QString& antigo : {TConfirmacaoPacote::KPastaTemporaria, TConfirmacaoPacote::KDiario,
                                  TConfirmacaoPacote::KPastaCache})
        TArquivosAmbiente::RemoverPasta(Diretorio + antigo);
    TAtualizacao atualizacao(Contexto, Versao, Diretorio);
    const TPastaTemporaria temporaria(TConfirmacaoPacote::Temporaria(Diretorio));
    atualizacao.Preparar(Conn, Arquivos);
    atualizacao.Extrair();
    atualizacao.Confirmar();
}

void TAtualizacaoPasta::RetomarInterrompidas()
{
    for (const platform::Drive& unidade : TLocalInstalacao::UnidadesFixas()) {
        const QString pasta = TLocalInstalacao::PastaInstalacao(unidade.rootPath);
        TPastaPrivada::Conferir(pasta);
        for (const auto tipo : {Types::Servidores::TTipoServidor::tsLoja, Types::Servidores::TTipoServidor::tsEscritorio})
            TConfirmacaoPacote::Retomar(pasta + TAmbienteAtalhos::Subpasta(tipo) + QDir::separator());
    }
}
