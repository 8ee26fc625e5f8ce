// The installation log: the table made on first use, one row per installation, the key read
// back on the same connection.
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "Types.InstallLog.h"

#include <gtest/gtest.h>

namespace {

IInstallLogPtr Log(int filial, int usuario, const QString& nome, bool vesk, const QString& tipo, const QString& flags)
{
    const IInstallLogPtr log = TInstallLog::Create();
    log->SetFilialId(filial);
    log->SetUsuarioId(usuario);
    log->SetUsuarioNome(nome);
    log->SetUsuarioVesk(vesk);
    log->SetComputador(QStringLiteral("10.0.0.7"));
    log->SetDataHora(QDateTime(QDate(2024, 3, 15), QTime(10, 30, 5)));
    log->SetBancoObsoleto(false);
    log->SetTipoInstalacao(tipo);
    log->SetFlags(flags);
    return log;
}

class InstallLogDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_TESTDB();
        FSchema = std::make_unique<ScratchSchema>(QStringLiteral("tmp_log"));
        FConn = FSchema->Connect();
    }
    QVariantList Row(int logId)
    {
        auto row = TDatabase::Get(*FConn, QStringLiteral(
            "SELECT filial_id, usuario_id, usuario_nome, usuario_vesk, computador, data_hora, banco_obsoleto, "
            "tipo_instalacao, flags_instalacao FROM instalador_terminal_log WHERE log_id = :id"), {logId});
        QVariantList values;
        for (int i = 0; !row->Eof() && i < row->FieldCount(); ++i)
            values << row->Field(i);
        return values;
    }

    std::unique_ptr<ScratchSchema> FSchema;
    TConnectionPtr FConn;
};

TEST_F(InstallLogDb, FirstSaveCreatesTheTableThenKeysFollow)
{
    const QString showTables = QStringLiteral("SHOW TABLES LIKE \"instalador_terminal_log\"");
    ASSERT_FALSE(TDatabase::GetExists(*FConn, showTables));

    const IInstallLogPtr shop = Log(2, 1, QStringLiteral("Maria Gerente"), false, QStringLiteral("L"), QStringLiteral("BCR"));
    TDatabase::SaveLog(*FConn, *shop);
    EXPECT_TRUE(TDatabase::GetExists(*FConn, showTables));
    EXPECT_EQ(shop->GetLogId(), 1);
    EXPECT_EQ(Row(1), (QVariantList{2, 1, QStringLiteral("Maria Gerente"), QStringLiteral("N"), QStringLiteral("10.0.0.7"),
                                    QDateTime(QDate(2024, 3, 15), QTime(10, 30, 5)), QStringLiteral("N"),
                                    QStringLiteral("L"), QStringLiteral("BCR")}));

    // A support installation on an office server with two terminal kinds.
    const IInstallLogPtr support = Log(1, 0, QString(), false, QStringLiteral("E"), QStringLiteral("CR"));
    TDatabase::SaveLog(*FConn, *support);
    EXPECT_EQ(support->GetLogId(), 2);
    const QVariantList second = Row(2);
    ASSERT_EQ(second.size(), 9);
    EXPECT_EQ(second[1], QVariant(0));
    EXPECT_EQ(second[2], QVariant(QString()));
    EXPECT_EQ(second[3], QVariant(QStringLiteral("N")));
    EXPECT_EQ(second[7], QVariant(QStringLiteral("E")));
    EXPECT_EQ(second[8], QVariant(QStringLiteral("CR")));

    // No terminal kind: an empty text, not the column's default "BCR". A team member: "S".
    const IInstallLogPtr empty = Log(2, 0, QStringLiteral("Equipe"), true, QStringLiteral("L"), QString());
    TDatabase::SaveLog(*FConn, *empty);
    EXPECT_EQ(empty->GetLogId(), 3);
    EXPECT_EQ(Row(3)[8], QVariant(QString()));
    EXPECT_EQ(Row(3)[3], QVariant(QStringLiteral("S")));

    EXPECT_FALSE(TDatabase::GetExists(*FConn, QStringLiteral("SELECT 1 FROM instalador_terminal_log WHERE banco_obsoleto <> 'N'")));
}

TEST_F(InstallLogDb, TableLayoutAndDefaults)
{
    TDatabase::CreateTableLog(*FConn);
    TDatabase::ExecuteSql(*FConn, QStringLiteral("INSERT INTO instalador_terminal_log (filial_id) VALUES (9)"));
    EXPECT_EQ(Row(1), (QVariantList{9, 0, QVariant(), QStringLiteral("N"), QVariant(), QVariant(), QStringLiteral("N"),
                                    QStringLiteral("L"), QStringLiteral("BCR")}));
    auto key = TDatabase::Get(*FConn, QStringLiteral(
        "SELECT INDEX_NAME, GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) FROM information_schema.STATISTICS "
        "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'instalador_terminal_log' GROUP BY INDEX_NAME ORDER BY INDEX_NAME"));
    QStringList keys;
    for (; !key->Eof(); key->Next())
        keys << key->Field(0).toString() + QLatin1Char('=') + key->Field(1).toString();
    keys.sort(Qt::CaseSensitive);
    EXPECT_EQ(keys, (QStringList{QStringLiteral("PRIMARY=filial_id,log_id"), QStringLiteral("idx_log_id=log_id,filial_id")}));
}

// Terminals installed at once on a new server each find the table missing and create it: the
// second creation must leave the first one's table (and its rows) as they are, not fail.
TEST_F(InstallLogDb, ASecondCreationKeepsTheTableAndItsRows)
{
    TDatabase::CreateTableLog(*FConn);
    TDatabase::ExecuteSql(*FConn, QStringLiteral("INSERT INTO instalador_terminal_log (filial_id) VALUES (9)"));
    EXPECT_NO_THROW(TDatabase::CreateTableLog(*FConn));
    EXPECT_EQ(TDatabase::GetValue(*FConn, QStringLiteral("SELECT COUNT(*) FROM instalador_terminal_log")).toInt(), 1);
}

TEST_F(InstallLogDb, ATableOfAnotherLayoutIsNotAltered)
{
    TDatabase::ExecuteSql(*FConn, QStringLiteral("CREATE TABLE instalador_terminal_log (filial_id INT, log_id INT)"));
    const IInstallLogPtr log = Log(2, 1, QStringLiteral("Maria"), false, QStringLiteral("L"), QStringLiteral("B"));
    log->SetLogId(77);
    try {
        TDatabase::SaveLog(*FConn, *log);
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.ErrorCode(), 1054) << e.Message().toStdString();  // unknown column
    }
    EXPECT_EQ(log->GetLogId(), 77);
}

}  // namespace
