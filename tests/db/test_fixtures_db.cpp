// The fixture schemas hold what the other tests rely on: a released package whose files put
// together match their MD5, and the system schemas' identification rows.
#include "QtPrinters.h"
#include "TestDatabase.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace {

TEST(Fixtures, NewestPackageFilesMatchTheirMd5)
{
    REQUIRE_TESTDB();
    const auto conn = TestDatabase::Connect(QStringLiteral("atualizador"));
    const int pacote = TDatabase::GetValue(*conn, QStringLiteral(
        "SELECT MAX(pacote_id) FROM pacote WHERE apagado = \"N\" and liberado = \"S\"")).toInt();
    ASSERT_EQ(pacote, 2);
    auto files = TDatabase::Get(*conn, QStringLiteral(
        "SELECT executavel_cab.* FROM executavel_cab   JOIN pacote_det     ON pacote_det.executavel_id = "
        "executavel_cab.executavel_id WHERE pacote_det.pacote_id = ") + QString::number(pacote));
    int count = 0;
    for (; !files->Eof(); files->Next(), ++count) {
        const QString name = files->FieldByName(QStringLiteral("nome_arquivo")).toString();
        SCOPED_TRACE(name.toStdString());
        QCryptographicHash md5(QCryptographicHash::Md5);
        for (int part = 1; part <= files->FieldByName(QStringLiteral("partes")).toInt(); ++part) {
            md5.addData(TDatabase::GetValue(*conn, QStringLiteral("SELECT binario FROM executavel_det WHERE executavel_id = "
                                                                  ":id AND parte_id = :parte"),
                                            {files->FieldByName(QStringLiteral("executavel_id")), part})
                            .toByteArray());
        }
        EXPECT_EQ(QString::fromLatin1(md5.result().toHex()),
                  files->FieldByName(QStringLiteral("md5_executavel")).toString().toLower());
    }
    EXPECT_EQ(count, 7);
}

TEST(Fixtures, SystemSchemasIdentifyThemselves)
{
    REQUIRE_TESTDB();
    struct Case {
        const char* schema;
        int filial;
        const char* tipo;
        const char* nome;
    } cases[] = {
        {"loja_centro", 2, "L", "Loja Centro"},
        {"escritorio_matriz", 1, "C", "Escritório Matriz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        const auto conn = TestDatabase::Connect(QString::fromLatin1(c.schema));
        auto row = TDatabase::Get(*conn, QStringLiteral(
            "SELECT identificacao_servidor.filial_id, identificacao_servidor.tipo_servidor, filial.psi_nomest "
            "FROM identificacao_servidor INNER JOIN filial ON filial.filial_id = identificacao_servidor.filial_id"));
        ASSERT_FALSE(row->Eof());
        EXPECT_EQ(row->Field(0).toInt(), c.filial);
        EXPECT_EQ(row->Field(1).toString(), QString::fromLatin1(c.tipo));
        EXPECT_EQ(row->Field(2).toString(), QString::fromUtf8(c.nome));
    }
}

}  // namespace

namespace {

TEST(Fixtures, ScratchCopyHoldsTheRowsAndGoesAway)
{
    REQUIRE_TESTDB();
    QString name;
    {
        const auto copy = ScratchSchema::CopyOf(QStringLiteral("loja_centro"));
        name = copy->Name();
        const auto conn = copy->Connect();
        EXPECT_EQ(TDatabase::GetValue(*conn, QStringLiteral("SELECT COUNT(*) FROM usuario")).toInt(), 5);
        EXPECT_EQ(TDatabase::GetValue(*conn, QStringLiteral("SELECT tipo_servidor FROM identificacao_servidor")).toString(),
                  QStringLiteral("L"));
        TDatabase::ExecuteSql(*conn, QStringLiteral("TRUNCATE dados_hardware"));
    }
    const auto conn = TestDatabase::Connect();
    EXPECT_FALSE(TDatabase::GetExists(*conn, QStringLiteral("SELECT 1 FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = :n"), {name}));
    const auto original = TestDatabase::Connect(QStringLiteral("loja_centro"));
    EXPECT_EQ(TDatabase::GetValue(*original, QStringLiteral("SELECT COUNT(*) FROM dados_hardware")).toInt(), 2);
}

}  // namespace
