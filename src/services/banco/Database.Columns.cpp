#include "Database.Columns.h"

#include "Database.Client.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cstring>

namespace {

// Most texts fit; longer values are fetched a second time at their full size.
constexpr unsigned long kInitialBuffer = 1024;
constexpr unsigned int kBinaryCharset = 63;

QDate DateOf(const MYSQL_TIME& t)
{
    return QDate(static_cast<int>(t.year), static_cast<int>(t.month), static_cast<int>(t.day));
}

QTime TimeOf(const MYSQL_TIME& t)
{
    return QTime(static_cast<int>(t.hour), static_cast<int>(t.minute), static_cast<int>(t.second),
                 static_cast<int>(t.second_part / 1000));
}

}  // namespace

TColumnKind TColumnBuffer::KindOf(const MYSQL_FIELD& Field)
{
    const bool isUnsigned = (Field.flags & UNSIGNED_FLAG) != 0;
    switch (Field.type) {
    case MYSQL_TYPE_TINY:
        return Field.length == 1 ? TColumnKind::Bool : TColumnKind::Int;
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_YEAR:
        return TColumnKind::Int;
    case MYSQL_TYPE_LONG:
        return isUnsigned ? TColumnKind::Int64 : TColumnKind::Int;
    case MYSQL_TYPE_LONGLONG:
        return isUnsigned ? TColumnKind::UInt64 : TColumnKind::Int64;
    case MYSQL_TYPE_BIT:
        return TColumnKind::Bit;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return TColumnKind::Double;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return TColumnKind::Decimal;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return TColumnKind::Date;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_DATETIME2:
    case MYSQL_TYPE_TIMESTAMP:
    case MYSQL_TYPE_TIMESTAMP2:
        return TColumnKind::DateTime;
    case MYSQL_TYPE_TIME:
    case MYSQL_TYPE_TIME2:
        return TColumnKind::Time;
    case MYSQL_TYPE_NULL:
        return TColumnKind::Null;
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_SET:
    case MYSQL_TYPE_JSON:
        return TColumnKind::Text;
    default:
        return Field.charsetnr == kBinaryCharset ? TColumnKind::Bytes : TColumnKind::Text;
    }
}

QMetaType TColumnBuffer::MetaTypeOf(TColumnKind Kind)
{
    switch (Kind) {
    case TColumnKind::Null: return QMetaType(QMetaType::Nullptr);
    case TColumnKind::Bool: return QMetaType(QMetaType::Bool);
    case TColumnKind::Int: return QMetaType(QMetaType::Int);
    case TColumnKind::Int64:
    case TColumnKind::Bit: return QMetaType(QMetaType::LongLong);
    case TColumnKind::UInt64: return QMetaType(QMetaType::ULongLong);
    case TColumnKind::Double:
    case TColumnKind::Decimal: return QMetaType(QMetaType::Double);
    case TColumnKind::Date: return QMetaType(QMetaType::QDate);
    case TColumnKind::DateTime: return QMetaType(QMetaType::QDateTime);
    case TColumnKind::Time: return QMetaType(QMetaType::QTime);
    case TColumnKind::Text: return QMetaType(QMetaType::QString);
    case TColumnKind::Bytes: return QMetaType(QMetaType::QByteArray);
    }
    return QMetaType(QMetaType::UnknownType);
}

TColumnBuffer::TColumnBuffer(const MYSQL_FIELD& Field)
    : FName(QString::fromUtf8(Field.name, static_cast<qsizetype>(Field.name_length))),
      FKind(KindOf(Field)),
      FUnsigned((Field.flags & UNSIGNED_FLAG) != 0)
{
}

