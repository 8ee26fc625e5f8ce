#include "Types.Instalador.h"
#include "Types.Servidores.h"
#include "Types.Usuario.h"

#include "CaseName.h"

#include <gtest/gtest.h>

using Types::Instalador::TTipoTerminal;
using Types::Servidores::TTipoServidor;

namespace {

struct IPFormatCase {
    const char* name;
    const char* ip;
    const char* key;
};

class IPFormatTest : public ::testing::TestWithParam<IPFormatCase> {};

TEST_P(IPFormatTest, BuildsFixedWidthKey)
{
    TServidor servidor;
    servidor.IP = QString::fromLatin1(GetParam().ip);
    EXPECT_EQ(servidor.IPFormat(), QString::fromLatin1(GetParam().key)) << GetParam().ip;
}

INSTANTIATE_TEST_SUITE_P(Addresses, IPFormatTest,
                         ::testing::Values(IPFormatCase{"private address", "192.168.0.5", "192168000005"},
                                           IPFormatCase{"short parts", "10.0.0.12", "010000000012"},
                                           IPFormatCase{"host name", "servidor", "dor"},
                                           IPFormatCase{"empty", "", ""},
                                           IPFormatCase{"empty part", "1..2", "001000002"},
                                           IPFormatCase{"leading dot", ".5", "000005"},
                                           IPFormatCase{"trailing dot", "1.2.", "001002"},
                                           IPFormatCase{"part too long", "1234.5", "234005"},
                                           IPFormatCase{"dotted name", "srv.loja", "srvoja"},
                                           IPFormatCase{"dot only", ".", "000"}),
                         NameOfCase());

TEST(TServidorTest, ComparerStringIsAddressKeyThenSchema)
{
    TServidor servidor;
    servidor.IP = QStringLiteral("10.0.0.2");
    servidor.Database = QStringLiteral("loja");
    EXPECT_EQ(servidor.ComparerString(), QStringLiteral("010000000002loja"));
}

TEST(TServidorTest, ComparerStringOrdersAddressesNumerically)
{
    TServidor a;
    a.IP = QStringLiteral("10.0.0.9");
    a.Database = QStringLiteral("z");
    TServidor b;
    b.IP = QStringLiteral("10.0.0.10");
    b.Database = QStringLiteral("a");
    EXPECT_LT(a.ComparerString(), b.ComparerString());
}

TEST(TServidorTest, ResetEmptiesEveryFieldIncludingTheBranch)
{
    TServidor servidor;
    servidor.IP = QStringLiteral("10.0.0.2");
    servidor.Usuario = QStringLiteral("root");
    servidor.Senha = QStringLiteral("segredo");
    servidor.Database = QStringLiteral("loja");
    servidor.Tipo = TTipoServidor::tsLoja;
    servidor.Filial = TFilial{7, QStringLiteral("Centro"), QStringLiteral("12.345.678/0001-95")};

    servidor.Reset();

    EXPECT_EQ(servidor, TServidor{});
    EXPECT_TRUE(servidor.IP.isEmpty());
    EXPECT_EQ(servidor.Tipo, TTipoServidor::tsIndefinido);
    EXPECT_EQ(servidor.Filial.ID, 0);
    EXPECT_TRUE(servidor.Filial.Nome.isEmpty());
    EXPECT_TRUE(servidor.Filial.CNPJ.isEmpty());
}

TEST(TServidorTest, AssignmentCopiesValues)
{
    TServidor original;
    original.IP = QStringLiteral("10.0.0.2");
    original.Filial.Nome = QStringLiteral("Centro");
    TServidor copy = original;
    copy.IP = QStringLiteral("10.0.0.3");
    copy.Filial.Nome = QStringLiteral("Norte");
    EXPECT_EQ(original.IP, QStringLiteral("10.0.0.2"));
    EXPECT_EQ(original.Filial.Nome, QStringLiteral("Centro"));
}

TEST(TServidorTest, SelectionEventReceivesTheServerByReference)
{
    TServidor servidor;
    int seen = -1;
    const TNotifyServidorSelecionado handler = [&](int Index, TServidor& Servidor) {
        seen = Index;
        Servidor.Database = QStringLiteral("escolhido");
    };
    handler(3, servidor);
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(servidor.Database, QStringLiteral("escolhido"));
}

TEST(TAtalhosTest, BitNStandsForMemberN)
{
    struct Case {
        TAtalhos atalhos;
        std::uint8_t byte;
    };
    const Case cases[] = {
        {{}, 0},
        {{TTipoTerminal::ttBalcao}, 1},
        {{TTipoTerminal::ttCaixa}, 2},
        {{TTipoTerminal::ttRetaguarda}, 4},
        {{TTipoTerminal::ttCaixa, TTipoTerminal::ttRetaguarda}, 6},
        {TAtalhos::All(), 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.atalhos.ToByte(), c.byte);
        EXPECT_EQ(TAtalhos::FromByte(c.byte), c.atalhos);
    }
}

TEST(TAtalhosTest, IncludeExcludeAndContains)
{
    TAtalhos atalhos;
    EXPECT_TRUE(atalhos.IsEmpty());
    atalhos.Include(TTipoTerminal::ttCaixa);
    atalhos.Include(TTipoTerminal::ttCaixa);
    EXPECT_TRUE(atalhos.Contains(TTipoTerminal::ttCaixa));
    EXPECT_FALSE(atalhos.Contains(TTipoTerminal::ttBalcao));
    EXPECT_EQ(atalhos.ToByte(), 2);
    atalhos.Include(TTipoTerminal::ttBalcao);
    atalhos.Exclude(TTipoTerminal::ttCaixa);
    EXPECT_EQ(atalhos.ToByte(), 1);
    atalhos.Clear();
    EXPECT_TRUE(atalhos.IsEmpty());
}

TEST(EnumerationsTest, MembersKeepTheirValues)
{
    using Types::Instalador::TEtapaInstalacao;
    using Types::Instalador::TModoInstalacao;
    EXPECT_EQ(static_cast<int>(TModoInstalacao::miIndefinido), 0);
    EXPECT_EQ(static_cast<int>(TModoInstalacao::miAutomatico), 1);
    EXPECT_EQ(static_cast<int>(TModoInstalacao::miAvancado), 2);
    EXPECT_EQ(static_cast<int>(TEtapaInstalacao::eiInicial), 0);
    EXPECT_EQ(static_cast<int>(TEtapaInstalacao::eiEtapa3_Autenticacao), 3);
    EXPECT_EQ(static_cast<int>(TEtapaInstalacao::eiEtapa6_Feedback), 6);
    EXPECT_EQ(static_cast<int>(TTipoTerminal::ttRetaguarda), 2);
    EXPECT_EQ(static_cast<int>(TTipoServidor::tsEscritorio), 1);
    EXPECT_EQ(static_cast<int>(TTipoServidor::tsLoja), 2);
}

TEST(ResetTest, FailureAndUserRecordsEmptyEveryField)
{
    TerroInstalacao erro{QStringLiteral("Título"), QStringLiteral("Causa"), QStringLiteral("http://x/")};
    erro.Reset();
    EXPECT_EQ(erro, TerroInstalacao{});

    TUsuario usuario{12, QStringLiteral("Ana"), QStringLiteral("$2y$..."), true};
    usuario.Reset();
    EXPECT_EQ(usuario, TUsuario{});
    EXPECT_FALSE(usuario.UsuarioVOQ);

    TFilial filial{5, QStringLiteral("Centro"), QStringLiteral("123")};
    filial.Reset();
    EXPECT_EQ(filial, TFilial{});
}

}  // namespace
