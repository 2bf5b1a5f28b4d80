#include "customers/customerproductlistmodel.h"

namespace tarvonel {

namespace {

QList<LazyRowsModel::Column> listColumns()
{
    using Format = LazyRowsModel::Format;
    return {{QStringLiteral("Order QTY"), QStringLiteral("Reorder_Level"), Format::Text},
            {QStringLiteral("Item #"), QStringLiteral("Item_Number"), Format::Number},
            {QStringLiteral("Description"), QStringLiteral("Description"), Format::Text},
            {QStringLiteral("Size"), QStringLiteral("Size"), Format::Text},
            {QStringLiteral("Pack"), QStringLiteral("Pack"), Format::Number},
            {QStringLiteral("Price"), QStringLiteral("Price5"), Format::Currency},
            {QStringLiteral("OTP Tax"), QStringLiteral("Price6"), Format::Currency},
            {QStringLiteral("Your Price"), QStringLiteral("Price7"), Format::Currency}};
}

} // namespace

CustomerProductListModel::CustomerProductListModel(db::Database &db, Writer writer, QObject *parent)
    : LazyRowsModel(db, listColumns(), parent), m_writer(std::move(writer))
{
}

void CustomerProductListModel::showSelection(const CustomerProductList::Selection &selection)
{
    QVariantList params;
    const QString keys = CustomerProductList::keySql(selection, params);
    m_typed.clear();
    setQuery(keys, params, CustomerProductList::rowSql());
}

qint64 CustomerProductListModel::rowId(int row) const
{
    return value(row, QStringLiteral("RowKey")).toLongLong();
}

Qt::ItemFlags CustomerProductListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = LazyRowsModel::flags(index);
    if (index.isValid() && index.column() == QuantityColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant CustomerProductListModel::data(const QModelIndex &index, int role) const
{
    if (index.isValid() && index.column() == QuantityColumn && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        const auto typed = m_typed.constFind(index.row());
        if (typed != m_typed.constEnd())
            return *typed;
    }
    return LazyRowsModel::data(index, role);
}

bool CustomerProductListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != QuantityColumn || role != Qt::EditRole || index.row() >= rowCount())
        return false;
    const QString typed = value.toString().trimmed();
    if (!m_writer || !m_writer(rowId(index.row()), typed))
        return false;
    m_typed.insert(index.row(), typed);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

} // namespace tarvonel
