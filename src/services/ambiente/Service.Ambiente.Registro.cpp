#include "Service.Ambiente.Registro.h"

#include "Helper.Instalador.h"
#include "Platform.h"
#include "Service.Ambiente.Arquivos.h"
#include "Service.Ambiente.Atalhos.h"
#include "Service.Ambiente.Contexto.h"
#include "Service.Ambiente.Erros.h"
#include "Service.Ambiente.Verificados.h"
#include "Service.Database.h"
#include "Threading.Cancellation.h"
#include "Types.InstallLog.h"
#include "UIniFile.h"

#include <QDateTime>
#include <QFile>

using Types::Instalador::TTipoTerminal;
using Types::Servidores::TTipoServidor;

namespace {

// What a DLL is called in a failure's text: the name the workstation knows it by.
QString NomeDll(const QString& Dll)
{
    return platform::current().toWindowsPath(Dll);
}

// regsvr32 of a system folder (Sistema, with its trailing separator), named by its full path:
// the installer runs elevated, often from a downloads folder, where a planted regsvr32.exe
// would otherwise be found first. It is waited for, and anything but exit code 0 within the
// bound is this DLL's failure. The DLL goes on the command line in double quotes, so that a
// folder with blanks reaches regsvr32 as one argument; a Windows path holds no double quote
// and a DLL's path never ends in a separator, so nothing inside needs escaping.
void Regsvr32(const QString& Sistema, const QString& Dll)
{
    const platform::ProcessRun run = platform::current().runProcess(
        Sistema + QStringLiteral("regsvr32.exe"), QStringLiteral("/s \"") + Dll + QLatin1Char('"'),
        TAmbienteRegistro::KPrazoRegsvr32);
    switch (run.outcome) {
    case platform::ProcessRun::Outcome::NotStarted:
        throw EInstalador(QStringLiteral("O regsvr32 não pôde ser iniciado para registrar %1.").arg(NomeDll(Dll)));
    case platform::ProcessRun::Outcome::TimedOut:
        throw EInstalador(QStringLiteral("O regsvr32 não terminou de registrar %1 em %2 segundos e foi encerrado.")
                              .arg(NomeDll(Dll))
                              .arg(std::chrono::duration_cast<std::chrono::seconds>(TAmbienteRegistro::KPrazoRegsvr32).count()));
    case platform::ProcessRun::Outcome::Exited:
        if (run.exitCode != 0)
            throw EInstalador(QStringLiteral("O regsvr32 terminou com o código %1 ao registrar %2.").arg(run.exitCode).arg(NomeDll(Dll)));
        break;
    }
}

// Runs one block of the task; its failure becomes its record, with the reason, and the task
// goes on.
template <class TBloco>
void Bloco(TContextoAmbiente& Contexto, TerroInstalacao (*Falha)(const QString&), TBloco Executar)
{
    Contexto.CheckCanceled();
    try {
        Executar();
    } catch (const EOperationCanceled&) {
        throw;
    } catch (const std::exception& e) {
        Contexto.AdicionarErro(Falha(ExceptionMessage(e)));
    }
}

TerroInstalacao DicaVesk(const QString&)
{
    return TErrosAmbiente::DicaVesk();
}

}  // namespace

QString TAmbienteRegistro::UrlPlaylist()
{
    return QStringLiteral("https://www.youtube.com/playlist?list=PLvQkDicaVeskFarmaVoqTerminais01");
}

QString TAmbienteRegistro::UrlIconeYoutube()
{
    return QStringLiteral("https://www.youtube.com/yts/img/favicon_32-vfl8NGn4k.png");
}

