#include "Desassistido.Opcoes.h"

#include "Platform.Sandbox.h"

#include <QCommandLineParser>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTextStream>

namespace {

const QString kUnattended = QStringLiteral("unattended");
const QString kCheck = QStringLiteral("check");
const QString kListServers = QStringLiteral("list-servers");
const QString kSandbox = QStringLiteral("sandbox");
const QString kServer = QStringLiteral("server");
const QString kScan = QStringLiteral("scan");
const QString kDatabase = QStringLiteral("database");
const QString kDbUser = QStringLiteral("db-user");
const QString kDbPassword = QStringLiteral("db-password");
const QString kUser = QStringLiteral("user");
const QString kPassword = QStringLiteral("password");
const QString kSupportPassword = QStringLiteral("support-password");
const QString kDrive = QStringLiteral("drive");
const QString kLog = QStringLiteral("log");
const QString kJson = QStringLiteral("json");

// Options that only an installation takes.
const QStringList kSoInstalacao = {kScan, kDatabase, kUser, kPassword, kSupportPassword, kDrive};
// What the check needs not: it neither logs in nor lists.
const QStringList kForaDaVerificacao = {kUser, kPassword, kSupportPassword, kJson};

void Declarar(QCommandLineParser& parser)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({
        {kUnattended, QStringLiteral("Instala o terminal sem janela.")},
        {kCheck, QStringLiteral("Compara a versão do terminal com a do servidor.")},
        {kListServers, QStringLiteral("Lista os servidores encontrados.")},
        {kServer, QStringLiteral("Pesquisa este servidor."), QStringLiteral("HOST[:PORT]")},
        {kScan, QStringLiteral("Pesquisa a rede local.")},
        {kDatabase, QStringLiteral("Banco de dados a usar entre os encontrados."), QStringLiteral("SCHEMA")},
        {kDbUser, QStringLiteral("Usuário do servidor MySQL."), QStringLiteral("USER")},
        {kDbPassword, QStringLiteral("Senha do servidor MySQL (- lê da entrada)."), QStringLiteral("PASSWORD")},
        {kUser, QStringLiteral("Código do usuário do sistema."), QStringLiteral("CODE")},
        {kPassword, QStringLiteral("Senha do usuário (- lê da entrada)."), QStringLiteral("PASSWORD")},
        {kSupportPassword, QStringLiteral("Senha do dia do suporte (- lê da entrada)."), QStringLiteral("CODE")},
        {kDrive, QStringLiteral("Letra da unidade fixa da instalação."), QStringLiteral("LETTER")},
        {kLog, QStringLiteral("Grava as mesmas linhas, com hora, neste arquivo."), QStringLiteral("FILE")},
        {kJson, QStringLiteral("Lista os servidores em JSON.")},
    });
    // Only a back-end with a workstation sandbox takes one: elsewhere "--sandbox" is an unknown
    // option, never one accepted and then ignored while the real workstation is changed.
    if (platform::hasWorkstationSandbox())
        parser.addOption({kSandbox, QStringLiteral("Estação simulada (só Linux)."), QStringLiteral("DIR")});
    parser.addHelpOption();
}

TLeituraOpcoes Falha(const QString& Erro)
{
    return {std::nullopt, Erro};
}

// A password from the option, else from the environment; "-" reads one line of the input.
std::optional<QString> Senha(const QCommandLineParser& Parser, const QString& Opcao, const QProcessEnvironment& Ambiente,
                             const QString& Variavel, QTextStream& Entrada, QString& Erro)
{
    std::optional<QString> valor;
    if (Parser.isSet(Opcao))
        valor = Parser.value(Opcao);
    else if (Ambiente.contains(Variavel))
        valor = Ambiente.value(Variavel);
    if (valor && *valor == QStringLiteral("-")) {
        QString linha;
        if (!Entrada.readLineInto(&linha))
            Erro = QStringLiteral("--%1 -: a entrada padrão terminou antes da senha.").arg(Opcao);
        valor = linha;
    }
    return valor;
}

