#include "Desassistido.Servidores.h"

#include "Desassistido.Saida.h"
#include "Helper.Configuracao.h"
#include "Service.Database.h"
#include "Service.Network.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

#include <atomic>
#include <memory>

using Types::Servidores::TTipoServidor;

namespace {

struct TCredenciais {
    QString Usuario;
    QString Senha;
    bool Padrao = true;
};

TCredenciais Credenciais(const TOpcoesDesassistido& Opcoes)
{
    if (!Opcoes.DbUsuario && !Opcoes.DbSenha)
        return {TConfiguracao::DatabaseUsuario(), TConfiguracao::DatabaseSenha(), true};
    return {Opcoes.DbUsuario.value_or(TConfiguracao::DatabaseUsuario()), Opcoes.DbSenha.value_or(QString()), false};
}

QString Contagem(qsizetype Quantidade)
{
    if (Quantidade == 1)
        return QStringLiteral("1 banco de dados encontrado");
    return QString::number(Quantidade) + QStringLiteral(" bancos de dados encontrados");
}

// The hosts whose schemas were not all examined, told from the examining workers.
class TNaoExaminados {
public:
    ServerService::TAvisoNaoExaminados Aviso()
    {
        return [this](const QString& Ip, qsizetype Quantidade) {
            QMutexLocker lock(&FLock);
            FLinhas << QStringLiteral("Atenção: ") + ServerService::TextoNaoExaminados(Ip, Quantidade);
        };
    }
    QStringList Linhas()
    {
        QMutexLocker lock(&FLock);
        FLinhas.sort();
        return FLinhas;
    }

private:
    QMutex FLock;
    QStringList FLinhas;
};

// The search's stop once a server of the schema sought has been found (any letter case);
// never with no schema sought. The servers examined at the same moment are still returned,
// so that a schema on two hosts is still told apart.
class TParada {
public:
    explicit TParada(QString Procurado) : FProcurado(std::move(Procurado)) {}

    const std::shared_ptr<ICancelToken>& Token() const { return FToken; }
    ServerService::TAvisoSondagem Sondagem()
    {
        return [this](qint64 Sondados, qint64) { FSondados = Sondados; };
    }
    ServerService::TAvisoEncontrados Encontrados()
    {
        if (FProcurado.isEmpty())
            return {};
        return [this](const TServidores& Servidores) {
            for (const TServidor& servidor : Servidores) {
                if (servidor.Database.compare(FProcurado, Qt::CaseInsensitive) == 0) {
                    FParou = true;
                    FToken->Cancel();
                    return;
                }
            }
        };
    }
    bool Parou() const { return FParou; }
    qint64 Sondados() const { return FSondados; }

private:
    const QString FProcurado;
    const std::shared_ptr<ICancelToken> FToken = TCancelToken::Create();
    std::atomic<bool> FParou{false};
    std::atomic<qint64> FSondados{0};
};

}  // namespace

QString ServidoresDesassistidos::MensagemConexao(int Codigo, const QString& Mensagem, bool CredenciaisPadrao)
{
    // Refused default credentials: the window asks for others; here they come from options.
    if (Codigo == 1045 && CredenciaisPadrao)
        return QStringLiteral("Não foi possível conectar a este servidor utilizando-se das credenciais de acesso "
                              "padrão do sistema Vesk VOQ. Informe o usuário e a senha do servidor com --db-user e "
                              "--db-password (ou INSTALADOR_DB_PASSWORD).");
    return ServerService::MensagemErroConexao(Codigo, Mensagem);
}

