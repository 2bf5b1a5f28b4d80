/*
 * Holds a snapshot of Order_Header for a read-only Qt view. The constructor calls refresh once,
 * which rereads every row inside a model reset. The statement's column names give the horizontal
 * headers.
 */
#include "exchange/orderheadertablemodel.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"

namespace tarvonel {

OrderHeaderTableModel::OrderHeaderTableModel(db::Database &local, QObject *parent)
    : QAbstractTableModel(parent)
    , m_local(local)
{
    refresh();
}

void OrderHeaderTableModel::refresh()
{
    beginResetModel();
    m_rows.clear();
    db::Statement st(m_local, QStringLiteral("SELECT * FROM Order_Header ORDER BY Order_Number"));
    m_columns = st.columnNames();
    // indexOf gives -1 when there is no Order_Number column, and the clamp makes orderNumber read
    // column 0 instead.
    m_orderColumn = std::max<int>(0, int(m_columns.indexOf(QStringLiteral("Order_Number"))));
    while (st.step())
        m_rows.push_back(st.row());
    endResetModel();
}

qint64 OrderHeaderTableModel::orderNumber(int row) const
{
    // std::vector::at throws std::out_of_range for a row outside the cached rows.
    return m_rows.at(size_t(row)).at(m_orderColumn).toLongLong();
}

int OrderHeaderTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int OrderHeaderTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant OrderHeaderTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= int(m_rows.size()))
        return {};
    // value() gives an invalid QVariant for a column past the row's end.
    return m_rows[size_t(index.row())].value(index.column());
}

QVariant OrderHeaderTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_columns.value(section);
    // Vertical headers number the rows from 1.
    return section + 1;
}

} // namespace tarvonel
