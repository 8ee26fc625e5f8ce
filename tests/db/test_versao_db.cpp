// Whether a server's schema has the structure the installer needs.
#include "DaoDbTestSupport.h"
#include "Helper.Versao.h"

#include <gtest/gtest.h>

namespace {

TServidor Servidor(const QString& database, const QString& senha = daodbtest::Senha())
{
    TServidor servidor;
    servidor.IP = daodbtest::Servidor();
    servidor.Usuario = QStringLiteral("root");
    servidor.Senha = senha;
    servidor.Database = database;
    return servidor;
}

TEST(VersaoValida, Answers)
{
    REQUIRE_TESTDB();
    struct Case {
        const char* database;
        bool expected;
    } cases[] = {
        {"escritorio_matriz", true},        // a registered terminal
        {"dao_versao_so_terminais", true},  // a registered terminal; the second table is never asked
        {"loja_centro", true},              // no terminal, a live identification
        {"loja_desativada", false},         // no terminal, every identification deleted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.database);
        EXPECT_EQ(IsVersaoValida(Servidor(QString::fromLatin1(c.database))), c.expected);
    }
}

TEST(VersaoValida, ErrorsAreNotCaught)
{
    REQUIRE_TESTDB();
    struct Case {
        const char* name;
        TServidor servidor;
        int code;
    } cases[] = {
        {"no terminal table", Servidor(QStringLiteral("loja_sem_filial")), 1146},
        {"no identification table", Servidor(QStringLiteral("loja_sem_identificacao")), 1146},
        {"unknown schema", Servidor(QStringLiteral("dao_nao_existe")), 1049},
        {"wrong password", Servidor(QStringLiteral("loja_centro"), QStringLiteral("errada")), 1045},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            IsVersaoValida(c.servidor);
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.ErrorCode(), c.code) << e.what();
        }
    }
}

}  // namespace
