#include "UStrUtils.h"

namespace StrUtils {
namespace {

bool IsBlankOrControl(QChar ch)
{
    return ch.unicode() <= 0x20;
}

}  // namespace

QString Trim(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlankOrControl(text.at(first)))
        ++first;
    while (last > first && IsBlankOrControl(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

}  // namespace StrUtils
