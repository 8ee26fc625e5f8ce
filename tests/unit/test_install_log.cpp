// The installation-log record: a new one is blank, and each accessor keeps its own value.
#include "QtPrinters.h"
#include "Types.InstallLog.h"

#include <gtest/gtest.h>

TEST(InstallLog, NewRecordIsBlank)
{
    const IInstallLogPtr log = TInstallLog::Create();
    EXPECT_EQ(log->GetFilialId(), 0);
    EXPECT_EQ(log->GetLogId(), 0);
    EXPECT_EQ(log->GetUsuarioId(), 0);
    EXPECT_TRUE(log->GetUsuarioNome().isEmpty());
    EXPECT_FALSE(log->GetUsuarioVesk());
    EXPECT_TRUE(log->GetComputador().isEmpty());
    EXPECT_FALSE(log->GetDataHora().isValid());
    EXPECT_FALSE(log->GetBancoObsoleto());
    EXPECT_TRUE(log->GetTipoInstalacao().isEmpty());
    EXPECT_TRUE(log->GetFlags().isEmpty());
}

TEST(InstallLog, AccessorsKeepTheirOwnField)
{
    const IInstallLogPtr log = TInstallLog::Create();
    const QDateTime moment(QDate(2024, 3, 15), QTime(10, 30, 5));
    log->SetFilialId(12);
    log->SetLogId(34);
    log->SetUsuarioId(56);
    log->SetUsuarioNome(QStringLiteral("Maria"));
    log->SetUsuarioVesk(true);
    log->SetComputador(QStringLiteral("10.0.0.7"));
    log->SetDataHora(moment);
    log->SetBancoObsoleto(true);
    log->SetTipoInstalacao(QStringLiteral("E"));
    log->SetFlags(QStringLiteral("BCR"));
    EXPECT_EQ(log->GetFilialId(), 12);
    EXPECT_EQ(log->GetLogId(), 34);
    EXPECT_EQ(log->GetUsuarioId(), 56);
    EXPECT_EQ(log->GetUsuarioNome(), QStringLiteral("Maria"));
    EXPECT_TRUE(log->GetUsuarioVesk());
    EXPECT_EQ(log->GetComputador(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(log->GetDataHora(), moment);
    EXPECT_TRUE(log->GetBancoObsoleto());
    EXPECT_EQ(log->GetTipoInstalacao(), QStringLiteral("E"));
    EXPECT_EQ(log->GetFlags(), QStringLiteral("BCR"));
}
