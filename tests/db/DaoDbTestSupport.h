#pragma once
// A data-access test against the fixture server: its program folder is a fresh temporary
// folder with a fake platform around it, its data-access log lives there too, the service
// start does not wait, and the process-wide connection info and server identification start
// afresh.

#include "FakePlatform.h"
#include "TestDatabase.h"
#include "UConnectionInfoClass.h"
#include "UDao.h"
#include "UIdentificacaoServidorClass.h"
#include "ULogLibClass.h"
#include "UtilDB.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace daodbtest {

inline QString Servidor()
{
    return TestDatabase::Servidor();
}

inline QString Senha()
{
    return TestDatabase::RootPassword();
}

class ProgramFolderDbTest : public ::testing::Test {
protected:
    ProgramFolderDbTest() : FScoped(std::make_unique<FakePlatform>()), FWaitBefore(TUtilDB::ServiceStartWait())
    {
        Fake().programDir = ProgramDir();
        TUtilDB::SetServiceStartWait(std::chrono::milliseconds(0));
        auto log = TLogLib::Create();
        log->SetArquivo(FTemp.filePath(QStringLiteral("AcessoDadosDao.LogLib")));
        TDao::SetLogAcessoDados(log);
        TIdentificacaoServidor::Free();
        TConnectionInfo::Free();
    }
    ~ProgramFolderDbTest() override
    {
        TIdentificacaoServidor::Free();
        TConnectionInfo::Free();
        TDao::SetLogAcessoDados(nullptr);
        TUtilDB::SetServiceStartWait(FWaitBefore);
    }

    void SetUp() override { REQUIRE_TESTDB(); }

    FakePlatform& Fake() { return FScoped.get<FakePlatform>(); }
    QString ProgramDir() const { return FTemp.path() + QLatin1Char('/'); }

    QTemporaryDir FTemp;
    ScopedPlatform FScoped;
    std::chrono::milliseconds FWaitBefore;
};

}  // namespace daodbtest
