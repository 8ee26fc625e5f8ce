#include "Exceptions.h"

#include <typeinfo>

QString ExceptionClassName(const std::exception& e)
{
    if (const auto* own = dynamic_cast<const EInstalador*>(&e))
        return own->ClassName();
    return QString::fromLatin1(typeid(e).name());
}

QString ExceptionMessage(const std::exception& e)
{
    if (const auto* own = dynamic_cast<const EInstalador*>(&e))
        return own->Message();
    return QString::fromUtf8(e.what());
}
