// The server list without a window: the servers of the fixture host in display order, as
// lines or as JSON, and the automatic search kept to the sandbox's loopback network.
#include "E2eSupport.h"

#include "../db/HangGuard.h"
#include "../db/ServerTestSupport.h"
#include "Service.Server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace {

using namespace e2e;

TEST(ListServers, TextAndJsonNameTheSameServersInDisplayOrder)
{
    REQUIRE_TESTDB();
    Estacao estacao;
    const QStringList args{QStringLiteral("--list-servers"), QStringLiteral("--server"), TestDatabase::Servidor()};
    const TResultado texto = Executar(estacao, args);
    ASSERT_EQ(texto.Codigo, 0) << Relato(texto);
    const QStringList linhas = texto.Saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString servidor = TestDatabase::Servidor();
    EXPECT_TRUE(linhas.contains(servidor + QStringLiteral("\tloja_centro\tloja\t2\tLoja Centro\t00345678000190")))
        << Relato(texto);
    EXPECT_TRUE(linhas.contains(servidor + QStringLiteral("\tescritorio_matriz\tescritorio\t1\tEscritório Matriz\t11222333000181")))
        << Relato(texto);
    EXPECT_FALSE(texto.Saida.contains(QStringLiteral("\tTEST\t"))) << "a schema the search ignores";
    // Display order: one host, so by schema name.
    QStringList esquemas;
    for (const QString& linha : linhas)
        esquemas << linha.section(QLatin1Char('\t'), 1, 1);
    QStringList ordenados = esquemas;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(esquemas, ordenados);

    const TResultado json = Executar(estacao, args + QStringList{QStringLiteral("--json")});
    ASSERT_EQ(json.Codigo, 0) << Relato(json);
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(json.Saida.toUtf8(), &erro);
    ASSERT_EQ(erro.error, QJsonParseError::NoError) << Relato(json);
    ASSERT_TRUE(doc.isArray());
    QStringList daLista;
    for (const QJsonValue& item : doc.array()) {
        const QJsonObject o = item.toObject();
        EXPECT_EQ(o.keys(), (QStringList{QStringLiteral("cnpj"), QStringLiteral("database"), QStringLiteral("filial_id"),
                                         QStringLiteral("filial_nome"), QStringLiteral("ip"), QStringLiteral("tipo")}));
        daLista << QStringList{o.value(QStringLiteral("ip")).toString(), o.value(QStringLiteral("database")).toString(),
                               o.value(QStringLiteral("tipo")).toString(),
                               QString::number(o.value(QStringLiteral("filial_id")).toInt()),
                               o.value(QStringLiteral("filial_nome")).toString(), o.value(QStringLiteral("cnpj")).toString()}
                       .join(QLatin1Char('\t'));
    }
    // Scratch schemas of tests running at the same time may come and go between the two runs.
    const auto fixos = [](QStringList l) { return l.filter(QRegularExpression(QStringLiteral("\t(loja|escritorio)_[a-z]+\t"))); };
    EXPECT_EQ(fixos(daLista), fixos(linhas));
}

// The automatic search, kept to a loopback network of the sandbox: the workstation is
// 127.77.N.1/30, so the scan list is 127.77.N.1 and 127.77.N.2, and a server of the test's
// own answers on the second on the MySQL port. Nothing else is probed. N comes from the build
// folder's fixture port, so that builds testing at once do not meet on one address.
TEST(ListServers, ScanOfTheSandboxNetworkFindsAndInstalls)
{
    REQUIRE_TESTDB();
    const QString rede = QStringLiteral("127.77.%1.").arg(TestDatabase::Port() % 250 + 1);
    servertest::ThrowawayServer servidor(rede + QLatin1Char('2'), 3306);
    ASSERT_TRUE(servidor.Start()) << servidor.Error().toStdString();
    Estacao estacao((rede + QLatin1Char('1')).toLatin1(), "255.255.255.252");

    const TResultado lista = Executar(estacao, {QStringLiteral("--list-servers")});
    ASSERT_EQ(lista.Codigo, 0) << Relato(lista);
    EXPECT_EQ(lista.Saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(rede + QStringLiteral("2\tloja_centro\t")).size(), 1)
        << Relato(lista);
    EXPECT_FALSE(lista.Saida.contains(QStringLiteral("127.0.0.1"))) << "the fixture server is not on this network";

    const TResultado r = Executar(estacao, {QStringLiteral("--unattended"), QStringLiteral("--scan"), QStringLiteral("--database"),
                                            QStringLiteral("loja_centro"), QStringLiteral("--user"), QStringLiteral("2")},
                                  {{QStringLiteral("INSTALADOR_PASSWORD"), QStringLiteral("caixa123")}});
    ASSERT_EQ(r.Codigo, 0) << Relato(r);
    EXPECT_TRUE(r.Saida.contains(QStringLiteral("Buscando servidores na rede local (endereços a pesquisar: 2)..."))) << Relato(r);
    EXPECT_TRUE(r.Saida.contains(QStringLiteral("Servidor selecionado: ") + rede + QStringLiteral("2\tloja_centro\t"))) << Relato(r);
    EXPECT_TRUE(QFile::exists(estacao.Caminho(QStringLiteral("drives/C/SistemaVOQ/SistemaVOQ_ret/Vendas.exe"))));
}

