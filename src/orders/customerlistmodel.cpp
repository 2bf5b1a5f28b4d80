#include "orders/customerlistmodel.h"

namespace tarvonel {

void CustomerListModel::reload(bool activeOnly)
{
    beginResetModel();
    try {
        m_lookup.getData(activeOnly);
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

int CustomerListModel::rowCount(const QModelIndex &parent) const
{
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