// "D", "d", "D:" or "D:\"; empty when the text names no drive letter.
QString Letra(const QString& Texto)
{
    static const QRegularExpression letra(QStringLiteral("^([A-Za-z])(:\\\\?)?$"));
    const QRegularExpressionMatch encontrada = letra.match(Texto.trimmed());
    return encontrada.hasMatch() ? encontrada.captured(1).toUpper() : QString();
}

}  // namespace

bool OpcoesDesassistido::Pedido(const QStringList& Argumentos)
{
    for (qsizetype i = 1; i < Argumentos.size(); ++i) {
        const QString& argumento = Argumentos.at(i);
        if (argumento == QStringLiteral("--unattended") || argumento == QStringLiteral("--check") ||
            argumento == QStringLiteral("--list-servers") || argumento == QStringLiteral("--help") ||
            argumento == QStringLiteral("-h"))
            return true;
    }
    return false;
}

TLeituraOpcoes OpcoesDesassistido::Ler(const QStringList& Argumentos, const QProcessEnvironment& Ambiente,
                                       QTextStream& Entrada)
{
    QCommandLineParser parser;
    Declarar(parser);
    if (!parser.parse(Argumentos))
        return Falha(parser.errorText());

    TOpcoesDesassistido opcoes;
    if (parser.isSet(QStringLiteral("help"))) {
        opcoes.Modo = TModoDesassistido::mdAjuda;
        return {opcoes, {}};
    }
    const bool instalar = parser.isSet(kUnattended);
    const bool verificar = parser.isSet(kCheck);
    const bool listar = parser.isSet(kListServers);
    if (int(instalar) + int(verificar) + int(listar) != 1)
        return Falha(QStringLiteral("Use --unattended, --check ou --list-servers (um deles)."));
    opcoes.Modo = instalar ? TModoDesassistido::mdInstalar
                           : (verificar ? TModoDesassistido::mdVerificar : TModoDesassistido::mdListar);

    static const QRegularExpression tag(QStringLiteral("^<\\w+>"));
    for (const QString& argumento : parser.positionalArguments()) {
        if (!tag.match(argumento).hasMatch())
            return Falha(QStringLiteral("Argumento desconhecido: %1").arg(argumento));
        opcoes.Tags << argumento;
    }

    if (platform::hasWorkstationSandbox())
        opcoes.Sandbox = parser.value(kSandbox);
    opcoes.Servidor = parser.value(kServer).trimmed();
    opcoes.Varredura = parser.isSet(kScan);
    opcoes.Database = parser.value(kDatabase).trimmed();
    opcoes.Log = parser.value(kLog);
    opcoes.Json = parser.isSet(kJson);
    if (parser.isSet(kServer) && opcoes.Servidor.isEmpty())
        return Falha(QStringLiteral("--server: informe o nome ou endereço de IP do servidor."));

    QString erro;
    if (parser.isSet(kDbUser))
        opcoes.DbUsuario = parser.value(kDbUser);
    opcoes.DbSenha = Senha(parser, kDbPassword, Ambiente, QStringLiteral("INSTALADOR_DB_PASSWORD"), Entrada, erro);

    if (listar) {
        for (const QString& opcao : kSoInstalacao)
            if (parser.isSet(opcao))
                return Falha(QStringLiteral("--%1 não se aplica a --list-servers.").arg(opcao));
        if (!erro.isEmpty())
            return Falha(erro);
        return {opcoes, {}};
    }

    if (verificar) {
        for (const QString& opcao : kForaDaVerificacao)
            if (parser.isSet(opcao))
                return Falha(QStringLiteral("--%1 não se aplica a --check.").arg(opcao));
    }
    if (opcoes.Json)
        return Falha(QStringLiteral("--json só se aplica a --list-servers."));
    if (opcoes.Varredura == !opcoes.Servidor.isEmpty())
        return Falha(QStringLiteral("Informe --server HOST[:PORT] ou --scan (um dos dois)."));

    if (verificar) {
        // The check logs nobody in: passwords of the user in the environment are not its own.
    } else if (parser.isSet(kUser)) {
        if (parser.isSet(kSupportPassword))
            return Falha(QStringLiteral("Use --user com --password ou --support-password (um dos dois)."));
        opcoes.Usuario = parser.value(kUser).trimmed();
        const auto senha = Senha(parser, kPassword, Ambiente, QStringLiteral("INSTALADOR_PASSWORD"), Entrada, erro);
        if (!senha)
            return Falha(QStringLiteral("--user pede a senha: --password ou INSTALADOR_PASSWORD."));
        opcoes.Senha = *senha;
    } else {
        if (parser.isSet(kPassword))
            return Falha(QStringLiteral("--password pede --user."));
        opcoes.SenhaDoDia =
            Senha(parser, kSupportPassword, Ambiente, QStringLiteral("INSTALADOR_SUPPORT_PASSWORD"), Entrada, erro);
        if (!opcoes.SenhaDoDia)
            return Falha(QStringLiteral("Informe --user e --password, ou --support-password."));
    }
    if (!erro.isEmpty())
        return Falha(erro);

    if (parser.isSet(kDrive)) {
        opcoes.Unidade = Letra(parser.value(kDrive));
        if (opcoes.Unidade.isEmpty())
            return Falha(QStringLiteral("--drive: informe a letra de uma unidade, como D ou D:."));
    }
    return {opcoes, {}};
}

