#include "Database.Params.h"

#include "Database.Client.h"
#include "QtCompat.h"
#include "Service.Database.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstring>

namespace {

void SetDate(MYSQL_TIME& t, QDate date)
{
    t.year = static_cast<unsigned>(date.year());
    t.month = static_cast<unsigned>(date.month());
    t.day = static_cast<unsigned>(date.day());
}

void SetTime(MYSQL_TIME& t, QTime time)
{
    t.hour = static_cast<unsigned>(time.hour());
    t.minute = static_cast<unsigned>(time.minute());
    t.second = static_cast<unsigned>(time.second());
    t.second_part = static_cast<unsigned long>(time.msec()) * 1000UL;
}

}  // namespace

TParamBuffers::TParamBuffers(const QVariantList& Values) : FValues(Values.size()), FBinds(Values.size())
{
    for (qsizetype i = 0; i < Values.size(); ++i) {
        std::memset(&FBinds[i], 0, sizeof(MYSQL_BIND));
        Bind(Values.at(i), FValues[i], FBinds[i], static_cast<int>(i));
    }
}

void TParamBuffers::Bind(const QVariant& Value, TValue& Storage, MYSQL_BIND& Bind, int Index)
{
    auto bindInt64 = [&](long long value, bool isUnsigned) {
        Storage.Int64 = value;
        Bind.buffer_type = MYSQL_TYPE_LONGLONG;
        Bind.buffer = &Storage.Int64;
        Bind.is_unsigned = isUnsigned;
    };
    auto bindBytes = [&](enum_field_types type, QByteArray bytes) {
        Storage.Bytes = std::move(bytes);
        Storage.Length = static_cast<unsigned long>(Storage.Bytes.size());
        Bind.buffer_type = type;
        Bind.buffer = Storage.Bytes.data();
        Bind.buffer_length = Storage.Length;
        Bind.length = &Storage.Length;
    };
    auto bindTime = [&](enum_field_types type, enum_mysql_timestamp_type kind) {
        Storage.Time.time_type = kind;
        Bind.buffer_type = type;
        Bind.buffer = &Storage.Time;
        Bind.buffer_length = sizeof(MYSQL_TIME);
    };

    if (QtCompat::Nulo(Value)) {
        Bind.buffer_type = MYSQL_TYPE_NULL;
        return;
    }
    switch (Value.userType()) {
    case QMetaType::Bool:
        Storage.Tiny = Value.toBool() ? 1 : 0;
        Bind.buffer_type = MYSQL_TYPE_TINY;
        Bind.buffer = &Storage.Tiny;
        return;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Char:
        Storage.Int32 = Value.toInt();
        Bind.buffer_type = MYSQL_TYPE_LONG;
        Bind.buffer = &Storage.Int32;
        return;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
        Storage.Int32 = static_cast<int>(Value.toUInt());
        Bind.buffer_type = MYSQL_TYPE_LONG;
        Bind.buffer = &Storage.Int32;
        Bind.is_unsigned = true;
        return;
    case QMetaType::Long:
    case QMetaType::LongLong:
        return bindInt64(Value.toLongLong(), false);
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return bindInt64(static_cast<long long>(Value.toULongLong()), true);
    case QMetaType::Double:
        Storage.Real = Value.toDouble();
        Bind.buffer_type = MYSQL_TYPE_DOUBLE;
        Bind.buffer = &Storage.Real;
        return;
    case QMetaType::Float:
        Storage.Single = Value.toFloat();
        Bind.buffer_type = MYSQL_TYPE_FLOAT;
        Bind.buffer = &Storage.Single;
        return;
    case QMetaType::QByteArray:
        return bindBytes(MYSQL_TYPE_BLOB, Value.toByteArray());
    case QMetaType::QString:
        return bindBytes(MYSQL_TYPE_STRING, Value.toString().toUtf8());
    case QMetaType::QDate:
        if (!Value.toDate().isValid())
            break;
        SetDate(Storage.Time, Value.toDate());
        return bindTime(MYSQL_TYPE_DATE, MYSQL_TIMESTAMP_DATE);
    case QMetaType::QTime:
        if (!Value.toTime().isValid())
            break;
        SetTime(Storage.Time, Value.toTime());
        return bindTime(MYSQL_TYPE_TIME, MYSQL_TIMESTAMP_TIME);
    case QMetaType::QDateTime: {
        const QDateTime local = Value.toDateTime().toLocalTime();
        if (!local.isValid())
            break;
        SetDate(Storage.Time, local.date());
        SetTime(Storage.Time, local.time());
        return bindTime(MYSQL_TYPE_DATETIME, MYSQL_TIMESTAMP_DATETIME);
    }
    case QMetaType::Nullptr:
        Bind.buffer_type = MYSQL_TYPE_NULL;
        return;
    default:
        if (Value.canConvert<QString>())
            return bindBytes(MYSQL_TYPE_STRING, Value.toString().toUtf8());
        throw EDatabaseError(CR_UNSUPPORTED_PARAM_TYPE,
                             QStringLiteral("Tipo de valor não suportado no parâmetro %1: %2")
                                 .arg(Index + 1).arg(QString::fromLatin1(Value.typeName())));
    }
    // An invalid date or time has no SQL form but NULL.
    Bind.buffer_type = MYSQL_TYPE_NULL;
}