// An installation that names its schema stops searching once a server of that schema has
// been found. The workstation is 127.96.N.1 on a /12 of loopback, a million addresses; the
// search starts at its own /24, where the server answers on 127.96.N.2, and would otherwise
// go on for a minute, out to 127.111.255.x. A listener on 127.111.255.N tells whether the
// search ever got there. The schema, renamed on the test's own server, is named by no other
// build's server in the range, and is asked for in another letter case.
TEST(ListServers, ScanForANamedSchemaStopsOnceItIsFound)
{
    REQUIRE_TESTDB();
    const int n = TestDatabase::Port() % 250 + 1;
    const QString rede = QStringLiteral("127.96.%1.").arg(n);
    const QString esquema = QStringLiteral("loja_perto_%1").arg(n);
    servertest::ThrowawayServer servidor(rede + QLatin1Char('2'), 3306);
    ASSERT_TRUE(servidor.Start()) << servidor.Error().toStdString();
    {
        auto conn = TDatabase::GetConnection(TConnectionParam::Get(servidor.Host(), QStringLiteral("loja_centro"),
                                                                   QStringLiteral("root"), servertest::RootPassword()));
        QStringList renomear;
        for (auto tabelas = TDatabase::Get(*conn, QStringLiteral("SHOW TABLES")); !tabelas->Eof(); tabelas->Next())
            renomear << QStringLiteral("loja_centro.`%1` TO %2.`%1`").arg(tabelas->Field(0).toString(), esquema);
        TDatabase::ExecuteSql(*conn, QStringLiteral("CREATE DATABASE ") + esquema);
        TDatabase::ExecuteSql(*conn, QStringLiteral("RENAME TABLE ") + renomear.join(QStringLiteral(", ")));
    }
    const QByteArray distante = QStringLiteral("127.111.255.%1").arg(n).toLatin1();
    servertest::MisbehavingHost ultimo(servertest::MisbehavingHost::HangUp, distante.constData(),
                                       std::chrono::milliseconds(200), 3306);
    Estacao estacao((rede + QLatin1Char('1')).toLatin1(), "255.240.0.0");

    const TResultado r = Executar(estacao, {QStringLiteral("--unattended"), QStringLiteral("--scan"), QStringLiteral("--database"),
                                            esquema.toUpper(), QStringLiteral("--user"), QStringLiteral("2")},
                                  {{QStringLiteral("INSTALADOR_PASSWORD"), QStringLiteral("caixa123")}});
    ASSERT_EQ(r.Codigo, 0) << Relato(r);
    EXPECT_TRUE(r.Saida.contains(QStringLiteral("Buscando servidores na rede local (endereços a pesquisar: 1048574)...")))
        << Relato(r);
    const QRegularExpression parada(QStringLiteral("Banco de dados %1 encontrado; busca encerrada \\((\\d+) de 1048574 "
                                                   "endereços pesquisados\\)\\.")
                                        .arg(esquema.toUpper()));
    EXPECT_EQ(ultimo.Accepted(), 0) << "the search went on to the far end of the network";
    const QRegularExpressionMatch linha = parada.match(r.Saida);
    ASSERT_TRUE(linha.hasMatch()) << Relato(r);
    EXPECT_LT(linha.captured(1).toLongLong(), 1048574) << Relato(r);
    EXPECT_TRUE(r.Saida.contains(QStringLiteral("Servidor selecionado: ") + rede + QStringLiteral("2\t") + esquema + QLatin1Char('\t')))
        << Relato(r);
    EXPECT_TRUE(QFile::exists(estacao.Caminho(QStringLiteral("drives/C/SistemaVOQ/SistemaVOQ_ret/Vendas.exe"))));
}

