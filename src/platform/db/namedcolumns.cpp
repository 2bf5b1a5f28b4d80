#include "platform/db/namedcolumns.h"

#include "platform/apperror.h"
#include "platform/db/database.h"

namespace tarvonel::db {

NamedColumns::NamedColumns(db::Database &db, const QString &sql, const QStringList &names)
    : NamedColumns(db, names, Query{sql, int(sql.count('?')), {}})
{
}

NamedColumns::NamedColumns(db::Database &db, const QString &schema, const QString &table, const QStringList &names,
                           const QString &rest)
    : NamedColumns(db, names, tableQuery(db, schema, table, names, rest))
{
}

NamedColumns::NamedColumns(db::Database &db, const QStringList &names, const Query &query)
    : m_names(names)
    , m_at(query.at)
    , m_query(db, query.sql, QVariantList(query.params))
{
}

NamedColumns::Query NamedColumns::tableQuery(db::Database &db, const QString &schema, const QString &table,
                                             const QStringList &names, const QString &rest)
{
    QStringList stored;
    {
        db::Statement fields(db, "SELECT name FROM pragma_table_info(?, ?)", {table, schema});
        while (fields.step())
            stored << fields.value(0).toString();
    }
    Query query;
    QStringList selected;
    for (const QString &name : names) {
        qsizetype found = 0;
        // Names match stored names without regard to case, and the stored spelling is what gets
        // quoted into the SELECT; a missing name records -1 and adds no column.
        while (found < stored.size() && stored.at(found).compare(name, Qt::CaseInsensitive) != 0)
            ++found;
        if (found == stored.size()) {
            query.at.push_back(-1);
            continue;
        }
        query.at.push_back(int(selected.size()));
        selected << db::Database::quoteIdentifier(stored.at(found));
    }
    // When the table has none of the names, NULL keeps the column list valid, and every name then
    // throws on the first row.
    if (selected.isEmpty())
        selected << "NULL";
    query.sql = "SELECT " + selected.join(", ") + " FROM " + db::Database::quoteIdentifier(schema) + "." +
                db::Database::quoteIdentifier(table) + " " + rest;
    query.params = int(rest.count('?'));
    return query;
}

bool NamedColumns::step()
{
    if (!m_query.step())
        return false;
    if (!m_checked) {
        // An empty m_at means the query came from caller SQL, so it is filled here by matching
        // names against result column names, first match winning.
        if (m_at.empty())
            for (const QString &name : std::as_const(m_names)) {
                int at = 0;
                while (at < m_query.columnCount() && m_query.columnName(at).compare(name, Qt::CaseInsensitive) != 0)
                    ++at;
                m_at.push_back(at < m_query.columnCount() ? at : -1);
            }
        // Names are checked only after a row exists, so a query that returns no rows never reports
        // a missing name.
        for (size_t field = 0; field < m_at.size(); ++field)
            if (m_at[field] < 0)
                throw AppError(AppError::ItemNotFound, "Item not found in this collection.",
                               m_names.at(qsizetype(field)));
        m_checked = true;
    }
    return true;
}

} // namespace tarvonel::db
