#pragma once
// One result column of a prepared statement: the buffer it is fetched into and the QVariant
// type it becomes (see TResultSet for the mapping). A buffer is bound by address, so a
// column must not move once bound.

#include <mysql.h>

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>

enum class TColumnKind { Null, Bool, Int, Int64, UInt64, Bit, Double, Decimal, Date, DateTime, Time, Text, Bytes };

class TColumnBuffer {
public:
    explicit TColumnBuffer(const MYSQL_FIELD& Field);
    TColumnBuffer(const TColumnBuffer&) = delete;
    TColumnBuffer& operator=(const TColumnBuffer&) = delete;

    static TColumnKind KindOf(const MYSQL_FIELD& Field);
    static QMetaType MetaTypeOf(TColumnKind Kind);

    const QString& Name() const { return FName; }
    TColumnKind Kind() const { return FKind; }

    void PrepareBind(MYSQL_BIND& Bind);
    // The value in the row just fetched. A text or blob longer than the buffer is fetched
    // again whole from the statement's current row.
    QVariant Value(MYSQL_STMT* Statement, unsigned int Index);

private:
    QByteArray WholeBytes(MYSQL_STMT* Statement, unsigned int Index);

    QString FName;
    TColumnKind FKind;
    bool FUnsigned;
    long long FInteger = 0;
    double FReal = 0;
    MYSQL_TIME FTime{};
    QByteArray FBytes;
    unsigned long FLength = 0;
    my_bool FIsNull = 0;
    my_bool FError = 0;
};
