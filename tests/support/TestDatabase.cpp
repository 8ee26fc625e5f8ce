#include "TestDatabase.h"

#include "BuildSettings.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QRandomGenerator>

#include <atomic>

namespace {

QString Env(const char* name)
{
    return QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
}

QString QuoteName(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + quoted + QLatin1Char('`');
}

// The names and passwords of scratch users are made of letters, digits, "_" and "#".
QString Account(const QString& name)
{
    return QStringLiteral("'%1'@'%'").arg(name);
}

}  // namespace

bool TestDatabase::Available()
{
    return !Env("INSTALADOR_TESTDB_HOST").isEmpty() && !Env("INSTALADOR_TESTDB_PORT").isEmpty();
}

QString TestDatabase::Host()
{
    return Env("INSTALADOR_TESTDB_HOST");
}

int TestDatabase::Port()
{
    return Env("INSTALADOR_TESTDB_PORT").toInt();
}

QString TestDatabase::Servidor()
{
    return Host() + QLatin1Char(':') + QString::number(Port());
}

QString TestDatabase::RootPassword()
{
    return QString::fromUtf8(build_settings::kDbPasswordPlain);
}

IConnectionParamPtr TestDatabase::Param(const QString& Database, int TimeOut)
{
    return Param(Database, RootUser(), RootPassword(), TimeOut);
}

IConnectionParamPtr TestDatabase::Param(const QString& Database, const QString& Usuario, const QString& Senha,
                                        int TimeOut)
{
    return TConnectionParam::Get(Servidor(), Database, Usuario, Senha, TimeOut);
}

TConnectionPtr TestDatabase::Connect(const QString& Database)
{
    return TDatabase::GetConnection(Param(Database));
}

QString TestDatabase::UniqueName(const QString& Prefix)
{
    static std::atomic<int> counter{0};
    return QStringLiteral("%1_%2_%3_%4")
        .arg(Prefix)
        .arg(QCoreApplication::applicationPid())
        .arg(++counter)
        .arg(QRandomGenerator::global()->bounded(100000));
}

ScratchSchema::ScratchSchema(const QString& Prefix) : FName(TestDatabase::UniqueName(Prefix))
{
    auto conn = TestDatabase::Connect();
    TDatabase::ExecuteSql(*conn, QStringLiteral("CREATE DATABASE %1 DEFAULT CHARACTER SET utf8mb4").arg(QuoteName(FName)));
}

ScratchSchema::~ScratchSchema()
{
    try {
        auto conn = TestDatabase::Connect();
        TDatabase::ExecuteSql(*conn, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QuoteName(FName)));
    } catch (const std::exception& e) {
        ADD_FAILURE() << "scratch schema " << FName.toStdString() << " not dropped: " << e.what();
    }
}

std::unique_ptr<ScratchSchema> ScratchSchema::CopyOf(const QString& Source)
{
    auto copy = std::make_unique<ScratchSchema>(QStringLiteral("tmp_") + Source);
    auto conn = TestDatabase::Connect(Source);
    QStringList tables;
    for (auto rows = TDatabase::Get(*conn, QStringLiteral("SHOW TABLES")); !rows->Eof(); rows->Next())
        tables << rows->Field(0).toString();
    for (const QString& table : tables) {
        const QString target = QuoteName(copy->Name()) + QLatin1Char('.') + QuoteName(table);
        const QString source = QuoteName(Source) + QLatin1Char('.') + QuoteName(table);
        TDatabase::ExecuteSql(*conn, QStringLiteral("CREATE TABLE %1 LIKE %2").arg(target, source));
        TDatabase::ExecuteSql(*conn, QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(target, source));
    }
    return copy;
}

ScratchUser::ScratchUser(const QStringList& Grants)
    : FName(TestDatabase::UniqueName(QStringLiteral("u"))), FPassword(TestDatabase::UniqueName(QStringLiteral("Senha#")))
{
    auto conn = TestDatabase::Connect();
    TDatabase::ExecuteSql(*conn, QStringLiteral("CREATE USER %1 IDENTIFIED BY '%2'").arg(Account(FName), FPassword));
    for (const QString& grant : Grants)
        TDatabase::ExecuteSql(*conn, QStringLiteral("GRANT %1 TO %2").arg(grant, Account(FName)));
}

std::unique_ptr<ScratchUser> ScratchUser::ForInstallation(const QString& Schema, const QString& Refused)
{
    // REPLACE needs INSERT and DELETE, the log table is created on first use, TRUNCATE needs DROP.
    QStringList privileges{QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                           QStringLiteral("DELETE"), QStringLiteral("CREATE"), QStringLiteral("DROP")};
    privileges.removeOne(Refused);
    return std::make_unique<ScratchUser>(QStringList{
        QStringLiteral("SELECT ON `atualizador`.*"),
        QStringLiteral("%1 ON %2.*").arg(privileges.join(QStringLiteral(", ")), QuoteName(Schema))});
}

ScratchUser::~ScratchUser()
{
    try {
        auto conn = TestDatabase::Connect();
        TDatabase::ExecuteSql(*conn, QStringLiteral("DROP USER IF EXISTS %1").arg(Account(FName)));
    } catch (const std::exception& e) {
        ADD_FAILURE() << "scratch user " << FName.toStdString() << " not dropped: " << e.what();
    }
}
