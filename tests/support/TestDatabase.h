#pragma once
// The fixture MariaDB server of the db tests: where it is (INSTALADOR_TESTDB_HOST / _PORT,
// set by CTest), root's credentials, connection parameters for a schema, and scratch schemas
// with unique names so that tests that write can run in parallel.
//
//     TEST(Something, Writes) {
//         REQUIRE_TESTDB();
//         ScratchSchema schema;                        // empty, dropped at the end
//         auto conn = schema.Connect();
//         ...
//     }
//
// A scratch copy of a system schema (ScratchSchema::CopyOf("loja_centro")) is a server of
// the system while it exists: a network search running at the same time finds it too.

#include "Harness.h"
#include "Service.Database.h"

#include <QString>

#include <memory>

#include <gtest/gtest.h>

class TestDatabase {
public:
    static bool Available();  // the environment names a server
    static QString Host();
    static int Port();
    static QString Servidor();  // "host:port", as the wizard's host texts are written
    static QString RootUser() { return QStringLiteral("root"); }
    static QString RootPassword();

    static IConnectionParamPtr Param(const QString& Database, int TimeOut = 15);
    static IConnectionParamPtr Param(const QString& Database, const QString& Usuario, const QString& Senha,
                                     int TimeOut = 15);
    static TConnectionPtr Connect(const QString& Database = {});

    // A name no other test uses: Prefix + process id + a counter + random digits.
    static QString UniqueName(const QString& Prefix);
};

// Under CTest a missing fixture server is a broken harness, not a reason to skip.
#define REQUIRE_TESTDB()                                                                        \
    do {                                                                                        \
        if (!TestDatabase::Available())                                                         \
            CANNOT_RUN_HERE("no fixture server (INSTALADOR_TESTDB_HOST/_PORT unset): "          \
                            "run through ctest, which starts it");                              \
    } while (0)

// A schema created for one test and dropped when the object goes.
class ScratchSchema {
public:
    explicit ScratchSchema(const QString& Prefix = QStringLiteral("tmp"));
    ~ScratchSchema();
    ScratchSchema(const ScratchSchema&) = delete;
    ScratchSchema& operator=(const ScratchSchema&) = delete;

    // A new scratch schema holding a copy of every table (layout and rows) of Source.
    static std::unique_ptr<ScratchSchema> CopyOf(const QString& Source);

    const QString& Name() const { return FName; }
    IConnectionParamPtr Param() const { return TestDatabase::Param(FName); }
    TConnectionPtr Connect() const { return TestDatabase::Connect(FName); }

private:
    QString FName;
};

// A MySQL account created for one test with only the privileges it is given, dropped when the
// object goes: a server that refuses one statement of the installation.
//
//     ScratchUser usuario({"SELECT ON `atualizador`.*", "SELECT, INSERT ON `" + loja + "`.*"});
//     auto semDrop = ScratchUser::ForInstallation(loja, "DROP");  // TRUNCATE is refused
//     servidor.Usuario = usuario.Name();
//     servidor.Senha = usuario.Password();
class ScratchUser {
public:
    // Each grant is "privileges ON target", as GRANT writes it.
    explicit ScratchUser(const QStringList& Grants);
    ~ScratchUser();
    // An account for an installation on the shop's Schema: it reads the update schema and has
    // every privilege the installation's statements use on Schema but Refused (none refused
    // when empty).
    static std::unique_ptr<ScratchUser> ForInstallation(const QString& Schema, const QString& Refused = {});
    ScratchUser(const ScratchUser&) = delete;
    ScratchUser& operator=(const ScratchUser&) = delete;

    const QString& Name() const { return FName; }
    const QString& Password() const { return FPassword; }
    IConnectionParamPtr Param(const QString& Database) const
    {
        return TestDatabase::Param(Database, FName, FPassword);
    }

private:
    QString FName;
    QString FPassword;
};
