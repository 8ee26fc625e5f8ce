#pragma once
// The ":name" markers of a statement turned into the "?" placeholders of a prepared
// statement. Quoted strings ('...' and "...", with doubled quotes and backslash escapes),
// backquoted names and comments ("-- ", "#", "/* */") are copied as they are: a colon inside
// them is text. "::" and ":=" are not markers.

#include <QString>
#include <QStringList>

struct TSqlMarkers {
    QString Text;       // the statement with every marker replaced by "?"
    QStringList Names;  // the markers' names, in the order in which they stand in the text
};

class TSqlStatement {
public:
    static TSqlMarkers Rewrite(const QString& Sql);
};
