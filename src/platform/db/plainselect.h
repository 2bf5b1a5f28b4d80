#pragma once

#include <QString>
#include <optional>

namespace tarvonel::db {

// The parts of a plain one-table SELECT (`SELECT <list> FROM <table> [WHERE ...] [ORDER BY ...]`),
// which an updatable recordset can walk by row id; anything else does not parse.
struct PlainSelect {
    QString selectList;   // as written
    QString from;         // the FROM clause as written: [schema.]table [[AS] alias]
    QString schema;       // unquoted; empty when not given
    QString table;        // unquoted
    QString where;        // without the keyword; empty when none
    QString orderBy;      // without the keywords; empty when none
    int selectParams = 0; // "?" in the select list, then in WHERE, then in ORDER BY
    int whereParams = 0;
    int orderParams = 0;

    // Keywords are matched without regard to case. Joins, comma joins, subqueries in FROM,
    // DISTINCT, GROUP BY, HAVING, UNION/INTERSECT/EXCEPT, LIMIT, aggregates, window functions,
    // positional ORDER BY terms and numbered or named parameters give nullopt.
    static std::optional<PlainSelect> parse(const QString &sql);
};

} // namespace tarvonel::db
