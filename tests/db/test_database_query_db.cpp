// Running statements: the first row, single values, existence tests, affected-row counts,
// result sets nested on one connection, and statement errors.
#include "QtPrinters.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class DatabaseQuery : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_TESTDB();
        FConn = TestDatabase::Connect(QStringLiteral("atualizador"));
    }
    TConnectionPtr FConn;
};

TEST_F(DatabaseQuery, GetIsOnTheFirstRowAndWalksForward)
{
    auto rows = TDatabase::Get(*FConn, QStringLiteral("SELECT pacote_id, versao FROM pacote WHERE pacote_id <= :ultimo "
                                                      "ORDER BY pacote_id"), {3});
    ASSERT_FALSE(rows->Eof());
    EXPECT_EQ(rows->FieldCount(), 2);
    EXPECT_EQ(rows->FieldName(1), QStringLiteral("versao"));
    QList<int> ids;
    for (; !rows->Eof(); rows->Next())
        ids << rows->FieldByName(QStringLiteral("PACOTE_ID")).toInt();
    EXPECT_EQ(ids, (QList<int>{1, 2, 3}));
    rows->Next();  // past the end stays at the end
    EXPECT_TRUE(rows->Eof());
    EXPECT_TRUE(rows->Field(0).isNull());
    EXPECT_THROW(rows->FieldByName(QStringLiteral("nao_existe")), EFieldNotFound);
    EXPECT_THROW(rows->Field(2), EFieldNotFound);
}

TEST_F(DatabaseQuery, GetValueAnswersNull)
{
    struct Case {
        const char* name;
        const char* sql;
    } cases[] = {
        {"empty text", ""},
        {"blanks", "  \t\r\n "},
        {"no row", "SELECT versao FROM pacote WHERE pacote_id = -1"},
        {"SQL NULL", "SELECT NULL"},
        {"NULL column", "SELECT MAX(pacote_id) FROM pacote WHERE liberado = 'X'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant value = TDatabase::GetValue(*FConn, QString::fromUtf8(c.sql));
        EXPECT_TRUE(value.isNull());
        EXPECT_FALSE(value.isValid());
    }
    EXPECT_EQ(TDatabase::GetValue(*FConn, QStringLiteral("SELECT MAX(pacote_id) FROM pacote WHERE liberado = \"S\"")).toInt(), 2);
}

TEST(DatabaseQueryBlank, TouchesNoServer)
{
    TConnection closed;  // never configured: any server contact would fail
    EXPECT_TRUE(TDatabase::GetValue(closed, QStringLiteral("   ")).isNull());
    const auto rows = TDatabase::Get(closed, QString());
    EXPECT_TRUE(rows->Eof());
    EXPECT_EQ(rows->FieldCount(), 0);
    EXPECT_FALSE(TDatabase::GetExists(closed, QStringLiteral("\n")));
    EXPECT_FALSE(closed.Connected());
}

TEST_F(DatabaseQuery, GetExistsOnShowTablesLike)
{
    EXPECT_TRUE(TDatabase::GetExists(*FConn, QStringLiteral("SHOW TABLES LIKE \"executavel_det\"")));
    EXPECT_FALSE(TDatabase::GetExists(*FConn, QStringLiteral("SHOW TABLES LIKE \"instalador_terminal_log\"")));
    EXPECT_TRUE(TDatabase::GetExists(*FConn, QStringLiteral("SELECT 1 FROM pacote WHERE liberado = :l"), {QStringLiteral("S")}));
    EXPECT_FALSE(TDatabase::GetExists(*FConn, QStringLiteral("SELECT 1 FROM pacote WHERE liberado = :l"), {QStringLiteral("X")}));
}

TEST(DatabaseExecute, AffectedRows)
{
    REQUIRE_TESTDB();
    ScratchSchema schema;
    const auto conn = schema.Connect();
    EXPECT_EQ(TDatabase::ExecuteSql(*conn, QStringLiteral("CREATE TABLE t (id INT PRIMARY KEY, nome VARCHAR(20))")), 0);
    EXPECT_EQ(TDatabase::ExecuteSql(*conn, QStringLiteral("INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c')")), 3);
    EXPECT_EQ(TDatabase::ExecuteSql(*conn, QStringLiteral("UPDATE t SET nome = 'z' WHERE id = 99")), 0);
    EXPECT_EQ(TDatabase::ExecuteSql(*conn, QStringLiteral("UPDATE t SET nome = :n WHERE id >= :id"),
                                    {QStringLiteral("y"), 2}), 2);
    EXPECT_EQ(TDatabase::ExecuteSql(*conn, QStringLiteral("DELETE FROM t WHERE id = 1;")), 1) << "a closing semicolon";
    EXPECT_EQ(TDatabase::ExecuteSql(*conn, QStringLiteral("TRUNCATE t;")), 0);
    EXPECT_FALSE(TDatabase::GetExists(*conn, QStringLiteral("SELECT * FROM t")));
}

// The environment step keeps the file list open while it asks for each file's parts.
TEST_F(DatabaseQuery, ResultSetsNestOnOneConnection)
{
    auto files = TDatabase::Get(*FConn, QStringLiteral(
        "SELECT executavel_cab.* FROM executavel_cab   JOIN pacote_det     ON pacote_det.executavel_id = "
        "executavel_cab.executavel_id WHERE pacote_det.pacote_id = 2 ORDER BY executavel_cab.executavel_id"));
    QStringList names;
    int parts = 0;
    for (; !files->Eof(); files->Next()) {
        names << files->FieldByName(QStringLiteral("nome_arquivo")).toString();
        const int partes = files->FieldByName(QStringLiteral("partes")).toInt();
        for (int part = 1; part <= partes; ++part) {
            auto blob = TDatabase::Get(*FConn, QStringLiteral("SELECT binario FROM executavel_det WHERE executavel_id = %1 "
                                                              "AND parte_id = %2")
                                                   .arg(files->FieldByName(QStringLiteral("executavel_id")).toInt())
                                                   .arg(part));
            ASSERT_FALSE(blob->Eof());
            EXPECT_FALSE(blob->Field(0).toByteArray().isEmpty());
            ++parts;
        }
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Vendas.exe"), QStringLiteral("midas.dll"), QStringLiteral("grFingerX.dll"),
                                  QStringLiteral("ORATOR10.TTF"), QStringLiteral("ORATOR15.TTF"), QStringLiteral("app.zip"),
                                  QStringLiteral("Vazio.dat")}));
    EXPECT_EQ(parts, 2 + 1 + 1 + 1 + 1 + 3);
}

