// The terminal's configuration files read back, and its row in identificacao_terminais.
#include "QtPrinters.h"
#include "BuildSettings.h"
#include "Service.ConfFiles.h"
#include "TestDatabase.h"
#include "UConnectionInfoClass.h"
#include "UCrypt.h"
#include "UIniFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Types::Instalador::TTipoTerminal;

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Conexao(const QString& dir, const char* chave)
{
    return TIniFile(dir + QStringLiteral("connection.conf"))
        .ReadString(QStringLiteral("connection"), QString::fromLatin1(chave), QStringLiteral("<none>"));
}

QString SistemaVoq(const QString& dir, const char* secao, const char* chave)
{
    return TIniFile(dir + QStringLiteral("sistema_voq.ini"))
        .ReadString(QString::fromLatin1(secao), QString::fromLatin1(chave), QStringLiteral("<none>"));
}

class ConfFilesDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_TESTDB();
        ASSERT_TRUE(FTemp.isValid());
        FSchema = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));
        FDir = FTemp.path() + QLatin1Char('/');
        FServidor.IP = TestDatabase::Servidor();
        FServidor.Usuario = TestDatabase::RootUser();
        FServidor.Senha = TestDatabase::RootPassword();
        FServidor.Database = FSchema->Name();
        FServidor.Tipo = Types::Servidores::TTipoServidor::tsLoja;
        FServidor.Filial = {12, QStringLiteral("Loja Centro"), QStringLiteral("00345678000190")};
    }

    TConfFiles Writer(const QString& nome = QStringLiteral("CAIXA01"), const QString& mac = QStringLiteral("00155D0A1B2C"))
    {
        TConfFiles conf(nome, mac);
        conf.SetServidor(FServidor);
        conf.SetAtalhos(TAtalhos::All());
        conf.SetDir(FDir);
        return conf;
    }

    QVariantList Row(const QString& mac)
    {
        auto conn = FSchema->Connect();
        auto row = TDatabase::Get(*conn, QStringLiteral(
            "SELECT filial_fisica, pc_name, caixa, balcao, servidor, hash_identificacao, data_identificacao IS NOT NULL "
            "FROM identificacao_terminais WHERE mac_address = :mac"), {mac});
        QVariantList values;
        for (int i = 0; !row->Eof() && i < row->FieldCount(); ++i)
            values << row->Field(i);
        return values;
    }

    qint64 Terminais()
    {
        auto conn = FSchema->Connect();
        return TDatabase::GetValue(*conn, QStringLiteral("SELECT COUNT(*) FROM identificacao_terminais")).toLongLong();
    }

    QTemporaryDir FTemp;
    std::unique_ptr<ScratchSchema> FSchema;
    QString FDir;
    TServidor FServidor;
};

TEST_F(ConfFilesDb, ThreeFilesAndTheRowShareTheHash)
{
    TConfFiles conf = Writer();
    conf.CreateConfFiles();
    conf.InserirTerminal();

    const auto decode = [&](const char* chave) { return TConnectionInfo::DecodeValue(Conexao(FDir, chave)); };
    EXPECT_EQ(decode("DatabaseIP"), FServidor.IP);
    EXPECT_EQ(decode("MacAdress"), QStringLiteral("00155D0A1B2C"));
    EXPECT_EQ(Conexao(FDir, "CodFisica"), QStringLiteral("3132"));  // branch 12
    EXPECT_EQ(decode("Databasename"), FSchema->Name());
    EXPECT_EQ(decode("Usuario"), QStringLiteral("root"));
    EXPECT_EQ(decode("Senha"), TestDatabase::RootPassword());
    EXPECT_EQ(decode("Name"), QStringLiteral("CAIXA01"));
    EXPECT_EQ(decode("Cnpj"), QStringLiteral("00345678000190"));

    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(Bytes(FDir + QStringLiteral("connection.conf")), QCryptographicHash::Md5).toHex());
    EXPECT_EQ(conf.HashComputador(), hash);
    EXPECT_EQ(SistemaVoq(FDir, "ip", "hash"), hash);
    EXPECT_EQ(SistemaVoq(FDir, "ip", "local"), FServidor.IP);
    EXPECT_EQ(SistemaVoq(FDir, "ip", "database"), FSchema->Name());
    EXPECT_EQ(Decrypt(SistemaVoq(FDir, "ip", "senha"), QString::fromUtf8(build_settings::kPasswordKey)),
              TestDatabase::RootPassword());
    EXPECT_EQ(SistemaVoq(FDir, "FilialMatriz", "CodFisica"), QStringLiteral("12"));
    EXPECT_EQ(SistemaVoq(FDir, "FilialMatriz", "CodLogica"), QStringLiteral("12"));
    EXPECT_EQ(SistemaVoq(FDir, "relatorios", "homologacao"), QStringLiteral("0"));
    EXPECT_EQ(SistemaVoq(FDir, "Orator", "fontes"), QStringLiteral("1"));
    EXPECT_EQ(SistemaVoq(FDir, "venda", "check9"), QStringLiteral("1"));
    for (const char* chave : {"check11", "check12", "check13"})
        EXPECT_EQ(SistemaVoq(FDir, "venda", chave), QStringLiteral("0")) << chave;

    const QStringList vendas = QString::fromLatin1(Bytes(FDir + QStringLiteral("conf_vendas.ini"))).split(QStringLiteral("\r\n"));
    ASSERT_EQ(vendas.size(), 3);  // two lines, each ended by CR LF
    EXPECT_TRUE(vendas[2].isEmpty());
    const QString chave = QString::fromUtf8(build_settings::kSalesFileKey);
    EXPECT_EQ(vendas[0].size(), 16);
    EXPECT_EQ(vendas[1].size(), 16);
    EXPECT_EQ(Decrypt(vendas[0], chave), QStringLiteral("[venda]"));
    EXPECT_EQ(Decrypt(vendas[1], chave), QStringLiteral("caixa=1"));

    EXPECT_EQ(Row(QStringLiteral("00155D0A1B2C")),
              (QVariantList{12, QStringLiteral("CAIXA01"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"),
                            hash, 1}));
}