// A sandbox network of its own (127.79.N.0/29, apart from the other tests' 127.78.N.0/30) with
// peers on the MySQL port that never let a read time out: two trickle a greeting a byte at a
// time, one stays silent. The search ends at the probes' deadline and lists the real server;
// the peers are reported nowhere.
TEST(ListServers, TricklingPeersEndAtTheProbeDeadlineAndTheServerIsListed)
{
    REQUIRE_TESTDB();
    using namespace std::chrono_literals;
    using servertest::MisbehavingHost;
    const QString rede = QStringLiteral("127.79.%1.").arg(TestDatabase::Port() % 250 + 1);
    servertest::ThrowawayServer servidor(rede + QLatin1Char('2'), 3306);
    ASSERT_TRUE(servidor.Start()) << servidor.Error().toStdString();
    const QByteArray base = rede.toLatin1();
    MisbehavingHost lento(MisbehavingHost::Trickle, (base + "3").constData(), 200ms, 3306);
    MisbehavingHost maisLento(MisbehavingHost::Trickle, (base + "4").constData(), 900ms, 3306);
    MisbehavingHost mudo(MisbehavingHost::Silent, (base + "5").constData(), 200ms, 3306);
    Estacao estacao((rede + QLatin1Char('1')).toLatin1(), "255.255.255.248");

    servertest::HangGuard guarda(120s, [&] {
        lento.HangUpAll();
        maisLento.HangUpAll();
    });
    const TResultado lista = Executar(estacao, {QStringLiteral("--list-servers")});
    ASSERT_TRUE(guarda.Ended()) << "a trickling peer held the search until the test let it go";
    ASSERT_EQ(lista.Codigo, 0) << Relato(lista);
    const QStringList linhas = lista.Saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(linhas.filter(rede + QStringLiteral("2\tloja_centro\t")).size(), 1) << Relato(lista);
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(rede) + QStringLiteral("[345]\t"))).size(), 0)
        << Relato(lista);
    EXPECT_GT(lento.Trickled() + maisLento.Trickled(), 0) << "the probes never reached the trickling peers";
    EXPECT_GE(mudo.Accepted(), 1);
}

// A host that lists more schemas than are examined: the list holds what was examined, and
// standard error says how many were not, so that nobody takes the list for the whole host.
TEST(ListServers, SchemasLeftOutAreSaidOnStandardError)
{
    REQUIRE_TESTDB();
    servertest::ThrowawayServer servidor(QStringLiteral("127.0.2.18"), 0);
    ASSERT_TRUE(servidor.Start()) << servidor.Error().toStdString();
    QString criar;
    for (int i = 0; i < ServerService::kMaxSchemasPerHost; ++i)
        criar += QStringLiteral("CREATE DATABASE zz_vazio_%1;").arg(i, 3, 10, QLatin1Char('0'));
    ASSERT_TRUE(servidor.Sql(criar)) << servidor.Error().toStdString();
    Estacao estacao;

    const TResultado lista = Executar(estacao, {QStringLiteral("--list-servers"), QStringLiteral("--server"), servidor.Host()});
    ASSERT_EQ(lista.Codigo, 0) << Relato(lista);
    // The fixture's schemas sort before the test's, so the servers among them are examined.
    EXPECT_EQ(lista.Saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(QStringLiteral("\tloja_centro\t")).size(), 1)
        << Relato(lista);
    const QStringList avisos = lista.Erros.split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(QStringLiteral("Atenção: "));
    ASSERT_EQ(avisos.size(), 1) << Relato(lista);
    EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("Atenção: ") + servidor.Host() + QStringLiteral(": ")))
        << Relato(lista);
    EXPECT_TRUE(avisos.first().endsWith(QStringLiteral(" bancos de dados não examinados (limite de %1 por servidor)")
                                            .arg(ServerService::kMaxSchemasPerHost)))
        << Relato(lista);
}

}  // namespace
