#include "Service.Ambiente.Pacote.h"

#include "QtCompat.h"
#include "Service.Ambiente.Arquivos.h"
#include "Threading.Cancellation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// MySQL client errors (CR_*): the connection itself failed, not a statement.
constexpr int KPrimeiroErroCliente = 2000;
constexpr int KUltimoErroCliente = 2999;

bool Md5Valido(const QString& Md5)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return hex.match(Md5).hasMatch();
}

// The whole file or nothing: a download that fails part-way leaves no file to be unpacked or
// copied as if it were whole.
class TArquivoTemporario {
public:
    explicit TArquivoTemporario(const QString& Caminho) : FFile(Caminho) {}
    ~TArquivoTemporario()
    {
        if (!FConcluido) {
            FFile.close();
            FFile.remove();
        }
    }
    void Abrir()
    {
        if (!FFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EArquivoPacote(FFile.errorString());
    }
    void Gravar(const QByteArray& Bytes)
    {
        if (FFile.write(Bytes) != Bytes.size())
            throw EArquivoPacote(FFile.errorString());
    }
    void Fechar()
    {
        if (!FFile.flush())
            throw EArquivoPacote(FFile.errorString());
        FFile.close();
    }
    void Concluir() { FConcluido = true; }

private:
    QFile FFile;
    bool FConcluido = false;
};

}  // namespace

QString TArquivoPacote::NomeExibicao() const
{
    const QString nome = NomeArquivo.toString();
    return nome.isEmpty() ? QStringLiteral("#%1").arg(ExecutavelId.toString()) : nome;
}

int TPacoteAtualizacao::UltimoPacote(TConnection& Conn)
{
    const QVariant valor = TDatabase::GetValue(
        Conn, QStringLiteral("SELECT MAX(pacote_id) FROM pacote WHERE apagado = \"N\" and liberado = \"S\""));
    bool ok = false;
    const int pacote = valor.toInt(&ok);
    return ok ? pacote : 0;
}

qint64 TPacoteAtualizacao::Versao(TConnection& Conn, int Pacote)
{
    const QVariant valor =
        TDatabase::GetValue(Conn, QStringLiteral("SELECT versao FROM pacote WHERE pacote_id = :pacote_id"), {Pacote});
    bool ok = false;
    const qint64 versao = valor.toLongLong(&ok);
    return ok ? versao : 0;
}

QList<TArquivoPacote> TPacoteAtualizacao::Arquivos(TConnection& Conn, int Pacote)
{
    // Read whole before the first part is asked for: the list is small, and the parts'
    // statements then have the connection to themselves.
    const TResultSetPtr lista = TDatabase::Get(
        Conn,
        QStringLiteral("SELECT executavel_cab.* FROM executavel_cab   JOIN pacote_det     ON pacote_det.executavel_id = "
                       "executavel_cab.executavel_id WHERE pacote_det.pacote_id = :pacote_id"),
        {Pacote});
    // The file's size is a column some schemas have and others do not.
    int tamanho = -1;
    for (int i = 0; i < lista->FieldCount() && tamanho < 0; ++i) {
        if (lista->FieldName(i).compare(QLatin1String("tamanho"), Qt::CaseInsensitive) == 0)
            tamanho = i;
    }
    QList<TArquivoPacote> arquivos;
    for (; !lista->Eof(); lista->Next()) {
        arquivos.append({lista->FieldByName(QStringLiteral("executavel_id")),
                         lista->FieldByName(QStringLiteral("nome_arquivo")),
                         lista->FieldByName(QStringLiteral("partes")),
                         lista->FieldByName(QStringLiteral("md5_executavel")),
                         tamanho >= 0 ? lista->Field(tamanho) : QVariant()});
    }
    return arquivos;
}

bool TPacoteAtualizacao::EhZip(const QString& NomeArquivo)
{
    const qsizetype ponto = NomeArquivo.lastIndexOf(QLatin1Char('.'));
    return ponto >= 0 && NomeArquivo.mid(ponto).toUpper() == QLatin1String(".ZIP");
}

void TPacoteAtualizacao::Baixar(TConnection& Conn, const TArquivoPacote& Arquivo, const QString& Destino,
                                const ICancelToken& Token, const std::function<void(qint64 Bytes)>& AoReceber)
{
    if (QtCompat::Nulo(Arquivo.NomeArquivo) || !TArquivosAmbiente::NomeArquivoSimples(Arquivo.NomeArquivo.toString()))
        throw EArquivoPacote(QStringLiteral("O nome do arquivo no pacote contém um caminho ou uma unidade, ou está vazio."));
    bool ok = false;
    const qint64 executavel = Arquivo.ExecutavelId.toLongLong(&ok);
    if (QtCompat::Nulo(Arquivo.ExecutavelId) || !ok)
        throw EArquivoPacote(QStringLiteral("O arquivo não tem um código válido no pacote."));
    const qint64 partes = Arquivo.Partes.toLongLong(&ok);
    if (QtCompat::Nulo(Arquivo.Partes) || !ok || partes < 0)
        throw EArquivoPacote(
            QStringLiteral("O número de partes do arquivo no pacote (%1) é inválido.").arg(Arquivo.Partes.toString()));
    const QString md5 = Arquivo.Md5.toString();
    if (QtCompat::Nulo(Arquivo.Md5) || !Md5Valido(md5))
        throw EArquivoPacote(QStringLiteral("O pacote não informa um MD5 válido para o arquivo."));

    TArquivoTemporario arquivo(Destino);
    arquivo.Abrir();
    QCryptographicHash hash(QCryptographicHash::Md5);
    const QString sql =
        QStringLiteral("SELECT binario FROM executavel_det WHERE executavel_id = :executavel_id AND parte_id = :parte_id");
    for (qint64 parte = 1; parte <= partes; ++parte) {
        Token.CheckCanceled();
        QByteArray bytes;
        {
            const TResultSetPtr linha = TDatabase::Get(Conn, sql, {executavel, parte});
            if (linha->Eof())
                throw EArquivoPacote(QStringLiteral("A parte %1 de %2 do arquivo não está no pacote.").arg(parte).arg(partes));
            const QVariant binario = linha->Field(0);
            if (QtCompat::Nulo(binario))
                throw EArquivoPacote(QStringLiteral("A parte %1 de %2 do arquivo está vazia no pacote.").arg(parte).arg(partes));
            bytes = binario.toByteArray();
        }
        hash.addData(bytes);
        arquivo.Gravar(bytes);
        if (AoReceber)
            AoReceber(bytes.size());
    }
    arquivo.Fechar();

    const QString recebido = QString::fromLatin1(hash.result().toHex());
    if (recebido.compare(md5, Qt::CaseInsensitive) != 0)
        throw EArquivoPacote(QStringLiteral("O MD5 do arquivo recebido (%1) difere do MD5 do pacote (%2).").arg(recebido, md5));
    arquivo.Concluir();
}

bool TPacoteAtualizacao::ErroDeConexao(const std::exception& Erro)
{
    const auto* banco = dynamic_cast<const EDatabaseError*>(&Erro);
    return banco && banco->ErrorCode() >= KPrimeiroErroCliente && banco->ErrorCode() <= KUltimoErroCliente;
}
