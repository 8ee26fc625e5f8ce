// "sistema_voq.ini" beside the program and the branch code it leads to.
#include "LogTestSupport.h"
#include "UConfigSistemaVOQ.h"
#include "UConnectionInfoClass.h"
#include "UDao.h"
#include "UIdentificacaoServidorClass.h"
#include "UIniFile.h"

#include <gtest/gtest.h>

namespace {

class ConfigSistemaVOQTest : public logtest::ProgramFolderTest {
protected:
    ConfigSistemaVOQTest()
    {
        TConnectionInfo::Free();
        TIdentificacaoServidor::Free();
    }
    ~ConfigSistemaVOQTest() override
    {
        TIdentificacaoServidor::Free();
        TConnectionInfo::Free();
        TDao::SetLogAcessoDados(nullptr);
    }

    // A "connection.conf" and a retry host that refuse at once on the loopback, so the
    // identification path fails fast and visibly whenever it is taken.
    void ServidorRecusado()
    {
        TIniFile conf(ProgramDir() + QStringLiteral("connection.conf"));
        conf.WriteString(QStringLiteral("connection"), QStringLiteral("DatabaseIP"),
                         TConnectionInfo::EncodeValue(QStringLiteral("127.0.0.1:1")));
        TIniFile(TConfigSistemaVOQ::GetLocalArquivoConfig())
            .WriteString(QStringLiteral("ip"), QStringLiteral("hostname_local"), QStringLiteral("127.0.0.1:1"));
    }
};

TEST_F(ConfigSistemaVOQTest, FileIsBesideTheProgramAndMissingKeysTakeTheDefault)
{
    EXPECT_EQ(TConfigSistemaVOQ::GetLocalArquivoConfig(), ProgramDir() + QStringLiteral("sistema_voq.ini"));
    EXPECT_EQ(TConfigSistemaVOQ::GetValue(QStringLiteral("venda"), QStringLiteral("cor"), QStringLiteral("0")),
              QStringLiteral("0"));
    TIniFile(TConfigSistemaVOQ::GetLocalArquivoConfig())
        .WriteString(QStringLiteral("Venda"), QStringLiteral("Cor"), QStringLiteral("8421504"));
    EXPECT_EQ(TConfigSistemaVOQ::GetValue(QStringLiteral("venda"), QStringLiteral("cor"), QStringLiteral("0")),
              QStringLiteral("8421504"));
}

TEST_F(ConfigSistemaVOQTest, LogicalBranchCodeIsTakenWithoutAskingTheServer)
{
    ServidorRecusado();
    struct Case {
        const char* name;
        const char* usaFislogica;
        const char* codLogica;  // nullptr: key missing
        const char* expected;
    } cases[] = {
        {"logical code", "1", "7", "7"},
        {"missing logical code", "1", nullptr, "0"},
        {"kept as it stands", "1", "007", "007"},
        {"not a number is kept too", "1", "sete", "sete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(TConfigSistemaVOQ::GetLocalArquivoConfig());
        TIniFile ini(TConfigSistemaVOQ::GetLocalArquivoConfig());
        ini.WriteString(QStringLiteral("FilialMatriz"), QStringLiteral("usa_fislogica"), QString::fromLatin1(c.usaFislogica));
        if (c.codLogica)
            ini.WriteString(QStringLiteral("FilialMatriz"), QStringLiteral("CodLogica"), QString::fromLatin1(c.codLogica));
        const QVariant codigo = TConfigSistemaVOQ::GetCodFisica();
        EXPECT_EQ(codigo.userType(), QMetaType::QString);
        EXPECT_EQ(codigo.toString(), QString::fromLatin1(c.expected));
    }
}

TEST_F(ConfigSistemaVOQTest, AnythingButOneTakesTheServerIdentification)
{
    ServidorRecusado();
    for (const char* usa : {"S", "0", "11", "true"}) {
        SCOPED_TRACE(usa);
        TIniFile ini(TConfigSistemaVOQ::GetLocalArquivoConfig());
        ini.WriteString(QStringLiteral("FilialMatriz"), QStringLiteral("usa_fislogica"), QString::fromLatin1(usa));
        ini.WriteString(QStringLiteral("FilialMatriz"), QStringLiteral("CodLogica"), QStringLiteral("7"));
        try {
            TConfigSistemaVOQ::GetCodFisica();
            ADD_FAILURE() << "the server was not asked";
        } catch (const EInstalador& e) {
            EXPECT_TRUE(e.Message().startsWith(
                QStringLiteral("Falha ao carregar dados de identificação do servidor.\r\nMotivo: ")))
                << e.what();
        }
    }
}

}  // namespace