TEST_F(ConfFilesDb, EmptyCredentialsFallBackToRootAndTheDefaultPassword)
{
    FServidor.Usuario.clear();
    FServidor.Senha.clear();
    Writer().CreateConfFiles();
    EXPECT_EQ(Conexao(FDir, "Usuario"), TConnectionInfo::EncodeValue(QStringLiteral("root")));
    EXPECT_EQ(Conexao(FDir, "Senha"), TConnectionInfo::EncodeValue(QString::fromUtf8(build_settings::kDbPasswordPlain)));
    EXPECT_EQ(Decrypt(SistemaVoq(FDir, "ip", "senha"), QString::fromUtf8(build_settings::kPasswordKey)),
              QString::fromUtf8(build_settings::kDbPasswordPlain));
}

TEST_F(ConfFilesDb, WritingTwiceReplacesValuesAndKeepsOtherKeys)
{
    TIniFile antes(FDir + QStringLiteral("connection.conf"));
    antes.WriteString(QStringLiteral("connection"), QStringLiteral("TipoBanco"), TConnectionInfo::EncodeValue(QStringLiteral("MariaDb")));
    antes.WriteString(QStringLiteral("connection"), QStringLiteral("DatabaseIP"), QStringLiteral("old"));

    TConfFiles conf = Writer();
    conf.CreateConfFiles();
    FServidor.Database = QStringLiteral("outro");
    conf.SetServidor(FServidor);
    conf.CreateConfFiles();

    const QString texto = QString::fromLatin1(Bytes(FDir + QStringLiteral("connection.conf")));
    EXPECT_EQ(texto.count(QStringLiteral("DatabaseIP=")), 1);
    EXPECT_EQ(texto.count(QStringLiteral("Databasename=")), 1);
    EXPECT_EQ(TConnectionInfo::DecodeValue(Conexao(FDir, "Databasename")), QStringLiteral("outro"));
    EXPECT_EQ(TConnectionInfo::DecodeValue(Conexao(FDir, "TipoBanco")), QStringLiteral("MariaDb"));
    EXPECT_EQ(QString::fromLatin1(Bytes(FDir + QStringLiteral("sistema_voq.ini"))).count(QStringLiteral("hash=")), 1);
    // The hash follows the file as it is now.
    EXPECT_EQ(SistemaVoq(FDir, "ip", "hash"),
              QString::fromLatin1(QCryptographicHash::hash(Bytes(FDir + QStringLiteral("connection.conf")),
                                                           QCryptographicHash::Md5).toHex()));
    EXPECT_EQ(Bytes(FDir + QStringLiteral("conf_vendas.ini")).count("\r\n"), 2);
}

