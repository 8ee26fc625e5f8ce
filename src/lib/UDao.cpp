#include "UDao.h"

#include "BuildSettings.h"
#include "Platform.h"
#include "UConfiguraConexao.h"
#include "UCrypt.h"
#include "UFactoryLogAcessoDadosLibClass.h"
#include "UIniFile.h"
#include "ULogLibHelper.h"
#include "UMensagemPerdaConexaoServidorLib.h"
#include "UtilDB.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <exception>

namespace {

QMutex GLogMutex;
std::shared_ptr<ILogLib> GLogAcessoDados;

std::atomic<bool> GRecuperandoConexao{false};

const QString KFuncAbrirConexao =
    QStringLiteral("TDao.RealizarNovaTentativaAbrirConexao(Connection: TGlobalConnection): Boolean;");
const QString KFuncConsulta = QStringLiteral(
    "TDao.RealizarNovaTentativaConsulta(Connection: TGlobalConnection; DescricaoErro: string): Boolean;");
const QString KFuncReconectar =
    QStringLiteral("TDao.ReconectarServidorFilialComMensagem(Connection: TGlobalConnection): Boolean");

// One entry of several lines, written as it stands; logging never breaks its caller.
void AddLogDireto(const std::shared_ptr<ILogLib>& log, const QString& texto)
{
    if (!log)
        return;
    try {
        log->AddLog(texto, 0);
    } catch (...) {
    }
}

// Only the system's main program and its sales programs may show the connection-loss
// dialog: their users have unsaved work to protect; every other program just fails.
bool ProgramaComDialogoDeReconexao()
{
    // Either separator: the path may be a Windows one whatever system reads it.
    const QString caminho = platform::current().programFilePath();
    const auto barra = std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\')));
    const QString nome = caminho.mid(barra + 1).toLower();
    return nome.contains(QLatin1String("sistemavoq.exe")) || nome.contains(QLatin1String("vendas"));
}

}  // namespace

QString TDao::GetIniFile(const QString& AIniFileName)
{
    const QString pasta = platform::current().programDirectory();
    if (AIniFileName.isEmpty())
        return pasta + QStringLiteral("sistema_voq.ini");
    const bool temPasta = AIniFileName.contains(QLatin1Char('/')) || AIniFileName.contains(QLatin1Char('\\'))
                          || AIniFileName.contains(QLatin1Char(':'));
    return temPasta ? AIniFileName : pasta + AIniFileName;
}

void TDao::LoadIniFile(const QString& AIniFileName, const QString& ASection, QString& AHost,
                       QString& AHostSecundario, QString& ADataBaseName, QString& AUserName, QString& APassword)
{
    const TIniFile ini(GetIniFile(AIniFileName));
    AHost = ini.ReadString(ASection, QStringLiteral("local"), QString());
    AHostSecundario = ini.ReadString(ASection, QStringLiteral("hostname_local"), QString());
    ADataBaseName = ini.ReadString(ASection, QStringLiteral("database"), QString());
    AUserName = ini.ReadString(ASection, QStringLiteral("usuario"), QStringLiteral("root"));
    try {
        const QString cifrada = ini.ReadString(ASection, QStringLiteral("senha"),
                                               QString::fromLatin1(build_settings::kDbPasswordCipher));
        APassword = Decrypt(cifrada, QString::fromLatin1(build_settings::kPasswordKey));
    } catch (...) {
        APassword = QString::fromLatin1(build_settings::kDbPasswordPlain);
    }
}

void TDao::ConfigConnection(TConnection& AConnection, const QString& AHost, const QString& ADataBaseName,
                            const QString& AUserName, const QString& APassword)
{
    TConfiguraConexaoUniDAC::Configurar(AConnection, AHost, ADataBaseName, AUserName, APassword);
}

TConnectionPtr TDao::GetConnection(const QString& AHost, const QString& ADataBaseName, const QString& AUserName,
                                   const QString& APassword)
{
    auto conexao = std::make_unique<TConnection>();
    ConfigConnection(*conexao, AHost, ADataBaseName, AUserName, APassword);
    std::exception_ptr primeiroErro;
    try {
        conexao->Connect();
        return conexao;
    } catch (...) {
        primeiroErro = std::current_exception();
    }
    if (RealizarNovaTentativaAbrirConexao(*conexao))
        return conexao;
    conexao.reset();
    std::rethrow_exception(primeiroErro);
}

