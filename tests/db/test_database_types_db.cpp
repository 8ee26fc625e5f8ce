// The column types a result delivers, and blobs of any size.
#include "QtPrinters.h"
#include "TestDatabase.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

TEST(DatabaseTypes, ColumnMapping)
{
    REQUIRE_TESTDB();
    ScratchSchema schema;
    const auto conn = schema.Connect();
    TDatabase::ExecuteSql(*conn, QStringLiteral(
        "CREATE TABLE tipos (a INT UNSIGNED, b SMALLINT, c SMALLINT UNSIGNED, d TINYINT(4), e TINYINT(1), "
        "f TINYINT UNSIGNED, g TINYINT(10), h INT, i BIGINT, j BIGINT UNSIGNED, k MEDIUMINT, l DECIMAL(10,2), "
        "m FLOAT, n CHAR(3), o VARBINARY(8), p TEXT, q DATE, r DATETIME, s TIMESTAMP NULL, t YEAR, u ENUM('x','y'), "
        "v BIT(10))"));
    TDatabase::ExecuteSql(*conn, QStringLiteral(
        "INSERT INTO tipos VALUES (4294967295, -32768, 65535, -128, 1, 255, 127, -5, -9223372036854775807, "
        "18446744073709551615, -8388608, 12345.67, 0.5, 'abc', 0x00FF, 'texto longo', '2024-02-29', "
        "'2024-03-15 10:30:05', '2000-01-01 00:00:00', 2024, 'y', b'1000000001')"));

    const auto row = TDatabase::Get(*conn, QStringLiteral("SELECT * FROM tipos"));
    ASSERT_FALSE(row->Eof());
    struct Case {
        const char* column;
        QMetaType::Type type;
        QVariant value;
    } cases[] = {
        {"a", QMetaType::LongLong, QVariant(qint64(4294967295LL))},
        {"b", QMetaType::Int, QVariant(-32768)},
        {"c", QMetaType::Int, QVariant(65535)},
        {"d", QMetaType::Int, QVariant(-128)},
        {"e", QMetaType::Bool, QVariant(true)},
        {"f", QMetaType::Int, QVariant(255)},
        {"g", QMetaType::Int, QVariant(127)},
        {"h", QMetaType::Int, QVariant(-5)},
        {"i", QMetaType::LongLong, QVariant(qint64(-9223372036854775807LL))},
        {"j", QMetaType::ULongLong, QVariant(quint64(18446744073709551615ULL))},
        {"k", QMetaType::Int, QVariant(-8388608)},
        {"l", QMetaType::Double, QVariant(12345.67)},
        {"m", QMetaType::Double, QVariant(0.5)},
        {"n", QMetaType::QString, QVariant(QStringLiteral("abc"))},
        {"o", QMetaType::QByteArray, QVariant(QByteArray("\x00\xff", 2))},
        {"p", QMetaType::QString, QVariant(QStringLiteral("texto longo"))},
        {"q", QMetaType::QDate, QVariant(QDate(2024, 2, 29))},
        {"r", QMetaType::QDateTime, QVariant(QDateTime(QDate(2024, 3, 15), QTime(10, 30, 5)))},
        {"s", QMetaType::QDateTime, QVariant(QDateTime(QDate(2000, 1, 1), QTime(0, 0)))},
        {"t", QMetaType::Int, QVariant(2024)},
        {"u", QMetaType::QString, QVariant(QStringLiteral("y"))},
        {"v", QMetaType::LongLong, QVariant(qint64(513))},
    };
    ASSERT_EQ(row->FieldCount(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < row->FieldCount(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.column);
        EXPECT_EQ(row->FieldName(i), QString::fromLatin1(c.column));
        EXPECT_EQ(row->FieldType(i).id(), c.type) << QByteArray(row->FieldType(i).name()).constData();
        EXPECT_EQ(row->Field(i).userType(), c.type) << row->Field(i).typeName();
        EXPECT_EQ(row->Field(i), c.value);
    }
}

TEST(DatabaseTypes, NullsAndZeroDates)
{
    REQUIRE_TESTDB();
    ScratchSchema schema;
    const auto conn = schema.Connect();
    TDatabase::ExecuteSql(*conn, QStringLiteral("SET SESSION sql_mode = ''"));
    TDatabase::ExecuteSql(*conn, QStringLiteral("CREATE TABLE z (a INT NULL, b VARCHAR(5) NULL, c DATE NULL, d DATETIME NULL)"));
    TDatabase::ExecuteSql(*conn, QStringLiteral("INSERT INTO z VALUES (NULL, NULL, '0000-00-00', '0000-00-00 00:00:00')"));
    const auto row = TDatabase::Get(*conn, QStringLiteral("SELECT * FROM z"));
    for (int i = 0; i < row->FieldCount(); ++i)
        EXPECT_TRUE(row->Field(i).isNull()) << i;
}

TEST(DatabaseTypes, BlobOfSomeMebibytesArrivesWhole)
{
    REQUIRE_TESTDB();
    ScratchSchema schema;
    const auto conn = schema.Connect();
    TDatabase::ExecuteSql(*conn, QStringLiteral("CREATE TABLE partes (parte_id INT PRIMARY KEY, binario LONGBLOB)"));
    QList<QByteArray> blobs;
    for (int size : {5 * 1024 * 1024 + 7, 1023, 1024, 1025, 0}) {
        QByteArray blob(size, Qt::Uninitialized);
        for (char& byte : blob)
            byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
        TDatabase::ExecuteSql(*conn, QStringLiteral("INSERT INTO partes VALUES (:id, :binario)"),
                              {static_cast<int>(blobs.size()), blob});
        blobs << blob;
    }
    auto rows = TDatabase::Get(*conn, QStringLiteral("SELECT parte_id, binario FROM partes ORDER BY parte_id"));
    int count = 0;
    for (; !rows->Eof(); rows->Next(), ++count) {
        const QByteArray back = rows->Field(1).toByteArray();
        const QByteArray& sent = blobs.at(rows->Field(0).toInt());
        ASSERT_EQ(back.size(), sent.size());
        EXPECT_EQ(QCryptographicHash::hash(back, QCryptographicHash::Md5),
                  QCryptographicHash::hash(sent, QCryptographicHash::Md5));
    }
    EXPECT_EQ(count, blobs.size());
    const QString longText = QString(3000, QChar(0x00E7));  // beyond the first buffer, in UTF-8 two bytes each
    EXPECT_EQ(TDatabase::GetValue(*conn, QStringLiteral("SELECT :t"), {longText}).toString(), longText);
}

}  // namespace