// The files byte for byte as the terminal's programs have always found them: keys and
// sections in this order, CR LF, and over earlier files every line of theirs kept in its place.
TEST_F(ConfFilesDb, FilesKeepTheirLayoutByteForByte)
{
    const auto hex = [](const QString& valor) { return TConnectionInfo::EncodeValue(valor).toLatin1(); };
    const QByteArray conexao = "DatabaseIP=" + hex(FServidor.IP) + "\r\nMacAdress=" + hex(QStringLiteral("00155D0A1B2C"))
        + "\r\nCodFisica=3132\r\nDatabasename=" + hex(FSchema->Name()) + "\r\nUsuario=" + hex(QStringLiteral("root"))
        + "\r\nSenha=" + hex(TestDatabase::RootPassword()) + "\r\nName=" + hex(QStringLiteral("CAIXA01"))
        + "\r\nCnpj=" + hex(QStringLiteral("00345678000190")) + "\r\n";
    const QByteArray ip = "local=" + FServidor.IP.toLatin1() + "\r\n";
    const QByteArray ipNovas = "database=" + FSchema->Name().toLatin1() + "\r\nhash=<hash>\r\nsenha=<senha>\r\n";
    const QByteArray resto = "[FilialMatriz]\r\nCodFisica=12\r\nCodLogica=12\r\n[relatorios]\r\nhomologacao=0\r\n"
                             "[Orator]\r\nfontes=1\r\n";
    const struct {
        const char* nome;
        QByteArray conexaoAntes, sistemaAntes;
        QByteArray conexaoDepois, sistemaDepois;  // <hash> and <senha> stand for their values
    } casos[] = {
        {"new files", {}, {}, "[connection]\r\n" + conexao,
         "[ip]\r\n" + ip + ipNovas + resto + "[venda]\r\ncheck9=1\r\ncheck11=0\r\ncheck12=0\r\ncheck13=0\r\n"},
        {"over earlier files",
         "; \xE9 escrito a m\xE3o\r\n[connection]\r\nTipoBanco=4D617269614462\r\nDatabaseIP=3130\r\n\r\n[outra]\r\nx=1\r\n",
         "[ip]\r\nlocal=10.0.0.1\r\nlinha sem igual\r\n\r\n[venda]\r\ncheck9=0\r\ncor=0x808080\r\n",
         "; \xE9 escrito a m\xE3o\r\n[connection]\r\nTipoBanco=4D617269614462\r\n" + conexao + "\r\n[outra]\r\nx=1\r\n",
         "[ip]\r\n" + ip + "linha sem igual\r\n" + ipNovas
             + "\r\n[venda]\r\ncheck9=1\r\ncor=0x808080\r\ncheck11=0\r\ncheck12=0\r\ncheck13=0\r\n" + resto},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir pasta;
        FDir = pasta.path() + QLatin1Char('/');
        for (const auto& [arquivo, bytes] : {std::pair{"connection.conf", caso.conexaoAntes}, {"sistema_voq.ini", caso.sistemaAntes}}) {
            QFile antes(FDir + QString::fromLatin1(arquivo));
            if (!bytes.isEmpty()) {
                ASSERT_TRUE(antes.open(QIODevice::WriteOnly) && antes.write(bytes) == bytes.size());
            }
        }
        TConfFiles conf = Writer();
        conf.CreateConfFiles();

        EXPECT_EQ(Bytes(FDir + QStringLiteral("connection.conf")), caso.conexaoDepois);
        // The password is enciphered from a random start: its value is taken as written
        // (another test deciphers it).
        QByteArray sistema = caso.sistemaDepois;
        sistema.replace("<hash>", conf.HashComputador().toLatin1());
        sistema.replace("<senha>", SistemaVoq(FDir, "ip", "senha").toLatin1());
        EXPECT_EQ(Bytes(FDir + QStringLiteral("sistema_voq.ini")), sistema);
    }
}

// The row's values are bound, so a name with quotes is stored as it is, and a second
// registration of the same card replaces the first.
TEST_F(ConfFilesDb, RegistrationBindsItsValuesAndReplacesTheSameCard)
{
    const QString nome = QStringLiteral("PC'\"); DROP TABLE x; --");
    TConfFiles conf = Writer(nome, QStringLiteral("AABBCCDDEEFF"));
    conf.CreateConfFiles();
    conf.InserirTerminal();
    ASSERT_EQ(Row(QStringLiteral("AABBCCDDEEFF")).value(1), QVariant(nome));

    conf.SetAtalhos({});
    conf.InserirTerminal();
    const QVariantList row = Row(QStringLiteral("AABBCCDDEEFF"));
    ASSERT_EQ(row.size(), 7);
    EXPECT_EQ(row[2], QVariant(QStringLiteral("N")));
    EXPECT_EQ(row[3], QVariant(QStringLiteral("N")));
    EXPECT_EQ(row[4], QVariant(QStringLiteral("N")));
    EXPECT_EQ(Terminais(), 1);

    conf.SetAtalhos({TTipoTerminal::ttCaixa});
    conf.InserirTerminal();
    EXPECT_EQ(Row(QStringLiteral("AABBCCDDEEFF")).mid(2, 3),
              (QVariantList{QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N")}));
}

// The first file that cannot be written ends the configuration, and its error names it.
TEST_F(ConfFilesDb, UnwritableFileStopsEverythingAndIsNamed)
{
    const QStringList arquivos{QStringLiteral("connection.conf"), QStringLiteral("sistema_voq.ini"),
                               QStringLiteral("conf_vendas.ini")};
    for (qsizetype i = 0; i < arquivos.size(); ++i) {
        SCOPED_TRACE(arquivos.at(i).toStdString());
        QTemporaryDir pasta;
        FDir = pasta.path() + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(FDir + arquivos.at(i)));  // a folder where the file should go
        TConfFiles conf = Writer();
        try {
            conf.CreateConfFiles();
            ADD_FAILURE() << "no error";
        } catch (const EFCreateError& e) {
            EXPECT_EQ(e.NomeArquivo(), arquivos.at(i));
            EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(FDir + arquivos.at(i)))) << e.what();
        }
        for (qsizetype depois = i + 1; depois < arquivos.size(); ++depois)
            EXPECT_FALSE(QFile::exists(FDir + arquivos.at(depois))) << arquivos.at(depois).toStdString();
        EXPECT_EQ(conf.HashComputador().isEmpty(), i == 0);
    }
}

}  // namespace
