// The sandbox's [network] section: the workstation's own address and its one interface, so
// that the network search of a sandboxed run probes only the network the sandbox names.
#include "SandboxTestSupport.h"

#include "FakePlatform.h"
#include "Helper.Configuracao.h"
#include "Service.Network.h"
#include "posix/PosixPlatform.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* nome;
    QByteArray secao;
    QString endereco;  // empty: the section is ignored and the machine's own facts stand
    QString mascara;
    quint32 flags;
    QStringList faixa;  // the scan list, in probing order
};

TEST(SandboxNetwork, SectionNamesTheAddressTheInterfaceAndTheScanList)
{
    const Caso casos[] = {
        {"loopback workstation", "[network]\naddress=127.0.0.1\nnetmask=255.0.0.0\n", QStringLiteral("127.0.0.1"),
         QStringLiteral("255.0.0.0"), 1u | 4u, {QStringLiteral("127.0.0.1")}},
        {"a /30 on loopback", "[Network]\nAddress=127.77.0.1\nNetmask=255.255.255.252\n", QStringLiteral("127.77.0.1"),
         QStringLiteral("255.255.255.252"), 1u | 4u, {QStringLiteral("127.77.0.1"), QStringLiteral("127.77.0.2")}},
        {"mask left out is a /24", "[network]\naddress=198.18.0.1\n", QStringLiteral("198.18.0.1"),
         QStringLiteral("255.255.255.0"), 1u | 2u, {}},
        {"no address", "[network]\nnetmask=255.0.0.0\n", QString(), QString(), 0, {}},
        {"not an address", "[network]\naddress=estacao\n", QString(), QString(), 0, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        WriteText(dir.filePath(QStringLiteral("workstation.ini")), "[drives]\nC=fixed\n" + caso.secao);
        auto posix = std::make_unique<platform::PosixPlatform>(dir.path(), QStringList{QStringLiteral("/opt/instalador/instalador")});
        const auto nic = posix->sandbox().networkInterface();
        if (caso.endereco.isEmpty()) {
            EXPECT_FALSE(nic.has_value());
            continue;
        }
        ASSERT_TRUE(nic.has_value());
        EXPECT_EQ(nic->address, caso.endereco);
        EXPECT_EQ(nic->netmask, caso.mascara);
        EXPECT_EQ(nic->flags, caso.flags);
        EXPECT_EQ(posix->resolveIPv4(posix->hostName()), QStringList{caso.endereco});
        const auto lista = posix->interfaceList();
        ASSERT_TRUE(lista.has_value());
        ASSERT_EQ(lista->size(), 1);
        EXPECT_EQ(lista->first().address, caso.endereco);
        EXPECT_EQ(lista->first().broadcast, nic->broadcast);

        ScopedPlatform scope(std::move(posix));
        TConfiguracao::ResetCache();
        EXPECT_EQ(NetworkService::GetIPAddress(), caso.endereco);
        const QStringList faixa = NetworkService::GetIPRange().toList();
        if (!caso.faixa.isEmpty()) {
            EXPECT_EQ(faixa, caso.faixa);
        } else {
            EXPECT_EQ(faixa.size(), 254) << "the whole /24 of the named address, and nothing else";
        }
        for (const QString& ip : faixa)
            EXPECT_TRUE(ip.startsWith(caso.endereco.section(QLatin1Char('.'), 0, 2))) << ip.toStdString();
    }
    TConfiguracao::ResetCache();
}

}  // namespace
