/*
 * Reads a prepared query's values by field name, resolving each name to a column index once, on
 * the first row.
 */
#include "exchange/namedcolumns.h"

#include "platform/apperror.h"
#include "platform/db/database.h"

namespace tarvonel {

NamedColumns::NamedColumns(db::Database &db, const QString &sql, const QStringList &names)
    : m_query(*db.connection(), sql, QVariantList(sql.count('?'))), m_names(names)
{
}

bool NamedColumns::step()
{
    if (!m_query.step())
        return false;
    // m_at is filled only on the first row that steps, so every later row reads its values by
    // index alone.
    if (m_at.empty()) {
        for (const QString &name : std::as_const(m_names)) {
            int at = 0;
            while (at < m_query.columnCount() && m_query.columnName(at).compare(name, Qt::CaseInsensitive) != 0)
                ++at;
            // A name that matches no column throws ItemNotFound with that name.
            if (at == m_query.columnCount())
                throw AppError(AppError::ItemNotFound, "Item not found in this collection.", name);
            m_at.push_back(at);
        }
    }
    return true;
}

} // namespace tarvonel
