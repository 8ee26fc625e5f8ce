#include "UConnectionTypes.h"

TTipoBanco TConnectionTypes::StrToTipoBanco(const QString& Value)
{
    if (Value.compare(QLatin1String("MySql4"), Qt::CaseInsensitive) == 0)
        return TTipoBanco::tbMySql4;
    if (Value.compare(QLatin1String("MySql8"), Qt::CaseInsensitive) == 0)
        return TTipoBanco::tbMySql8;
    if (Value.compare(QLatin1String("MariaDb"), Qt::CaseInsensitive) == 0)
        return TTipoBanco::tbMariaDb;
    return TTipoBanco::tbIndefinido;
}