void TColumnBuffer::PrepareBind(MYSQL_BIND& Bind)
{
    std::memset(&Bind, 0, sizeof(MYSQL_BIND));
    Bind.is_null = &FIsNull;
    Bind.length = &FLength;
    Bind.error = &FError;
    switch (FKind) {
    case TColumnKind::Bool:
    case TColumnKind::Int:
    case TColumnKind::Int64:
    case TColumnKind::UInt64:
        Bind.buffer_type = MYSQL_TYPE_LONGLONG;
        Bind.buffer = &FInteger;
        Bind.is_unsigned = FUnsigned;
        return;
    case TColumnKind::Double:
        Bind.buffer_type = MYSQL_TYPE_DOUBLE;
        Bind.buffer = &FReal;
        return;
    case TColumnKind::Date:
    case TColumnKind::DateTime:
    case TColumnKind::Time:
        Bind.buffer_type = FKind == TColumnKind::Date       ? MYSQL_TYPE_DATE
                           : FKind == TColumnKind::Time ? MYSQL_TYPE_TIME
                                                        : MYSQL_TYPE_DATETIME;
        Bind.buffer = &FTime;
        Bind.buffer_length = sizeof(MYSQL_TIME);
        return;
    default: {
        // A blob (a package part may be megabytes) is fetched once, whole, into a buffer of its
        // size: the row's fetch then only tells its length. Short texts fit the first buffer.
        const unsigned long inicial = FKind == TColumnKind::Bytes ? 0 : kInitialBuffer;
        FBytes.resize(static_cast<qsizetype>(inicial));
        Bind.buffer_type = FKind == TColumnKind::Bytes || FKind == TColumnKind::Bit ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
        Bind.buffer = FBytes.data();
        Bind.buffer_length = inicial;
        return;
    }
    }
}

QByteArray TColumnBuffer::WholeBytes(MYSQL_STMT* Statement, unsigned int Index)
{
    if (FLength <= static_cast<unsigned long>(FBytes.size()))
        return QByteArray(FBytes.constData(), static_cast<qsizetype>(FLength));
    QByteArray whole(static_cast<qsizetype>(FLength), Qt::Uninitialized);
    MYSQL_BIND bind;
    std::memset(&bind, 0, sizeof(bind));
    unsigned long length = 0;
    my_bool isNull = 0;
    bind.buffer_type = MYSQL_TYPE_BLOB;
    bind.buffer = whole.data();
    bind.buffer_length = FLength;
    bind.length = &length;
    bind.is_null = &isNull;
    if (mysql_stmt_fetch_column(Statement, &bind, Index, 0) != 0)
        TDatabaseClient::RaiseError(Statement);
    return whole;
}

QVariant TColumnBuffer::Value(MYSQL_STMT* Statement, unsigned int Index)
{
    if (FIsNull || FKind == TColumnKind::Null)
        return {};
    switch (FKind) {
    case TColumnKind::Bool: return QVariant(FInteger != 0);
    case TColumnKind::Int: return QVariant(static_cast<int>(FInteger));
    case TColumnKind::Int64: return QVariant(static_cast<qint64>(FInteger));
    case TColumnKind::UInt64: return QVariant(static_cast<quint64>(FInteger));
    case TColumnKind::Double: return QVariant(FReal);
    case TColumnKind::Decimal: return QVariant(QString::fromLatin1(WholeBytes(Statement, Index)).toDouble());
    case TColumnKind::Text: return QVariant(QString::fromUtf8(WholeBytes(Statement, Index)));
    case TColumnKind::Bytes: return QVariant(WholeBytes(Statement, Index));
    case TColumnKind::Bit: {
        qint64 bits = 0;
        for (const char byte : WholeBytes(Statement, Index))
            bits = (bits << 8) | static_cast<unsigned char>(byte);
        return QVariant(bits);
    }
    case TColumnKind::Date: {
        const QDate date = DateOf(FTime);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case TColumnKind::DateTime: {
        const QDate date = DateOf(FTime);
        return date.isValid() ? QVariant(QDateTime(date, TimeOf(FTime))) : QVariant();
    }
    case TColumnKind::Time:
        return QVariant(TimeOf(FTime));
    case TColumnKind::Null:
        break;
    }
    return {};
}
