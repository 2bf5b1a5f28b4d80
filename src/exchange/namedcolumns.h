#pragma once

#include "platform/db/statement.h"

#include <QStringList>
#include <vector>

namespace tarvonel {

namespace db {
class Database;
}

// A prepared query read by field name at the cost of an index: the names are looked up among
// its columns once, without regard to case, on its first row (a missing one is error 3265, as a
// recordset gives it); every row after that reads its values by index.
class NamedColumns {
public:
    // `names` in the order value() takes them; the query's "?" are bound by bind().
    NamedColumns(db::Database &db, const QString &sql, const QStringList &names);

    void bind(const QVariantList &params) { m_query.bind(params); }
    bool step();
    // The value of names[field] in the current row.
    QVariant value(int field) const { return m_query.value(m_at[size_t(field)]); }
    // The declared type of names[field].
    QString declaredType(int field) const { return m_query.declaredType(m_at[size_t(field)]); }

private:
    db::Statement m_query;
    QStringList m_names;
    std::vector<int> m_at;
};

} // namespace tarvonel