void TAmbienteRegistro::RegistrarDLLs(TContextoAmbiente& Contexto)
{
    Contexto.SetStatus(QStringLiteral("Registrando DLLs..."));
    const QStringList diretorios = Contexto.Diretorios();
    if (diretorios.isEmpty()) {
        // The install folder vanished after it was chosen: there is nothing to register from.
        Contexto.AdicionarErro(TErrosAmbiente::DiretorioAusente(Contexto.Parametros().Local));
    } else {
        const QString origem = diretorios.first();
        Bloco(Contexto, &TErrosAmbiente::GrFinger, [&] { RegistrarGrFinger(Contexto, diretorios); });
        Bloco(Contexto, &TErrosAmbiente::Midas,
              [&] { RegistrarMidas(*TArquivosVerificados::Obter(Contexto, origem, TArquivosVerificados::KMidas)); });
        Bloco(Contexto, &TErrosAmbiente::FonteOrator, [&] { InstalarFontes(Contexto, origem); });
    }
    Contexto.CheckCanceled();
    QString motivo;
    const std::optional<platform::DesktopFolder> desktop = TAmbienteAtalhos::Desktop(motivo);
    if (desktop)
        Bloco(Contexto, &DicaVesk, [&] { CriarAtalhoYoutube(desktop->path); });
    else
        Contexto.AdicionarErro(TErrosAmbiente::DicaVesk(motivo));
}

void TAmbienteRegistro::FinalizarNoServidor(TContextoAmbiente& Contexto)
{
    Contexto.CheckCanceled();
    try {
        SalvarLog(Contexto);
    } catch (const std::exception& e) {
        Contexto.AdicionarErro(TErrosAmbiente::SalvarLog(ExceptionMessage(e)));
    }
    Contexto.CheckCanceled();
    try {
        if (!Contexto.TemErros())
            TruncateDadosHardware(Contexto);
    } catch (const std::exception& e) {
        Contexto.AdicionarErro(TErrosAmbiente::LimparDadosHardware(ExceptionMessage(e)));
    }
}

void TAmbienteRegistro::RegistrarGrFinger(const TContextoAmbiente& Contexto, const QStringList& Diretorios)
{
    // COM keeps the path it was registered from: the verified copy in the installer's folder,
    // which no user of the workstation can replace, and held unchanged while regsvr32 loads it.
    for (const QString& diretorio : Diretorios) {
        const std::unique_ptr<platform::FileHold> dll =
            TArquivosVerificados::Obter(Contexto, diretorio, TArquivosVerificados::KGrFinger);
        Regsvr32(SystemDirectory(), dll->path());
    }
}

void TAmbienteRegistro::RegistrarMidas(platform::FileHold& Midas)
{
    // The package's own copy says which programs load it; a copy already in that folder is kept.
    const QString sistema = SystemDirectoryForDll(Midas.path());
    if (!QFile::exists(sistema + TArquivosVerificados::KMidas)) {
        try {
            TArquivosAmbiente::CopiarArquivo(Midas.device(), sistema + TArquivosVerificados::KMidas, TCancelToken());
        } catch (const EArquivoPacote& e) {
            throw EInstalador(QStringLiteral("midas.dll não pôde ser copiada para %1. %2")
                                  .arg(platform::current().toWindowsPath(sistema), e.Message()));
        }
    }
    // That folder's regsvr32.exe: the 32-bit one for a 32-bit DLL.
    Regsvr32(sistema, sistema + TArquivosVerificados::KMidas);
}

void TAmbienteRegistro::InstalarFontes(const TContextoAmbiente& Contexto, const QString& Origem)
{
    // Each font that is not in the fonts folder afterwards, or that Windows does not take, is
    // named in the block's one failure: a till prints its receipts with them.
    const QString fontes = TArquivosAmbiente::ComDelimitador(platform::current().fontsDirectory());
    QStringList falhas;
    for (const QString& fonte : {TArquivosVerificados::KOrator10, TArquivosVerificados::KOrator15}) {
        if (!QFile::exists(fontes + fonte)) {
            try {
                const std::unique_ptr<platform::FileHold> verificada = TArquivosVerificados::Obter(Contexto, Origem, fonte);
                TArquivosAmbiente::CopiarArquivo(verificada->device(), fontes + fonte, TCancelToken());
            } catch (const EArquivoPacote&) {
                falhas << QStringLiteral("%1 não pôde ser copiada para %2").arg(fonte, platform::current().toWindowsPath(fontes));
                continue;
            } catch (const EInstalador& e) {
                falhas << (e.Message().endsWith(QLatin1Char('.')) ? e.Message().chopped(1) : e.Message());
                continue;
            }
        }
        if (!platform::current().addFontResource(fontes + fonte))
            falhas << QStringLiteral("%1 não pôde ser adicionada às fontes do Windows").arg(fonte);
    }
    if (!falhas.isEmpty())
        throw EInstalador(falhas.join(QStringLiteral("; ")) + QLatin1Char('.'));
}

