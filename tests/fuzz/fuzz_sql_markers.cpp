// The ":name" marker rewriter, over any statement text. Every marker ":name" becomes one "?"
// and everything else is copied as it is, so the text shrinks by exactly the names' lengths.
#include "FuzzSupport.h"

#include "Database.SqlMarkers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString sql = fuzz::Utf8(data, size);
    const TSqlMarkers markers = TSqlStatement::Rewrite(sql);

    qsizetype namesLength = 0;
    for (const QString& name : markers.Names) {
        if (name.isEmpty())
            fuzz::Fail("empty marker name", sql);
        for (const QChar c : name)
            if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
                fuzz::Fail("marker name with a character that ends names", name);
        namesLength += name.size();
    }
    if (markers.Text.size() != sql.size() - namesLength)
        fuzz::Fail("rewritten text lost or gained characters", sql + QLatin1String(" -> ") + markers.Text);
    if (markers.Names.size() > sql.count(QLatin1Char(':')))
        fuzz::Fail("more markers than colons", sql);
    if (!sql.contains(QLatin1Char(':')) && markers.Text != sql)
        fuzz::Fail("text without a colon changed", sql);
    return 0;
}
