#include "ProgramaWine.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace e2e {

namespace {

// A guard against a hung program only, not a measure of speed: Wine starts slowly.
constexpr int kGuardaMs = 180000;

bool Copiar(const QString& origem, const QString& destino)
{
    return QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), origem, destino}) == 0;
}

// The prefix's one user besides Public: the Unix user that made it.
QString UsuarioWine()
{
    const QStringList usuarios = QDir(PrefixoWine() + QStringLiteral("/drive_c/users")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& usuario : usuarios)
        if (usuario != QLatin1String("Public"))
            return usuario;
    return {};
}

}  // namespace

QString PrefixoWine()
{
    return qEnvironmentVariable("WINEPREFIX");
}

QString DesktopWine()
{
    return QStringLiteral("C:\\users\\%1\\Desktop\\").arg(UsuarioWine());
}

QString DesktopWineLinux()
{
    return PrefixoWine() + QStringLiteral("/drive_c/users/%1/Desktop").arg(UsuarioWine());
}

QString CaminhoWindows(const QString& caminhoLinux)
{
    return QStringLiteral("Z:") + QString(caminhoLinux).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

ProgramaWine::ProgramaWine(const QString& plataforma, const QString& display)
{
    const QString pasta = FPasta.filePath(QStringLiteral("InstaladorTerminais"));
    if (!FPasta.isValid() || !Copiar(QStringLiteral(INSTALADOR_WINDOWS_FOLDER), pasta) ||
        !QDir(pasta).mkpath(QStringLiteral("generic")) ||
        !QFile::copy(QStringLiteral(INSTALADOR_WINE_SONDA), pasta + QStringLiteral("/generic/instaladorsonda.dll")) ||
        // The probe's socket; the program itself ships without Qt's network module.
        !QFile::copy(QStringLiteral(INSTALADOR_WINDOWS_SDK "/bin/Qt5Network.dll"), pasta + QStringLiteral("/Qt5Network.dll")) ||
        !QFile::copy(QStringLiteral(INSTALADOR_WINDOWS_SDK "/plugins/platforms/qoffscreen.dll"),
                     pasta + QStringLiteral("/platforms/qoffscreen.dll"))) {
        FFalha = QStringLiteral("cannot copy the installed folder " INSTALADOR_WINDOWS_FOLDER
                                " with the probe " INSTALADOR_WINE_SONDA " and the SDK's offscreen plugin");
        return;
    }
    if (PrefixoWine().isEmpty() || UsuarioWine().isEmpty()) {
        FFalha = QStringLiteral("no Wine prefix with a user: run inside the Wine stage (tests/wine/wine-run)");
        return;
    }
    if (!FServidor.listen(QHostAddress::LocalHost)) {
        FFalha = QStringLiteral("cannot listen on 127.0.0.1 for the probe");
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* nome : {"DISPLAY", "WAYLAND_DISPLAY", "INSTALADOR_SANDBOX", "INSTALADOR_ELEVADO", "INSTALADOR_PASSWORD",
                             "INSTALADOR_DB_PASSWORD", "INSTALADOR_SUPPORT_PASSWORD"})
        env.remove(QString::fromLatin1(nome));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    FProcesso.setProcessEnvironment(env);
    FProcesso.setProcessChannelMode(QProcess::MergedChannels);
    // The desktop tag makes the process the one that runs the wizard: it does not relaunch
    // itself elevated (under Wine "runas" would only start it again).
    // Wine hands a Windows program no QT_* variable of the Linux environment, so the platform
    // and the probe are named on the command line, which QGuiApplication reads as well.
    FProcesso.start(QStringLiteral("wine"),
                    {pasta + QStringLiteral("/instalador.exe"),
                     QStringLiteral("<DesktopUsuario>") + DesktopWine() + QStringLiteral("</DesktopUsuario>"),
                     QStringLiteral("-platform"), plataforma, QStringLiteral("-plugin"),
                     QStringLiteral("instaladorsonda:tcp:127.0.0.1:%1").arg(FServidor.serverPort())});
    if (!FProcesso.waitForStarted()) {
        FFalha = QStringLiteral("wine did not start: ") + FProcesso.errorString();
        return;
    }
    if (!FServidor.waitForNewConnection(kGuardaMs) || !(FSonda = FServidor.nextPendingConnection())) {
        FProcesso.kill();
        FProcesso.waitForFinished();
        FFalha = QStringLiteral("the windows probe never connected; the program said:\n") +
                 QString::fromLocal8Bit(FProcesso.readAll());
    }
}

ProgramaWine::~ProgramaWine()
{
    if (FProcesso.state() != QProcess::NotRunning) {
        FProcesso.kill();
        FProcesso.waitForFinished();
    }
}

bool ProgramaWine::Ler(QDeadlineTimer prazo)
{
    if (!FSonda)
        return false;
    while (!FSonda->canReadLine()) {
        // Ends on the guard, or when the program closed the socket with nothing left to read.
        if (prazo.hasExpired() || !FSonda->waitForReadyRead(int(std::max<qint64>(prazo.remainingTime(), 1)))) {
            if (!FSonda->canReadLine())
                return false;
            break;
        }
    }
    const QByteArray linha = FSonda->readLine();
    const QJsonObject objeto = QJsonDocument::fromJson(linha).object();
    if (objeto.contains(QStringLiteral("resposta")))
        FRespostas << objeto;
    else
        FTelas << LerRelato(linha);
    return true;
}

std::optional<Tela> ProgramaWine::Aguardar(const std::function<bool(const Tela&)>& condicao)
{
    if (!FTelas.isEmpty() && condicao(FTelas.last()))
        return FTelas.last();
    const QDeadlineTimer prazo(kGuardaMs);
    while (Ler(prazo))
        if (!FTelas.isEmpty() && condicao(FTelas.last()))
            return FTelas.last();
    return std::nullopt;
}

QJsonObject ProgramaWine::Pedir(const QJsonObject& pedido)
{
    if (!FSonda)
        return {};
    FRespostas.clear();
    FSonda->write(QJsonDocument(pedido).toJson(QJsonDocument::Compact) + '\n');
    FSonda->flush();
    const QDeadlineTimer prazo(kGuardaMs);
    while (FRespostas.isEmpty() && Ler(prazo)) {
    }
    if (FRespostas.isEmpty())
        return {};
    const QJsonObject resposta = FRespostas.takeFirst();
    if (!resposta.value(QStringLiteral("ok")).toBool())
        ADD_FAILURE() << "the probe refused " << QJsonDocument(pedido).toJson(QJsonDocument::Compact).toStdString() << ": "
                      << resposta.value(QStringLiteral("erro")).toString().toStdString();
    return resposta;
}

bool ProgramaWine::Tecla(int teclaQt, const QString& texto, const QString& janela)
{
    return Pedir({{QStringLiteral("tecla"), teclaQt}, {QStringLiteral("texto"), texto}, {QStringLiteral("janela"), janela}})
        .value(QStringLiteral("ok"))
        .toBool();
}

bool ProgramaWine::Digitar(const QString& texto, const QString& janela)
{
    return Pedir({{QStringLiteral("digitar"), texto}, {QStringLiteral("janela"), janela}}).value(QStringLiteral("ok")).toBool();
}

bool ProgramaWine::Clicar(const QString& janela, const QPoint& ponto)
{
    return Pedir({{QStringLiteral("clique"), QJsonArray{ponto.x(), ponto.y()}}, {QStringLiteral("janela"), janela}})
        .value(QStringLiteral("ok"))
        .toBool();
}

bool ProgramaWine::ClicarEm(const Janela& janela, const QString& nomeOuTexto)
{
    const auto widget = janela.Widget(nomeOuTexto);
    if (!widget) {
        ADD_FAILURE() << "no widget " << nomeOuTexto.toStdString() << " on " << janela.Classe.toStdString();
        return false;
    }
    return Clicar(janela.Classe, widget->Retangulo.center());
}

QStringList ProgramaWine::Medir(const QString& janela)
{
    QStringList problemas;
    for (const QJsonValue& problema : Pedir({{QStringLiteral("medir"), true}, {QStringLiteral("janela"), janela}})
                                          .value(QStringLiteral("problemas"))
                                          .toArray())
        problemas << problema.toString();
    return problemas;
}

int ProgramaWine::DpiEfetivo(const QString& janela)
{
    return Pedir({{QStringLiteral("medir"), true}, {QStringLiteral("janela"), janela}}).value(QStringLiteral("dpi")).toInt();
}

bool ProgramaWine::Foto(const QString& janela, const QString& arquivo)
{
    return Pedir({{QStringLiteral("foto"), CaminhoWindows(arquivo)}, {QStringLiteral("janela"), janela}})
        .value(QStringLiteral("ok"))
        .toBool();
}

int ProgramaWine::AguardarFim()
{
    if (FProcesso.state() != QProcess::NotRunning && !FProcesso.waitForFinished(kGuardaMs)) {
        FProcesso.kill();
        FProcesso.waitForFinished();
    }
    // The probe's last reports are read up to its socket's close, which came with the end.
    while (Ler(QDeadlineTimer(kGuardaMs))) {
    }
    FSaida = QString::fromLocal8Bit(FProcesso.readAll());
    return FProcesso.exitStatus() == QProcess::NormalExit ? FProcesso.exitCode() : -1;
}

std::string ProgramaWine::Relato() const
{
    return RelatoDasTelas(FTelas, FSaida);
}

}  // namespace e2e