void TAmbienteRegistro::CriarAtalhoYoutube(const QString& Desktop)
{
    const QString arquivo = Desktop + QStringLiteral("Vesk Farma Voq - YouTube.URL");
    // The desktop is its user's to write: a link of that name there is removed, never read or
    // written through.
    if (platform::current().isLink(arquivo) && !QFile::remove(arquivo))
        throw EInstalador(QStringLiteral("Cannot remove file \"%1\".").arg(platform::current().toWindowsPath(arquivo)));
    TMemIniFile ini(arquivo);
    ini.WriteString(QStringLiteral("DEFAULT"), QStringLiteral("BASEURL"), UrlPlaylist());
    ini.WriteString(QStringLiteral("InternetShortcut"), QStringLiteral("URL"), UrlPlaylist());
    ini.WriteString(QStringLiteral("InternetShortcut"), QStringLiteral("IconIndex"), QStringLiteral("1"));
    ini.WriteString(QStringLiteral("InternetShortcut"), QStringLiteral("IconFile"), UrlIconeYoutube());
    ini.UpdateFile();
}

void TAmbienteRegistro::TruncateDadosHardware(const TContextoAmbiente& Contexto)
{
    const TServidor& servidor = Contexto.Servidor();
    const TConnectionPtr conn = TDatabase::GetConnection(
        TConnectionParam::Get(servidor.IP, servidor.Database, servidor.Usuario, servidor.Senha));
    TDatabase::ExecuteSql(*conn, QStringLiteral("TRUNCATE dados_hardware;"));
}

void TAmbienteRegistro::SalvarLog(const TContextoAmbiente& Contexto)
{
    const TAmbienteParametros& parametros = Contexto.Parametros();
    const TServidor& servidor = parametros.Servidor;
    const TAtalhos atalhos = parametros.Atalhos;

    QString computador = parametros.Estacao.EnderecoIP;
    if (computador.compare(QStringLiteral("127.0.0.1"), Qt::CaseInsensitive) == 0)
        computador = parametros.Estacao.NomeComputador;
    QString flags;
    if (atalhos.Contains(TTipoTerminal::ttBalcao))
        flags += QLatin1Char('B');
    if (atalhos.Contains(TTipoTerminal::ttCaixa))
        flags += QLatin1Char('C');
    if (atalhos.Contains(TTipoTerminal::ttRetaguarda))
        flags += QLatin1Char('R');

    const IInstallLogPtr log = TInstallLog::Create();
    log->SetFilialId(servidor.Filial.ID);
    log->SetUsuarioId(parametros.Usuario.ID);
    log->SetUsuarioNome(parametros.Usuario.Nome);
    log->SetUsuarioVesk(parametros.Usuario.UsuarioVOQ);
    log->SetComputador(computador);
    log->SetDataHora(QDateTime::currentDateTime());
    log->SetBancoObsoleto(false);
    log->SetTipoInstalacao(servidor.Tipo == TTipoServidor::tsEscritorio ? QStringLiteral("E") : QStringLiteral("L"));
    log->SetFlags(flags);

    const TConnectionPtr conn = TDatabase::GetConnection(
        TConnectionParam::Get(servidor.IP, servidor.Database, servidor.Usuario, servidor.Senha));
    TDatabase::SaveLog(*conn, *log);
}
