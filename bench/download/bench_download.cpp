// The file-copy task of the environment step against a large package, for bench/download/run.
//
//   bench_download preparar HOST:PORT SCHEMA FILES MIB_PER_FILE MIB_PER_PART
//       makes SCHEMA an update schema whose only released package holds FILES files of
//       MIB_PER_FILE MiB each, stored in parts of MIB_PER_PART MiB
//   bench_download mudar HOST:PORT SCHEMA uma-parte|tudo
//       releases a new version of SCHEMA's package, one above the newest in pacote_id and
//       versao and listing the same files, after giving new content in place to part 2 of the
//       middle file (uma-parte) or to every part of every file (tudo)
//   bench_download copiar HOST:PORT SCHEMA SANDBOX
//       runs the folder and file-copy tasks into drive C of the sandbox (a clean one, or one
//       that an earlier run installed) and prints
//       "bytes=<n> seconds=<s> mib_per_s=<r> failures=<n>", bytes being what the install
//       folder then holds
//
// The root password of the throwaway server comes from INSTALADOR_BENCH_PASSWORD.

#include "Helper.Configuracao.h"
#include "Platform.h"
#include "Service.Ambiente.Contexto.h"
#include "Service.Ambiente.Copia.h"
#include "Service.Ambiente.Diretorios.h"
#include "Service.Database.h"
#include "bench_pacote.h"
#include "posix/PosixPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr qint64 KMiB = 1024 * 1024;

qint64 Tamanho(const QString& pasta)
{
    qint64 total = 0;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    return total;
}

int Copiar(const QString& servidor, const QString& schema, const QString& sandbox)
{
    platform::install(std::make_unique<platform::PosixPlatform>(sandbox, QCoreApplication::arguments().mid(0, 1)));
    TConfiguracao::ResetCache();
    const QString local = sandbox + QStringLiteral("/drives/C/SistemaVOQ/");
    QDir().mkpath(local);

    TAmbienteParametros parametros;
    parametros.Servidor = {servidor, QStringLiteral("root"), SenhaBench(), QStringLiteral("loja_centro"),
                           Types::Servidores::TTipoServidor::tsLoja, {2, QStringLiteral("Loja Centro"), QString()}};
    parametros.Atalhos = TAtalhos::All();
    parametros.Local = local;
    parametros.EsquemaAtualizacao = schema;
    parametros.Estacao = {QStringLiteral("10.0.0.1"), QStringLiteral("BENCH"), QStringLiteral("00155D0A1B2C")};
    TContextoAmbiente contexto(parametros, nullptr, nullptr);

    TAmbienteDiretorios::CriarDiretorios(contexto);
    QElapsedTimer relogio;
    relogio.start();
    TAmbienteCopia::CopiarArquivos(contexto);
    const double segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;

    const qint64 bytes = Tamanho(local);
    for (const TerroInstalacao& erro : contexto.Erros())
        std::fprintf(stderr, "failure: %s %s\n", qPrintable(erro.Titulo), qPrintable(erro.Descricao));
    std::printf("bytes=%lld seconds=%.3f mib_per_s=%.1f failures=%lld\n", static_cast<long long>(bytes), segundos,
                static_cast<double>(bytes) / KMiB / segundos, static_cast<long long>(contexto.Erros().size()));
    return contexto.Erros().isEmpty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 7 && args[1] == QLatin1String("preparar"))
            return PrepararPacote(args[2], args[3], args[4].toInt(), args[5].toInt(), args[6].toInt());
        if (args.size() == 5 && args[1] == QLatin1String("mudar") && args[4] == QLatin1String("uma-parte"))
            return MudarPacote(args[2], args[3], TMudanca::UmaParte);
        if (args.size() == 5 && args[1] == QLatin1String("mudar") && args[4] == QLatin1String("tudo"))
            return MudarPacote(args[2], args[3], TMudanca::Tudo);
        if (args.size() == 5 && args[1] == QLatin1String("copiar"))
            return Copiar(args[2], args[3], args[4]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_download: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: bench_download preparar HOST:PORT SCHEMA FILES MIB_PER_FILE MIB_PER_PART\n"
                         "       bench_download mudar HOST:PORT SCHEMA uma-parte|tudo\n"
                         "       bench_download copiar HOST:PORT SCHEMA SANDBOX\n");
    return 2;
}