TEST_F(DatabaseQuery, ResultSetOutlivingItsConnectionIsHarmless)
{
    auto conn = TestDatabase::Connect(QStringLiteral("atualizador"));
    auto rows = TDatabase::Get(*conn, QStringLiteral("SELECT pacote_id FROM pacote ORDER BY pacote_id"));
    EXPECT_EQ(rows->Field(0).toInt(), 1);
    conn.reset();
    rows->Next();
    EXPECT_TRUE(rows->Eof());
}

TEST_F(DatabaseQuery, StatementErrorsAreTheServers)
{
    struct Case {
        const char* name;
        const char* sql;
        int code;
    } cases[] = {
        {"missing table", "SELECT * FROM nao_existe", 1146},
        {"syntax", "SELEC 1", 1064},
        {"unknown column", "SELECT coluna_nenhuma FROM pacote", 1054},
        {"two statements", "SELECT 1; SELECT 2", 1064},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            TDatabase::Get(*FConn, QString::fromUtf8(c.sql));
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.ErrorCode(), c.code) << e.Message().toStdString();
            EXPECT_EQ(TDatabase::IsTableNotExists(e), c.code == 1146);
        }
        EXPECT_THROW(TDatabase::ExecuteSql(*FConn, QString::fromUtf8(c.sql)), EDatabaseError);
    }
    EXPECT_EQ(TDatabase::GetValue(*FConn, QStringLiteral("SELECT 5")).toInt(), 5) << "the connection is still usable";
}

}  // namespace
