/*
 * Presents the CustomerLookup entries as a flat list model. reload wraps getData in a model reset,
 * and highlight moves the lookup's current row and then fetches that customer's full row.
 */
#include "orders/customerlistmodel.h"

namespace tarvonel {

void CustomerListModel::reload(bool activeOnly)
{
    beginResetModel();
    try {
        m_lookup.getData(activeOnly);
    } catch (...) {
        // The reset is ended before rethrowing, so a failed read does not leave the view stuck in
        // an unfinished reset.
        endResetModel();
        throw;
    }
    endResetModel();
}

std::optional<db::Recordset> CustomerListModel::highlight(const QModelIndex &index)
{
    // A row whose number is Null cannot be fetched by number, so it counts as no customer.
    if (!index.isValid() || data(index, NumberRole).isNull())
        return std::nullopt;
    m_lookup.setCurrent(index.row());
    db::Recordset row = m_lookup.customerRow(index.row());
    if (row.eof())
        return std::nullopt;
    return row;
}

int CustomerListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: no item has children.
    return parent.isValid() ? 0 : m_lookup.count();
}

QVariant CustomerListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lookup.count() || index.column() != 0)
        return {};
    const CustomerLookup::Entry &entry = m_lookup.entries()[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return entry.name;
    case NumberRole:
        return entry.number;
    default:
        return {};
    }
}

} // namespace tarvonel
