#include "Service.Ambiente.Pacote.h"

#include "QtCompat.h"
#include "Service.Ambiente.Arquivos.h"
#include "Service.Ambiente.NomesWindows.h"
#include "Threading.Cancellation.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// MySQL client errors (CR_*): the connection itself failed, not a statement.
constexpr int KPrimeiroErroCliente = 2000;
constexpr int KUltimoErroCliente = 2999;

bool Md5Valido(const QString& Md5)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return hex.match(Md5).hasMatch();
}

EArquivoPacote ParteAusente(qint64 Parte, qint64 Partes)
{
    return EArquivoPacote(QStringLiteral("A parte %1 de %2 do arquivo não está no pacote.").arg(Parte).arg(Partes));
}

EArquivoPacote ParteVazia(qint64 Parte, qint64 Partes)
{
    return EArquivoPacote(QStringLiteral("A parte %1 de %2 do arquivo está vazia no pacote.").arg(Parte).arg(Partes));
}

// The part numbers a statement must give, one after another: each once, none left out.
class TSequenciaPartes {
public:
    TSequenciaPartes(qint64 Partes, QVector<qint64> Quais) : FPartes(Partes), FQuais(std::move(Quais)) {}
    // Raises when Parte is not the one due.
    void Conferir(qint64 Parte)
    {
        const qint64 devida = Devida();
        if (devida < 0 || Parte > devida)
            throw ParteAusente(devida < 0 ? Parte : devida, FPartes);
        if (Parte < devida)
            throw EArquivoPacote(QStringLiteral("A parte %1 de %2 do arquivo está repetida no pacote.").arg(Parte).arg(FPartes));
        ++FIndice;
    }
    // Raises when a part is still due at the end.
    void Encerrar() const
    {
        if (Devida() >= 0)
            throw ParteAusente(Devida(), FPartes);
    }

private:
    qint64 Devida() const
    {
        if (FQuais.isEmpty())
            return FIndice < FPartes ? FIndice + 1 : -1;
        return FIndice < FQuais.size() ? FQuais.at(static_cast<qsizetype>(FIndice)) : -1;
    }
    qint64 FPartes;
    QVector<qint64> FQuais;
    qint64 FIndice = 0;
};

}  // namespace

QString TArquivoPacote::NomeExibicao() const
{
    const QString nome = NomeArquivo.toString();
    return nome.isEmpty() ? QStringLiteral("#%1").arg(ExecutavelId.toString()) : nome;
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

TArquivoValido TPacoteAtualizacao::Validar(const TArquivoPacote& Arquivo)
{
    // A name is one component, judged as the till's Windows will read it.
    if (const std::optional<QString> recusa = TNomesWindows::Recusa(Arquivo.NomeArquivo.toString()))
        throw EArquivoPacote(QStringLiteral("Nome de arquivo inválido no Windows: %1.").arg(*recusa));
    TArquivoValido valido;
    valido.Nome = Arquivo.NomeArquivo.toString();
    bool ok = false;
    valido.Id = Arquivo.ExecutavelId.toLongLong(&ok);
    if (QtCompat::Nulo(Arquivo.ExecutavelId) || !ok)
        throw EArquivoPacote(QStringLiteral("O arquivo não tem um código válido no pacote."));
    valido.Partes = Arquivo.Partes.toLongLong(&ok);
    if (QtCompat::Nulo(Arquivo.Partes) || !ok || valido.Partes < 0)
        throw EArquivoPacote(
            QStringLiteral("O número de partes do arquivo no pacote (%1) é inválido.").arg(Arquivo.Partes.toString()));
    valido.Md5 = Arquivo.Md5.toString().toLower();
    if (QtCompat::Nulo(Arquivo.Md5) || !Md5Valido(valido.Md5))
        throw EArquivoPacote(QStringLiteral("O pacote não informa um MD5 válido para o arquivo."));
    return valido;
}

QVector<TParteRemota> TPacoteAtualizacao::Partes(TConnection& Conn, const TArquivoValido& Arquivo)
{
    QVector<TParteRemota> partes;
    TSequenciaPartes sequencia(Arquivo.Partes, {});
    const TResultSetPtr linhas = TDatabase::Get(
        Conn,
        QStringLiteral("SELECT parte_id, LENGTH(binario), MD5(binario) FROM executavel_det "
                       "WHERE executavel_id = :executavel_id AND parte_id BETWEEN 1 AND :partes ORDER BY parte_id"),
        {Arquivo.Id, Arquivo.Partes});
    for (; !linhas->Eof(); linhas->Next()) {
        const qint64 parte = linhas->Field(0).toLongLong();
        sequencia.Conferir(parte);
        if (QtCompat::Nulo(linhas->Field(1)))
            throw ParteVazia(parte, Arquivo.Partes);
        partes.append({linhas->Field(1).toLongLong(), linhas->Field(2).toString().toLower()});
    }
    sequencia.Encerrar();
    return partes;
}

void TPacoteAtualizacao::ReceberPartes(TConnection& Conn, const TArquivoValido& Arquivo, const QVector<qint64>& Quais,
                                       const ICancelToken& Token,
                                       const std::function<void(qint64 Parte, const QByteArray& Bytes)>& AoReceber)
{
    QString sql = QStringLiteral("SELECT parte_id, binario FROM executavel_det "
                                 "WHERE executavel_id = :executavel_id AND parte_id BETWEEN 1 AND :partes");
    QVariantList parametros{Arquivo.Id, Arquivo.Partes};
    if (!Quais.isEmpty()) {
        QStringList marcadores;
        for (const qint64 parte : Quais) {
            marcadores << QStringLiteral(":p%1").arg(marcadores.size());
            parametros << parte;
        }
        sql += QStringLiteral(" AND parte_id IN (%1)").arg(marcadores.join(QStringLiteral(", ")));
    }
    sql += QStringLiteral(" ORDER BY parte_id");
    if (Arquivo.Partes == 0)
        return;
    TSequenciaPartes sequencia(Arquivo.Partes, Quais);
    Token.CheckCanceled();
    const TResultSetPtr linhas = TDatabase::Get(Conn, sql, parametros);
    for (; !linhas->Eof(); linhas->Next()) {
        const qint64 parte = linhas->Field(0).toLongLong();
        sequencia.Conferir(parte);
        const QVariant binario = linhas->Field(1);
        if (QtCompat::Nulo(binario))
            throw ParteVazia(parte, Arquivo.Partes);
        AoReceber(parte, binario.toByteArray());
        Token.CheckCanceled();
    }
    sequencia.Encerrar();
}

bool TPacoteAtualizacao::ErroDeConexao(const std::exception& Erro)
{
    const auto* banco = dynamic_cast<const EDatabaseError*>(&Erro);
    return banco && banco->ErrorCode() >= KPrimeiroErroCliente && banco->ErrorCode() <= KUltimoErroCliente;
}
