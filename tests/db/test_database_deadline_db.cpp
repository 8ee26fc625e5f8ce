// Whole operations on a server end at their deadline, or at once on cancel, whatever the peer
// does, and no length a peer declares makes the client reserve more than its packet limit.
#include "QtPrinters.h"
#include "Database.Budgets.h"
#include "ServerTestSupport.h"
#include "Service.Database.h"
#include "TestDatabase.h"
#include "Threading.Cancellation.h"

#include <errmsg.h>

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <thread>

namespace {

using namespace std::chrono_literals;

void Preencher(TConnection& conn, const QString& servidor, int porta)
{
    conn.Server = servidor;
    conn.Port = porta;
    conn.Username = TestDatabase::RootUser();
    conn.Password = TestDatabase::RootPassword();
    conn.ConnectTimeout = 15;
}

// The deadline ends a wait that each of the library's bounds would let go on: a connect to a
// host that accepts and never greets (connect time-out 15 s), and a statement the server
// answers only after 60 s (read bound 60 s). Both fail as a lost server, and the connection that
// had connected is of no further use.
TEST(DatabaseDeadline, AWaitLongerThanTheDeadlineEndsAtTheDeadline)
{
    REQUIRE_TESTDB();
    servertest::MisbehavingHost mudo(servertest::MisbehavingHost::Silent, "127.0.0.1");
    QString servidor;
    int porta = 0;
    TConnectionParam::SplitServidorEPorta(mudo.Host(), servidor, porta);
    const struct {
        const char* nome;
        QString servidor;
        int porta;
        const char* sql;  // null: the connect is the wait
    } casos[] = {
        {"a host that never greets", servidor, porta, nullptr},
        {"a statement slower than the deadline", TestDatabase::Host(), TestDatabase::Port(), "SELECT SLEEP(60)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TConnection conn;
        Preencher(conn, c.servidor, c.porta);
        if (c.sql)
            conn.Connect();
        conn.SetDeadline(TDeadline::In(1s));
        try {
            if (c.sql)
                TDatabase::GetValue(conn, QString::fromLatin1(c.sql));
            else
                conn.Connect();
            ADD_FAILURE() << "the wait did not fail";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.ErrorCode(), CR_SERVER_LOST) << e.Message().toStdString();
        }
        if (c.sql) {
            EXPECT_THROW(TDatabase::GetValue(conn, QStringLiteral("SELECT 1")), EDatabaseError);
        }
    }
}

// A host that trickles its greeting, one byte well within each wait, keeps a login from ending
// on any bound but the login's own: the try fails as a lost server, and the host was still
// sending when it did (the wait did not end on a silence).
TEST(DatabaseDeadline, ALoginToATricklingHostEndsAtTheLoginBudget)
{
    servertest::MisbehavingHost gotejante(servertest::MisbehavingHost::Trickle, "127.0.0.63");
    int codigo = 0;
    QString mensagem;
    EXPECT_FALSE(TDatabase::TryConnection(TConnectionParam::Get(gotejante.Host(), {}, QStringLiteral("root"), QStringLiteral("x")),
                                          codigo, mensagem));
    EXPECT_EQ(codigo, CR_SERVER_LOST) << mensagem.toStdString();
    // One byte every 200 ms for the 30 s of the budget, and no wait of 15 s without one.
    EXPECT_GT(gotejante.Trickled(), 100);
}

// A cancel raised while a statement waits inside the server ends the statement as cancelled.
TEST(DatabaseDeadline, CancelEndsAStatementThatWaitsOnTheServer)
{
    REQUIRE_TESTDB();
    const auto cancel = TCancelToken::Create();
    std::exception_ptr falha;
    bool cancelada = false;
    std::thread trabalho([&] {
        try {
            TConnection conn;
            Preencher(conn, TestDatabase::Host(), TestDatabase::Port());
            conn.SetCancel(cancel);
            TDatabase::GetValue(conn, QStringLiteral("SELECT SLEEP(60) /* cancel-me */"));
        } catch (const EOperationCanceled&) {
            cancelada = true;
        } catch (...) {
            falha = std::current_exception();
        }
    });
    TConnection vigia;
    Preencher(vigia, TestDatabase::Host(), TestDatabase::Port());
    const bool dormindo = QTest::qWaitFor(
        [&] {
            return TDatabase::GetValue(vigia, QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                                             "WHERE INFO LIKE '%cancel-me%' AND ID <> CONNECTION_ID()"))
                       .toInt()
                > 0;
        },
        300000);
    cancel->Cancel();
    trabalho.join();
    ASSERT_TRUE(dormindo);
    EXPECT_TRUE(cancelada);
    EXPECT_FALSE(falha);
}

// A row larger than the client's packet limit is refused by the client, before it reserves the
// memory the peer's length asks for, with the connection's error; a row of a package part's
// largest size passes.
TEST(DatabaseDeadline, RowsAboveThePacketLimitAreRefused)
{
    servertest::ThrowawayServer servidor(QStringLiteral("127.0.0.1"), 0, {QStringLiteral("--max-allowed-packet=256M")});
    servidor.SetFixtures({QStringLiteral("01_atualizador.sql")});
    ASSERT_TRUE(servidor.Start()) << servidor.Error().toStdString();
    QString host;
    int porta = 0;
    TConnectionParam::SplitServidorEPorta(servidor.Host(), host, porta);
    TConnection conn;
    Preencher(conn, host, porta);
    const qint64 limite = static_cast<qint64>(budgets::kMaxPacketBytes);
    EXPECT_EQ(TDatabase::GetValue(conn, QStringLiteral("SELECT LENGTH(REPEAT('x', :n))"), {limite + 1}).toLongLong(), limite + 1);
    EXPECT_EQ(TDatabase::GetValue(conn, QStringLiteral("SELECT REPEAT('x', :n)"), {16 * 1024 * 1024}).toByteArray().size(),
              16 * 1024 * 1024);
    try {
        TDatabase::GetValue(conn, QStringLiteral("SELECT REPEAT('x', :n)"), {limite + 1});
        ADD_FAILURE() << "a row above the limit was read";
    } catch (const EDatabaseError& e) {
        // The connector ends the connection as lost; its error, not a blank one, is raised.
        EXPECT_TRUE(e.ErrorCode() == CR_SERVER_LOST || e.ErrorCode() == CR_NET_PACKET_TOO_LARGE)
            << e.ErrorCode() << " " << e.Message().toStdString();
    }
}

}  // namespace
