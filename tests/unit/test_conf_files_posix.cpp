// The terminal's configuration files as the kernel sees them being written: each one takes its
// name once per install, complete, and a file with no room for its whole new content stays as
// it was. Linux only: the writes are watched through inotify, and the lack of room is a file
// size limit of this process (RLIMIT_FSIZE), which needs neither root nor a drive of its own.
#include "QtPrinters.h"
#include "Service.ConfFiles.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// In the order an install writes them.
const QStringList KArquivos{QStringLiteral("connection.conf"), QStringLiteral("sistema_voq.ini"),
                            QStringLiteral("conf_vendas.ini")};

// What the folder holds: the three files and nothing else, no temporary file left behind.
QStringList Conteudo(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
const QStringList KSomenteOsTres{QStringLiteral("conf_vendas.ini"), QStringLiteral("connection.conf"),
                                 QStringLiteral("sistema_voq.ini")};

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Gravar(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
}

// What happens to the names of one folder while the object lives, as the kernel reports it:
// each event is queued by the call that caused it, so once a call has returned its events are
// all there to be read.
class VigiaPasta {
public:
    explicit VigiaPasta(const QString& pasta) : FFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(FFd, 0) << "inotify_init1: " << std::strerror(errno);
        EXPECT_GE(::inotify_add_watch(FFd, QFile::encodeName(pasta).constData(), IN_CREATE | IN_MODIFY | IN_MOVED_TO), 0)
            << "inotify_add_watch: " << std::strerror(errno);
    }
    ~VigiaPasta()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    VigiaPasta(const VigiaPasta&) = delete;
    VigiaPasta& operator=(const VigiaPasta&) = delete;

    // For each name, what was done to it, in order: "created" (opened new, or linked),
    // "written", "replaced" (another file renamed onto it).
    QMap<QString, QStringList> Eventos()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t lidos = ::read(FFd, buffer, sizeof buffer);
            if (lidos <= 0) {
                EXPECT_TRUE(lidos < 0 && errno == EAGAIN) << "inotify read: " << std::strerror(errno);
                break;
            }
            for (ssize_t i = 0; i < lidos;) {
                const auto* evento = reinterpret_cast<const inotify_event*>(buffer + i);
                EXPECT_FALSE(evento->mask & IN_Q_OVERFLOW) << "events were lost";
                if (evento->len > 0)
                    FEventos[QFile::decodeName(evento->name)] << Nome(evento->mask);
                i += static_cast<ssize_t>(sizeof(inotify_event) + evento->len);
            }
        }
        return FEventos;
    }

private:
    static QString Nome(uint32_t mask)
    {
        if (mask & IN_CREATE)
            return QStringLiteral("created");
        if (mask & IN_MOVED_TO)
            return QStringLiteral("replaced");
        return QStringLiteral("written");
    }

    int FFd;
    QMap<QString, QStringList> FEventos;
};

// No file of this process can grow past Bytes while the object lives: a write beyond fails
// with EFBIG, as one on a full drive fails with ENOSPC (SIGXFSZ, which would end the process,
// is ignored meanwhile).
class LimiteTamanhoArquivo {
public:
    explicit LimiteTamanhoArquivo(rlim_t Bytes)
    {
        FSinal = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &FAntes), 0);
        const rlimit limite{Bytes, FAntes.rlim_max};
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0) << std::strerror(errno);
    }
    ~LimiteTamanhoArquivo()
    {
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &FAntes), 0) << std::strerror(errno);
        std::signal(SIGXFSZ, FSinal);
    }
    LimiteTamanhoArquivo(const LimiteTamanhoArquivo&) = delete;
    LimiteTamanhoArquivo& operator=(const LimiteTamanhoArquivo&) = delete;

private:
    rlimit FAntes{};
    void (*FSinal)(int) = SIG_DFL;
};

