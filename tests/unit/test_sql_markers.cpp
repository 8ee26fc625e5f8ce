// ":name" markers becoming the placeholders of prepared statements, and what is not a marker.
#include "CaseName.h"
#include "Database.SqlMarkers.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct MarkerCase {
    const char* name;
    const char* sql;
    const char* text;
    QStringList names;
};

class SqlMarkers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(SqlMarkers, Rewrite)
{
    const MarkerCase& c = GetParam();
    const TSqlMarkers result = TSqlStatement::Rewrite(QString::fromUtf8(c.sql));
    EXPECT_EQ(result.Text, QString::fromUtf8(c.text));
    EXPECT_EQ(result.Names, c.names);
}

const MarkerCase kCases[] = {
    {"none", "SELECT 1", "SELECT 1", {}},
    {"in order", "INSERT INTO t (a, b) VALUES (:b_val, :a1)", "INSERT INTO t (a, b) VALUES (?, ?)",
     {"b_val", "a1"}},
    {"repeated name", "SELECT :x + :x", "SELECT ? + ?", {"x", "x"}},
    {"at the end", "WHERE id=:id", "WHERE id=?", {"id"}},
    {"accented name", "SELECT :código", "SELECT ?", {"código"}},
    {"single quotes", "SELECT ':nao', :sim", "SELECT ':nao', ?", {"sim"}},
    {"doubled single quote", "SELECT 'it''s :nao', :sim", "SELECT 'it''s :nao', ?", {"sim"}},
    {"backslash quote", "SELECT 'a\\' :nao', :sim", "SELECT 'a\\' :nao', ?", {"sim"}},
    {"double quotes", "SELECT \":nao\" \"x\"\":nao\"", "SELECT \":nao\" \"x\"\":nao\"", {}},
    {"backquotes", "SELECT `:nao``:nao` FROM t WHERE a = :sim", "SELECT `:nao``:nao` FROM t WHERE a = ?",
     {"sim"}},
    {"line comment", "SELECT 1 -- :nao\n, :sim", "SELECT 1 -- :nao\n, ?", {"sim"}},
    {"double dash without blank", "SELECT 5--:sim", "SELECT 5--?", {"sim"}},
    {"hash comment", "SELECT 1 # :nao\n+ :sim", "SELECT 1 # :nao\n+ ?", {"sim"}},
    {"block comment", "SELECT /* :nao */ :sim /*:nao", "SELECT /* :nao */ ? /*:nao", {"sim"}},
    {"unterminated quote", "SELECT :sim, ':nao", "SELECT ?, ':nao", {"sim"}},
    {"lone colon", "SELECT a : b", "SELECT a : b", {}},
    {"assignment", "SET @a:=1", "SET @a:=1", {}},
    {"double colon", "SELECT a::b, :c", "SELECT a::b, ?", {"c"}},
    {"question mark kept", "SELECT '?', :a", "SELECT '?', ?", {"a"}},
    {"the log insert",
     "INSERT INTO instalador_terminal_log (filial_id, usuario_id) VALUES (:filial_id, :usuario_id)",
     "INSERT INTO instalador_terminal_log (filial_id, usuario_id) VALUES (?, ?)", {"filial_id", "usuario_id"}},
};

INSTANTIATE_TEST_SUITE_P(Table, SqlMarkers, ::testing::ValuesIn(kCases), NameOfCase());

}  // namespace
