#pragma once
// Faults made on purpose, each on things of the test's own: a throwaway server that is frozen
// (SIGSTOP: to its clients a hung server, a pulled cable or a dead switch), killed, or kept
// inside a statement; a drive that fills up or cannot be written. The test's process, and the
// installers it starts, wait on that server for KLimiteSegundos at most (the read/write bound,
// shortened for its connections only), so that a frozen server ends the work in a few seconds.
//
//     faulttest::ServidorProprio servidor;
//     ASSERT_TRUE(servidor.Start()) << servidor.Error().toStdString();
//     faulttest::TabelaPresa presa(servidor, "atualizador", "executavel_det");
//     ... start the work that reads the table ...
//     ASSERT_TRUE(presa.AguardarEspera());          // the work waits inside the server now
//     faulttest::Congelamento congelado(servidor);  // frozen until the end of the scope

#include "Database.Client.h"
#include "ServerTestSupport.h"
#include "Service.Database.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace faulttest {

inline constexpr int KLimiteSegundos = 2;
inline constexpr char KVariavelLimite[] = "INSTALADOR_TEST_DB_IO_TIMEOUT";
// A guard against a hung test only, never a measure of speed.
inline constexpr int KGuardaMs = 300000;

// A server of the test's own with the update package and the shop schema "loja_centro", on a
// port of 127.0.0.1 that the system chose.
// Once started, and while it lives, every connection to it (in this process and in the
// installers it starts) waits KLimiteSegundos at most for each answer; connections to any other
// server keep the program's own bound.
class ServidorProprio : public servertest::ThrowawayServer {
public:
    ServidorProprio() : ThrowawayServer(QStringLiteral("127.0.0.1"), 0)
    {
        SetFixtures({QStringLiteral("01_atualizador.sql"), QStringLiteral("02_loja_centro.sql")});
    }
    ~ServidorProprio() { qunsetenv(KVariavelLimite); }
    ServidorProprio(const ServidorProprio&) = delete;
    ServidorProprio& operator=(const ServidorProprio&) = delete;
    bool Start()
    {
        const bool ok = ThrowawayServer::Start();
        qputenv(KVariavelLimite, QByteArray::number(KLimiteSegundos) + '@' + Host().toLatin1());
        return ok;
    }
    IConnectionParamPtr Param(const QString& schema) const
    {
        return TConnectionParam::Get(Host(), schema, QStringLiteral("root"), servertest::RootPassword());
    }
};

// The server frozen while the object lives, and thawed at the end whatever happened. A server
// that somebody else thawed in between would have answered: the object says so when it goes.
class Congelamento {
public:
    explicit Congelamento(const servertest::ThrowawayServer& servidor) : FServidor(servidor)
    {
        FAtivo = FServidor.Freeze();
        EXPECT_TRUE(FAtivo) << "the server could not be frozen";
    }
    ~Congelamento()
    {
        if (!FAtivo)
            return;
        EXPECT_TRUE(FServidor.Frozen()) << "the server was thawed before the end of the test";
        FServidor.Signal(SIGCONT);
    }
    Congelamento(const Congelamento&) = delete;
    Congelamento& operator=(const Congelamento&) = delete;

private:
    const servertest::ThrowawayServer& FServidor;
    bool FAtivo = false;
};

// A write lock on one table, held by a connection of the test: a statement of any other
// connection on that table waits inside the server, for its answer, until the object goes.
// Declare it before a Congelamento of the same server, so that the server is thawed first.
class TabelaPresa {
public:
    TabelaPresa(const ServidorProprio& servidor, const QString& schema, const QString& tabela)
        : FParam(servidor.Param(schema)), FConexao(TDatabase::GetConnection(FParam))
    {
        // LOCK TABLES cannot be a prepared statement, which every TDatabase statement is.
        const QByteArray sql = "LOCK TABLES `" + tabela.toUtf8() + "` WRITE";
        EXPECT_EQ(mysql_query(FConexao->Handle(), sql.constData()), 0) << mysql_error(FConexao->Handle());
    }
    TabelaPresa(const TabelaPresa&) = delete;
    TabelaPresa& operator=(const TabelaPresa&) = delete;

    // Serves the calling thread's events until another connection waits for the table; false
    // when none did before the guard ran out. Any thread may wait.
    bool AguardarEspera() const
    {
        const TConnectionPtr vigia = TDatabase::GetConnection(FParam);
        return QTest::qWaitFor(
            [&vigia] {
                return TDatabase::GetValue(*vigia, QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                                                   "WHERE ID <> CONNECTION_ID() AND STATE = "
                                                                   "'Waiting for table metadata lock'"))
                           .toInt()
                    > 0;
            },
            KGuardaMs);
    }

private:
    IConnectionParamPtr FParam;
    TConnectionPtr FConexao;
};

// A file system mounted on a folder while the object lives (mount(8), as root). Montada()
// false: Erro() says why, for the test's message when it must skip.
class Montagem {
public:
    // An empty tmpfs that holds at most Tamanho ("16k") of files: a drive that fills up.
    static std::unique_ptr<Montagem> Limitada(const QString& Pasta, const QString& Tamanho)
    {
        return std::unique_ptr<Montagem>(new Montagem(
            Pasta, {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=") + Tamanho,
                    QStringLiteral("tmpfs"), Pasta}));
    }
    // The folder over itself, read-only: what it holds stays and nothing in it can change,
    // not even for root, whom permission bits do not stop.
    static std::unique_ptr<Montagem> SomenteLeitura(const QString& Pasta)
    {
        return std::unique_ptr<Montagem>(
            new Montagem(Pasta, {QStringLiteral("--bind"), QStringLiteral("-o"), QStringLiteral("ro"), Pasta, Pasta}));
    }
    ~Montagem()
    {
        if (FMontada && servertest::Run(QStringLiteral("umount"), {FPasta}) != 0)
            servertest::Run(QStringLiteral("umount"), {QStringLiteral("--lazy"), FPasta});
    }
    Montagem(const Montagem&) = delete;
    Montagem& operator=(const Montagem&) = delete;

    bool Montada() const { return FMontada; }
    QString Erro() const
    {
        return QStringLiteral("mount is not allowed here (it needs root with CAP_SYS_ADMIN): ") + FSaida.trimmed();
    }

private:
    Montagem(const QString& Pasta, const QStringList& Argumentos) : FPasta(Pasta)
    {
        FMontada = servertest::Run(QStringLiteral("mount"), Argumentos, &FSaida) == 0;
    }

    QString FPasta;
    bool FMontada = false;
    QString FSaida;
};

}  // namespace faulttest