class ConfFilesPosix : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FTemp.isValid()); }

    // A server whose every value is short, and one whose every value is longer: moving from the
    // first to the second makes each key that changes grow its file.
    static TServidor Servidor(bool longo)
    {
        TServidor servidor;
        servidor.IP = longo ? QStringLiteral("192.168.200.201") : QStringLiteral("10.0.0.1");
        servidor.Database = longo ? QStringLiteral("loja_centro_filial_norte") : QStringLiteral("loja");
        servidor.Usuario = longo ? QStringLiteral("instalador_caixas") : QStringLiteral("u");
        servidor.Senha = longo ? QStringLiteral("uma senha bem mais longa") : QStringLiteral("s");
        servidor.Filial = {longo ? 1234 : 1, QStringLiteral("Loja"), QStringLiteral("00345678000190")};
        return servidor;
    }

    void Instalar(const QString& pasta, bool longo)
    {
        TConfFiles conf(longo ? QStringLiteral("CAIXA-FRENTE-01") : QStringLiteral("PC1"), QStringLiteral("00155D0A1B2C"));
        conf.SetServidor(Servidor(longo));
        conf.SetAtalhos(TAtalhos::All());
        conf.SetDir(pasta + QLatin1Char('/'));
        conf.CreateConfFiles();
    }

    QString Pasta(const QString& nome) const
    {
        const QString pasta = FTemp.filePath(nome);
        EXPECT_TRUE(QDir().mkpath(pasta));
        return pasta;
    }

    QTemporaryDir FTemp;
};

// An install writes each file once, whole, beside it, and renames it over the old one: never
// a write in place, never one rename per key.
TEST_F(ConfFilesPosix, EachFileTakesItsNameOncePerInstall)
{
    for (const bool antes : {false, true}) {
        SCOPED_TRACE(antes ? "over an earlier install" : "new folder");
        const QString pasta = Pasta(antes ? QStringLiteral("antes") : QStringLiteral("nova"));
        if (antes)
            Instalar(pasta, false);
        VigiaPasta vigia(pasta);
        Instalar(pasta, true);

        // A file new to the folder may also appear by a link to the complete temporary file.
        const QMap<QString, QStringList> eventos = vigia.Eventos();
        for (const QString& arquivo : KArquivos) {
            const QStringList feito = eventos.value(arquivo);
            EXPECT_TRUE(feito == QStringList{QStringLiteral("replaced")}
                        || (!antes && feito == QStringList{QStringLiteral("created")}))
                << arquivo.toStdString() << ": " << feito.join(QLatin1Char(' ')).toStdString();
        }
        EXPECT_EQ(Conteudo(pasta), KSomenteOsTres);
    }
}

// A new install over an earlier one, in which one file has no room for its whole new content:
// the install fails naming that file, the file keeps every byte it had (never some keys new
// and some old), the files after it are not touched, and no temporary file is left.
TEST_F(ConfFilesPosix, FileWithNoRoomForItsNewContentStaysAsItWas)
{
    for (qsizetype falha = 0; falha < 2; ++falha) {  // conf_vendas.ini is never merged: it always fits
        const QString& arquivo = KArquivos.at(falha);
        SCOPED_TRACE(arquivo.toStdString());
        const QString pasta = Pasta(QStringLiteral("falha") + QString::number(falha));
        const QString referencia = Pasta(QStringLiteral("referencia") + QString::number(falha));
        Instalar(pasta, false);
        // Lines of the terminal's own before the keys make this file the largest of the three.
        Gravar(pasta + QLatin1Char('/') + arquivo,
               QByteArray("; mantido pelo terminal\r\n").repeated(40) + Bytes(pasta + QLatin1Char('/') + arquivo));
        QMap<QString, QByteArray> antes;
        for (const QString& nome : KArquivos) {
            antes[nome] = Bytes(pasta + QLatin1Char('/') + nome);
            ASSERT_TRUE(QFile::copy(pasta + QLatin1Char('/') + nome, referencia + QLatin1Char('/') + nome));
        }
        // How large the file grows in a run with room, and a limit halfway there: every key
        // grows it, so key by key the first ones would still fit.
        Instalar(referencia, true);
        const qint64 tamanhoAntes = antes.value(arquivo).size();
        const qint64 tamanhoDepois = Bytes(referencia + QLatin1Char('/') + arquivo).size();
        ASSERT_GT(tamanhoDepois, tamanhoAntes + 2);

        try {
            const LimiteTamanhoArquivo limite(static_cast<rlim_t>((tamanhoAntes + tamanhoDepois) / 2));
            Instalar(pasta, true);
            ADD_FAILURE() << "no error";
        } catch (const EFCreateError& e) {
            EXPECT_EQ(e.NomeArquivo(), arquivo);
        }
        for (qsizetype i = falha; i < KArquivos.size(); ++i)
            EXPECT_EQ(Bytes(pasta + QLatin1Char('/') + KArquivos.at(i)), antes.value(KArquivos.at(i)))
                << KArquivos.at(i).toStdString();
        EXPECT_EQ(Conteudo(pasta), KSomenteOsTres);
    }
}

}  // namespace
