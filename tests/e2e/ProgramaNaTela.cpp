#include "ProgramaNaTela.h"

#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>

namespace e2e {

namespace {

// A guard against a hung program only, not a measure of speed.
constexpr int kGuardaMs = 120000;

}  // namespace

ProgramaNaTela::ProgramaNaTela(const Estacao& estacao, const QStringList& argumentos)
    : FDirTeclado(QStringLiteral("/dev/shm/instalador-teclado-XXXXXX"))
{
    const QString sonda = FDirSonda.filePath(QStringLiteral("sonda"));
    const QString teclado = FDirTeclado.filePath(QStringLiteral("teclado"));
    if (!FDirSonda.isValid() || !FDirTeclado.isValid() || !FServidor.listen(sonda)) {
        FFalha = QStringLiteral("cannot make the probe's socket or the keyboard's folder in /dev/shm");
        return;
    }
    if (::mkfifo(teclado.toLocal8Bit().constData(), 0600) != 0) {
        FFalha = QStringLiteral("cannot make the keyboard's pipe ") + teclado;
        return;
    }
    // Opened both ways, so the pipe always has a writer: the driver reads no end of file.
    FTeclado = ::open(teclado.toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
    if (FTeclado < 0) {
        FFalha = QStringLiteral("cannot open the keyboard's pipe");
        return;
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* nome : {"DISPLAY", "WAYLAND_DISPLAY", "INSTALADOR_SANDBOX", "INSTALADOR_ELEVADO", "INSTALADOR_PASSWORD",
                             "INSTALADOR_DB_PASSWORD", "INSTALADOR_SUPPORT_PASSWORD", "QT_QPA_EVDEV_KEYBOARD_PARAMETERS"})
        env.remove(QString::fromLatin1(nome));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(INSTALADOR_SONDA_DIR));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"),
               QStringLiteral("instaladorsonda:%1,evdevkeyboard:%2").arg(sonda, teclado));
    // Qt 5.15's offscreen platform never frees its screen. The leak check of a sanitizer build
    // leaves out what that plugin allocates (tests/lsan.supp), which it tells only from whole
    // call stacks: Qt's libraries keep no frame pointers for the fast unwinder.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("fast_unwind_on_malloc=0"));
    FProcesso.setProcessEnvironment(env);
    FProcesso.setProcessChannelMode(QProcess::MergedChannels);
    FProcesso.start(QStringLiteral(INSTALADOR_EXE), QStringList{QStringLiteral("--sandbox"), estacao.Raiz()} + argumentos);
    if (!FProcesso.waitForStarted()) {
        FFalha = QStringLiteral("the installer did not start: ") + FProcesso.errorString();
        return;
    }
    if (!FServidor.waitForNewConnection(kGuardaMs) || !(FSonda = FServidor.nextPendingConnection()))
        FFalha = QStringLiteral("the windows probe never connected (is it built in " INSTALADOR_SONDA_DIR "?)");
}

ProgramaNaTela::~ProgramaNaTela()
{
    if (FProcesso.state() != QProcess::NotRunning) {
        FProcesso.kill();
        FProcesso.waitForFinished();
    }
    if (FTeclado >= 0)
        ::close(FTeclado);
}

bool ProgramaNaTela::LerTela(QDeadlineTimer prazo)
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
    FTelas << LerRelato(FSonda->readLine());
    return true;
}

std::optional<Tela> ProgramaNaTela::Aguardar(const std::function<bool(const Tela&)>& condicao)
{
    if (!FTelas.isEmpty() && condicao(FTelas.last()))
        return FTelas.last();
    const QDeadlineTimer prazo(kGuardaMs);
    while (LerTela(prazo))
        if (condicao(FTelas.last()))
            return FTelas.last();
    return std::nullopt;
}

void ProgramaNaTela::Tecla(unsigned short codigo)
{
    input_event eventos[4] = {};
    eventos[0].type = EV_KEY;
    eventos[0].code = codigo;
    eventos[0].value = 1;
    eventos[1].type = EV_SYN;
    eventos[1].code = SYN_REPORT;
    eventos[2].type = EV_KEY;
    eventos[2].code = codigo;
    eventos[2].value = 0;
    eventos[3].type = EV_SYN;
    eventos[3].code = SYN_REPORT;
    ASSERT_EQ(::write(FTeclado, eventos, sizeof eventos), ssize_t(sizeof eventos));
}

int ProgramaNaTela::AguardarFim()
{
    if (FProcesso.state() != QProcess::NotRunning && !FProcesso.waitForFinished(kGuardaMs)) {
        FProcesso.kill();
        FProcesso.waitForFinished();
    }
    // The probe's last reports are read up to its socket's close, which came with the end.
    while (LerTela(QDeadlineTimer(kGuardaMs))) {
    }
    FSaida = QString::fromUtf8(FProcesso.readAll());
    return FProcesso.exitStatus() == QProcess::NormalExit ? FProcesso.exitCode() : -1;
}

std::string ProgramaNaTela::Relato() const
{
    return RelatoDasTelas(FTelas, FSaida);
}

}  // namespace e2e
