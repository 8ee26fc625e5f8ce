#pragma once
// Parameter values of a prepared statement, each sent with the type its QVariant holds:
// bool as TINYINT (1 or 0), int/uint as INT, qint64/quint64 as BIGINT, double and float as such,
// QString as UTF-8 text, QByteArray as a blob, QDate/QTime/QDateTime (local time) as
// DATE/TIME/DATETIME, a null or empty QVariant as SQL NULL. Other types are sent as their
// text when QVariant can give one.

#include <mysql.h>

#include <QByteArray>
#include <QVariantList>

#include <vector>

class TParamBuffers {
public:
    explicit TParamBuffers(const QVariantList& Values);
    TParamBuffers(const TParamBuffers&) = delete;
    TParamBuffers& operator=(const TParamBuffers&) = delete;

    MYSQL_BIND* Binds() { return FBinds.data(); }

private:
    struct TValue {
        signed char Tiny = 0;
        int Int32 = 0;
        long long Int64 = 0;
        double Real = 0;
        float Single = 0;
        MYSQL_TIME Time{};
        QByteArray Bytes;
        unsigned long Length = 0;
    };
    void Bind(const QVariant& Value, TValue& Storage, MYSQL_BIND& Bind, int Index);

    std::vector<TValue> FValues;  // sized once: the binds point into it
    std::vector<MYSQL_BIND> FBinds;
};