QString OpcoesDesassistido::Ajuda(const QString& Programa)
{
    const bool sandbox = platform::hasWorkstationSandbox();
    const QString uso = sandbox ? QStringLiteral(" [--sandbox DIR]") : QString();
    const QString opcaoSandbox =
        sandbox ? QStringLiteral("  --sandbox DIR          estação simulada (só Linux; também INSTALADOR_SANDBOX)\n") : QString();
    return QStringLiteral(
               "Uso:\n"
               "  %1 --unattended%2 (--server HOST[:PORT] | --scan) [--database SCHEMA]\n"
               "        [--db-user USER] [--db-password PASSWORD]\n"
               "        (--user CODE --password PASSWORD | --support-password CODE) [--drive LETTER] [--log FILE]\n"
               "  %1 --check%2 (--server HOST[:PORT] | --scan) [--database SCHEMA]\n"
               "        [--db-user USER] [--db-password PASSWORD] [--drive LETTER] [--log FILE]\n"
               "  %1 --list-servers%2 [--server HOST[:PORT]] [--json] [--log FILE]\n"
               "  %1                 (sem opções: o assistente com janela)\n"
               "\n"
               "Instalação sem janela:\n"
               "  --server HOST[:PORT]   pesquisa este servidor (credenciais padrão, ou --db-user/--db-password)\n"
               "  --scan                 pesquisa a rede local\n"
               "  --database SCHEMA      o banco de dados entre os encontrados (obrigatório se houver vários)\n"
               "  --user CODE --password PASSWORD    usuário do sistema\n"
               "  --support-password CODE            senha do dia do suporte\n"
               "  --drive LETTER         unidade fixa da pasta \"SistemaVOQ\" (padrão: a primeira unidade fixa)\n"
               "  --log FILE             grava as mesmas linhas da saída, com hora\n"
               "%3"
               "  --check                compara a versão do terminal (version.upd) com a do pacote\n"
               "                         liberado mais novo do servidor; não instala nada\n"
               "  --list-servers         lista os servidores encontrados; --json para JSON\n"
               "\n"
               "Senhas: prefira o ambiente (INSTALADOR_PASSWORD, INSTALADOR_DB_PASSWORD,\n"
               "INSTALADOR_SUPPORT_PASSWORD) ou \"-\" para ler uma linha da entrada padrão.\n"
               "\n"
               "Códigos de saída: 0 instalado sem falhas (--check: terminal atualizado); 1 instalado com\n"
               "falhas; 2 erro de uso; 3 nenhum servidor utilizável; 4 autenticação recusada; 5 erro fatal;\n"
               "6 (--check) terminal ausente ou mais antigo que o servidor.\n")
        .arg(Programa, uso, opcaoSandbox);
}
