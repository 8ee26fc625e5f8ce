// The connection file's enumerations and the database kind's text form.
#include "UConnectionTypes.h"

#include <gtest/gtest.h>

namespace {

using UConnectionTypes::TTipoTerminais;
using UConnectionTypes::TTipoTerminal;

TEST(ConnectionTypes, StrToTipoBanco)
{
    struct Case {
        const char* text;
        TTipoBanco expected;
    } cases[] = {
        {"MySql4", TTipoBanco::tbMySql4},   {"mysql8", TTipoBanco::tbMySql8},
        {"MYSQL8", TTipoBanco::tbMySql8},   {"MariaDb", TTipoBanco::tbMariaDb},
        {"mariadb", TTipoBanco::tbMariaDb}, {"MySQL 8", TTipoBanco::tbIndefinido},
        {"", TTipoBanco::tbIndefinido},     {" MySql4", TTipoBanco::tbIndefinido},
        {"MySql", TTipoBanco::tbIndefinido},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TConnectionTypes::StrToTipoBanco(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(ConnectionTypes, OrdinalsAreThoseOfTheFile)
{
    EXPECT_EQ(static_cast<int>(TTipoBanco::tbMariaDb), 3);
    EXPECT_EQ(static_cast<int>(UConnectionTypes::TTipoServidor::tsNotebook), 3);
    EXPECT_EQ(static_cast<int>(TTipoTerminal::ttServidor), 3);
}

TEST(ConnectionTypes, TerminalSetHasOneBitPerMember)
{
    TTipoTerminais tipos;
    EXPECT_TRUE(tipos.IsEmpty());
    tipos.Include(TTipoTerminal::ttCaixa);
    tipos.Include(TTipoTerminal::ttServidor);
    EXPECT_EQ(tipos.Bits(), 0b1010);
    EXPECT_TRUE(tipos.Contains(TTipoTerminal::ttCaixa));
    EXPECT_FALSE(tipos.Contains(TTipoTerminal::ttBalcao));
    tipos.Exclude(TTipoTerminal::ttCaixa);
    EXPECT_EQ(tipos, (TTipoTerminais{TTipoTerminal::ttServidor}));
    EXPECT_EQ((TTipoTerminais{TTipoTerminal::ttAdministrativo, TTipoTerminal::ttBalcao}).Bits(), 0b0101);
}

}  // namespace