TServidores ServidoresDesassistidos::Buscar(const TOpcoesDesassistido& Opcoes, TSaidaDesassistida& Saida, bool Progresso)
{
    const auto informar = [&](const QString& Texto) {
        if (Progresso)
            Saida.Linha(Texto);
    };
    const TCredenciais credenciais = Credenciais(Opcoes);
    TNaoExaminados naoExaminados;
    TServidores servidores;
    if (!Opcoes.Servidor.isEmpty()) {
        informar(QStringLiteral("Aguarde, buscando o servidor informado... (%1)").arg(Opcoes.Servidor));
        int codigo = 0;
        QString mensagem;
        const auto parametros = TConnectionParam::Get(Opcoes.Servidor, QStringLiteral("atualizador"),
                                                      credenciais.Usuario, credenciais.Senha);
        if (!TDatabase::TryConnection(parametros, codigo, mensagem))
            throw EFimDesassistido(csSemServidor, MensagemConexao(codigo, mensagem, credenciais.Padrao));
        servidores = ServerService::GetAllIp(Opcoes.Servidor, credenciais.Usuario, credenciais.Senha, TCancelToken::Create(),
                                             naoExaminados.Aviso());
    } else {
        const TIPRange enderecos = NetworkService::GetIPRange();
        informar(QStringLiteral("Buscando servidores na rede local (endereços a pesquisar: %1)...").arg(enderecos.size()));
        // The server named is all an installation needs: the search ends once it is found (the
        // nearest addresses come first). The list of servers wants them all.
        const QString procurado = Opcoes.Modo == TModoDesassistido::mdListar ? QString() : Opcoes.Database;
        TParada parada(procurado);
        servidores = ServerService::GetAll(enderecos, credenciais.Usuario, credenciais.Senha, parada.Token(),
                                           parada.Sondagem(), naoExaminados.Aviso(), parada.Encontrados());
        if (parada.Parou())
            informar(QStringLiteral("Banco de dados %1 encontrado; busca encerrada (%2 de %3 endereços pesquisados).")
                         .arg(procurado)
                         .arg(parada.Sondados())
                         .arg(enderecos.size()));
    }
    // On standard error: the list on standard output stays one server a line (or JSON).
    for (const QString& linha : naoExaminados.Linhas())
        Saida.Erro(linha);
    ServerService::Sort(servidores);
    if (servidores.isEmpty())
        throw EFimDesassistido(csSemServidor, QStringLiteral("Nenhum servidor encontrado."));
    informar(Contagem(servidores.size()));
    return servidores;
}

TServidor ServidoresDesassistidos::Escolher(const TServidores& Servidores, const QString& Database)
{
    if (Servidores.isEmpty())
        throw EFimDesassistido(csSemServidor, QStringLiteral("Nenhum servidor encontrado."));
    QStringList lista;
    for (const TServidor& servidor : Servidores)
        lista << QStringLiteral("  ") + Linha(servidor);
    if (Database.isEmpty()) {
        if (Servidores.size() == 1)
            return Servidores.first();
        throw EFimDesassistido(csErroUso, QStringLiteral("Vários servidores encontrados; escolha um com --database:\n") +
                                              lista.join(QLatin1Char('\n')));
    }
    TServidores escolhidos;
    for (const TServidor& servidor : Servidores)
        if (servidor.Database.compare(Database, Qt::CaseInsensitive) == 0)
            escolhidos << servidor;
    if (escolhidos.size() == 1)
        return escolhidos.first();
    if (escolhidos.isEmpty())
        throw EFimDesassistido(csSemServidor, QStringLiteral("O banco de dados %1 não está entre os encontrados:\n")
                                                  .arg(Database) + lista.join(QLatin1Char('\n')));
    throw EFimDesassistido(csErroUso, QStringLiteral("O banco de dados %1 está em vários servidores; use --server:\n")
                                          .arg(Database) + lista.join(QLatin1Char('\n')));
}

QString ServidoresDesassistidos::Tipo(const TServidor& Servidor)
{
    switch (Servidor.Tipo) {
    case TTipoServidor::tsEscritorio:
        return QStringLiteral("escritorio");
    case TTipoServidor::tsLoja:
        return QStringLiteral("loja");
    case TTipoServidor::tsIndefinido:
        break;
    }
    return {};
}

QString ServidoresDesassistidos::Linha(const TServidor& Servidor)
{
    return QStringList{Servidor.IP, Servidor.Database, Tipo(Servidor), QString::number(Servidor.Filial.ID),
                       Servidor.Filial.Nome, Servidor.Filial.CNPJ}
        .join(QLatin1Char('\t'));
}

QByteArray ServidoresDesassistidos::Json(const TServidores& Servidores)
{
    QJsonArray lista;
    for (const TServidor& servidor : Servidores) {
        lista.append(QJsonObject{{QStringLiteral("ip"), servidor.IP},
                                 {QStringLiteral("database"), servidor.Database},
                                 {QStringLiteral("tipo"), Tipo(servidor)},
                                 {QStringLiteral("filial_id"), servidor.Filial.ID},
                                 {QStringLiteral("filial_nome"), servidor.Filial.Nome},
                                 {QStringLiteral("cnpj"), servidor.Filial.CNPJ}});
    }
    return QJsonDocument(lista).toJson(QJsonDocument::Indented);
}