bool TDao::RealizarNovaTentativaAbrirConexao(TConnection& Connection)
{
    EnsureDBServiceRunning(Connection);
    if (!IsMainThread())
        return false;

    QString host, hostSecundario, database, usuario, senha;
    LoadIniFile(QString(), QStringLiteral("ip"), host, hostSecundario, database, usuario, senha);
    ConfigConnection(Connection, hostSecundario, database, usuario, senha);
    try {
        Connection.Connect();
        return true;
    } catch (...) {
    }

    const auto log = GetLogAcessoDados();
    TLogLibHelper::AddLogInicioFuncao(log, KFuncAbrirConexao);
    const bool resultado = ReconectarServidorFilialComMensagem(Connection);
    TLogLibHelper::AddLogFimFuncaoBooleana(log, KFuncAbrirConexao, resultado);
    return resultado;
}

TResultSetPtr TDao::GetDataSet(TConnection& Connection, const QString& Sql, bool RaiseException)
{
    for (;;) {
        std::exception_ptr erro;
        QString descricao;
        try {
            return TDatabase::Get(Connection, Sql);
        } catch (const std::exception& e) {
            erro = std::current_exception();
            descricao = ExceptionMessage(e);
        } catch (...) {
            erro = std::current_exception();
        }
        if (!RaiseException)
            return nullptr;
        if (!RealizarNovaTentativaConsulta(Connection, descricao, Sql))
            std::rethrow_exception(erro);
    }
}

bool TDao::RealizarNovaTentativaConsulta(TConnection& Connection, const QString& DescricaoErro,
                                         const QString& ComandoSql)
{
    if (!IsMainThread())
        return false;
    const auto log = GetLogAcessoDados();
    TLogLibHelper::AddLogInicioFuncao(log, KFuncConsulta);
    bool resultado = false;
    if (IsLostConnectionError(DescricaoErro)) {
        AddLogDireto(log, QStringLiteral("LostConnectionError = True\r\nComandoSql = ") + ComandoSql);
        resultado = ReconectarServidorFilialComMensagem(Connection);
    }
    TLogLibHelper::AddLogFimFuncaoBooleana(log, KFuncConsulta, resultado);
    return resultado;
}

bool TDao::IsLostConnectionError(const QString& ADescricaoErro)
{
    const QString texto = ADescricaoErro.toLower();
    return texto.contains(QLatin1String("lost conne")) || texto.contains(QLatin1String("cannot connect to server"))
           || texto.contains(QLatin1String("unknown mysql server host"));
}

bool TDao::ReconectarServidorFilialComMensagem(TConnection& Connection)
{
    const auto log = GetLogAcessoDados();
    TLogLibHelper::AddLogInicioFuncao(log, KFuncReconectar);
    if (!IsMainThread())
        return false;
    if (!ProgramaComDialogoDeReconexao()) {
        TLogLibHelper::AddLogFimFuncaoBooleana(log, KFuncReconectar, false);
        return false;
    }

    GRecuperandoConexao = true;
    TLogLibHelper::AddLogInicio(log, QStringLiteral("RecuperandoConexao := True"));
    bool resultado = false;
    try {
        resultado = TFMensagemPerdaConexaoServidorLib::RealizarTratativaDeConexao(log, Connection);
    } catch (...) {
        GRecuperandoConexao = false;
        throw;
    }
    GRecuperandoConexao = false;
    TLogLibHelper::AddLogFimFuncaoBooleana(log, KFuncReconectar, resultado);
    return resultado;
}

void TDao::EnsureDBServiceRunning(const TConnection& AConnection)
{
    const QStringList hosts{AConnection.Server};
    if (!TUtilDB::EnsureDBServiceRunning(TBancoConfigurado::bcMariaDB, hosts))
        TUtilDB::EnsureDBServiceRunning(TBancoConfigurado::bcMySql4, hosts);
}

bool TDao::GetRecuperandoConexao()
{
    return GRecuperandoConexao;
}

std::shared_ptr<ILogLib> TDao::GetLogAcessoDados()
{
    QMutexLocker lock(&GLogMutex);
    if (!GLogAcessoDados)
        GLogAcessoDados = TFactoryLogAcessoDadosLib::CreateLogAcessoDados();
    return GLogAcessoDados;
}

void TDao::SetLogAcessoDados(std::shared_ptr<ILogLib> ALog)
{
    QMutexLocker lock(&GLogMutex);
    GLogAcessoDados = std::move(ALog);
}

bool TDao::IsMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
