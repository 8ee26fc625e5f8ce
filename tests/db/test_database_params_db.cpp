// Parameter values travel as prepared-statement values with their types kept, never as
// statement text.
#include "QtPrinters.h"
#include "TestDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

namespace {

class DatabaseParams : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_TESTDB();
        FSchema = std::make_unique<ScratchSchema>();
        FConn = FSchema->Connect();
        TDatabase::ExecuteSql(*FConn, QStringLiteral(
            "CREATE TABLE valores (id INT AUTO_INCREMENT PRIMARY KEY, inteiro INT NULL, grande BIGINT NULL, "
            "real_ DOUBLE NULL, logico TINYINT(1) NULL, texto VARCHAR(200) NULL, bytes BLOB NULL, data DATE NULL, "
            "momento DATETIME(3) NULL, hora TIME NULL)"));
    }
    int Count() { return TDatabase::GetValue(*FConn, QStringLiteral("SELECT COUNT(*) FROM valores")).toInt(); }

    std::unique_ptr<ScratchSchema> FSchema;
    TConnectionPtr FConn;
};

TEST_F(DatabaseParams, EveryTypeRoundTrips)
{
    struct Case {
        const char* column;
        QVariant value;
        QMetaType::Type readBack;
    } cases[] = {
        {"inteiro", QVariant(-2147483647), QMetaType::Int},
        {"grande", QVariant(qint64(9007199254740993LL)), QMetaType::LongLong},
        {"grande", QVariant(quint64(9007199254740993ULL)), QMetaType::LongLong},
        {"inteiro", QVariant(4000000000u), QMetaType::Int},  // out of INT's range: the server refuses
        {"real_", QVariant(3.25), QMetaType::Double},
        {"real_", QVariant(1.5f), QMetaType::Double},
        {"logico", QVariant(true), QMetaType::Bool},
        {"logico", QVariant(false), QMetaType::Bool},
        {"texto", QVariant(QStringLiteral("Ação çedilha — ✓ 😀")), QMetaType::QString},
        {"texto", QVariant(QString()), QMetaType::QString},
        {"bytes", QVariant(QByteArray("\x00\x01\xff'\"\\", 6)), QMetaType::QByteArray},
        {"data", QVariant(QDate(2024, 2, 29)), QMetaType::QDate},
        {"momento", QVariant(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58, 125))), QMetaType::QDateTime},
        {"hora", QVariant(QTime(8, 5, 9)), QMetaType::QTime},
        {"texto", QVariant(), QMetaType::UnknownType},  // SQL NULL
        {"inteiro", QVariant::fromValue(nullptr), QMetaType::UnknownType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value.toString().toStdString());
        const QString column = QString::fromLatin1(c.column);
        TDatabase::ExecuteSql(*FConn, QStringLiteral("DELETE FROM valores"));
        if (c.value.userType() == QMetaType::UInt) {
            EXPECT_THROW(TDatabase::ExecuteSql(*FConn, QStringLiteral("INSERT INTO valores (%1) VALUES (:v)").arg(column), {c.value}),
                         EDatabaseError);
            continue;
        }
        EXPECT_EQ(TDatabase::ExecuteSql(*FConn, QStringLiteral("INSERT INTO valores (%1) VALUES (:v)").arg(column), {c.value}), 1);
        const QVariant back = TDatabase::GetValue(*FConn, QStringLiteral("SELECT %1 FROM valores").arg(column));
        if (c.readBack == QMetaType::UnknownType) {
            EXPECT_TRUE(back.isNull());
            continue;
        }
        EXPECT_EQ(back.userType(), c.readBack) << back.typeName();
        if (c.value.userType() == QMetaType::Float)
            EXPECT_DOUBLE_EQ(back.toDouble(), 1.5);
        else if (c.value.userType() == QMetaType::ULongLong)
            EXPECT_EQ(back.toULongLong(), c.value.toULongLong());
        else
            EXPECT_EQ(back, c.value);
    }
}

// "SELECT :v" gives back the type the value was sent with.
TEST_F(DatabaseParams, TypeOfTheValueIsKept)
{
    struct Case {
        QVariant value;
        QMetaType::Type type;
    } cases[] = {
        {QVariant(42), QMetaType::Int},
        {QVariant(qint64(42)), QMetaType::LongLong},
        {QVariant(true), QMetaType::Int},  // sent as TINYINT 1; an expression has no TINYINT(1)
        {QVariant(QStringLiteral("42")), QMetaType::QString},
        {QVariant(QByteArray("42")), QMetaType::QByteArray},
        {QVariant(2.5), QMetaType::Double},
        {QVariant(QDate(2024, 1, 2)), QMetaType::QDate},
        {QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))), QMetaType::QDateTime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        const QVariant back = TDatabase::GetValue(*FConn, QStringLiteral("SELECT :v"), {c.value});
        EXPECT_EQ(back.userType(), c.type) << back.typeName();
        EXPECT_EQ(back.toString(), c.value.userType() == QMetaType::Bool ? QStringLiteral("1") : c.value.toString());
    }
}

TEST_F(DatabaseParams, TextIsStoredVerbatim)
{
    const QStringList texts = {
        QStringLiteral("O'Brien \"aspas\" `crase` \\ barra"),
        QStringLiteral("x'); DROP TABLE valores; --"),
        QStringLiteral("1 OR 1=1"),
        QStringLiteral(":nome ? %s"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        TDatabase::ExecuteSql(*FConn, QStringLiteral("DELETE FROM valores"));
        // ':literal' sits inside a string literal of the statement: text, not a marker.
        EXPECT_EQ(TDatabase::ExecuteSql(*FConn, QStringLiteral("INSERT INTO valores (texto, hora) VALUES (:texto, "
                                                              "IF(':literal' = ':literal', NULL, NULL)) -- :comentario"),
                                        {text}), 1);
        EXPECT_EQ(TDatabase::GetValue(*FConn, QStringLiteral("SELECT texto FROM valores")).toString(), text);
        EXPECT_TRUE(TDatabase::GetExists(*FConn, QStringLiteral("SELECT 1 FROM valores WHERE texto = :t"), {text}));
    }
    EXPECT_TRUE(TDatabase::GetExists(*FConn, QStringLiteral("SHOW TABLES LIKE 'valores'")));
    EXPECT_EQ(TDatabase::GetValue(*FConn, QStringLiteral("SELECT ':nao_marcador'")).toString(), QStringLiteral(":nao_marcador"));
}

TEST_F(DatabaseParams, MoreValuesThanMarkersIsAnError)
{
    try {
        TDatabase::ExecuteSql(*FConn, QStringLiteral("INSERT INTO valores (inteiro, texto) VALUES (:a, ':b')"), {1, 2});
        ADD_FAILURE() << "no error";
    } catch (const EParamIndexError& e) {
        EXPECT_EQ(e.ClassName(), QStringLiteral("EListError"));
    }
    EXPECT_THROW(TDatabase::GetValue(*FConn, QStringLiteral("SELECT 1"), {1}), EParamIndexError);
    EXPECT_EQ(Count(), 0) << "nothing ran";
}

TEST_F(DatabaseParams, FewerValuesThanMarkersIsAnError)
{
    try {
        TDatabase::ExecuteSql(*FConn, QStringLiteral("INSERT INTO valores (inteiro, texto) VALUES (:a, :b)"), {1});
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.ErrorCode(), 2031);
    }
    EXPECT_THROW(TDatabase::ExecuteSql(*FConn, QStringLiteral("INSERT INTO valores (inteiro) VALUES (:a)")), EDatabaseError);
    EXPECT_EQ(Count(), 0);
}

}  // namespace
