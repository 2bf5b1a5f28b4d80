#pragma once

#include "platform/db/statement.h"

#include <QStringList>
#include <vector>

namespace tarvonel::db {

class Database;

// A prepared query read by field name at the cost of an index: the names are looked up among
// its columns once, without regard to case, and every row reads its values by index. A name
// the query lacks is error 3265 on the first row, as a recordset gives it.
class NamedColumns {
public:
    // Over a query of our own; `names` in the order value() takes them, its "?" bound by bind().
    NamedColumns(db::Database &db, const QString &sql, const QStringList &names);
    // Over the named fields of one table alone: "SELECT <those of them the table has> FROM
    // schema.table " + rest (a WHERE and ORDER BY whose "?" bind() binds).
    NamedColumns(db::Database &db, const QString &schema, const QString &table, const QStringList &names,
                 const QString &rest);

    void bind(const QVariantList &params) { m_query.bind(params); }
    bool step();
    // The value of names[field] in the current row.
    QVariant value(int field) const { return m_query.value(m_at[size_t(field)]); }
    // The declared type of names[field].
    QString declaredType(int field) const { return m_query.declaredType(m_at[size_t(field)]); }

private:
    // A query's text, how many "?" it has, and where each name is among its columns.
    struct Query {
        QString sql;
        int params = 0;
        std::vector<int> at;
    };
    NamedColumns(db::Database &db, const QStringList &names, const Query &query);
    static Query tableQuery(db::Database &db, const QString &schema, const QString &table, const QStringList &names,
                            const QString &rest);

    QStringList m_names;
    std::vector<int> m_at; // -1: the query has no such column
    db::Statement m_query;
    bool m_checked = false;
};

} // namespace tarvonel::db
