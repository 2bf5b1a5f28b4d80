/*
 * Presents the product list as a grid. showSelection loads the selection's Inventory row ids into
 * the lazy base model, which reads Item_Number, Description, Size and Pack in blocks. The quantity
 * and the three price columns are answered from the CustomerProductList by each row's RowKey.
 * Edits to the quantity column go to the writer, and only an accepted edit reports a change.
 */
#include "customers/customerproductlistmodel.h"

namespace tarvonel {

namespace {

// Columns with an empty field name match no field in the rows read, so the base model would show
// them empty; data() answers them instead.
QList<LazyRowsModel::Column> listColumns()
{
    using Format = LazyRowsModel::Format;
    // The quantity and the prices are the list's own, not fields of the rows read.
    return {{QStringLiteral("Order QTY"), QString(), Format::Text},
            {QStringLiteral("Item #"), QStringLiteral("Item_Number"), Format::Number},
            {QStringLiteral("Description"), QStringLiteral("Description"), Format::Text},
            {QStringLiteral("Size"), QStringLiteral("Size"), Format::Text},
            {QStringLiteral("Pack"), QStringLiteral("Pack"), Format::Number},
            {QStringLiteral("Price"), QString(), Format::Currency},
            {QStringLiteral("OTP Tax"), QString(), Format::Currency},
            {QStringLiteral("Your Price"), QString(), Format::Currency}};
}

} // namespace

CustomerProductListModel::CustomerProductListModel(db::Database &db, const CustomerProductList &list, Writer writer,
                                                   QObject *parent)
    : LazyRowsModel(db, listColumns(), parent)
    , m_list(list)
    , m_writer(std::move(writer))
{
}

void CustomerProductListModel::showSelection(const CustomerProductList::Selection &selection)
{
    QVariantList params;
    const QString keys = CustomerProductList::keySql(selection, params);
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
    const bool shown = role == Qt::DisplayRole || role == Qt::EditRole;
    // Other roles, such as alignment, come from the base model, which aligns the Currency columns
    // right and the Text quantity column left.
    if (!shown || !index.isValid() || index.row() >= rowCount())
        return LazyRowsModel::data(index, role);
    const int column = index.column();
    if (column == QuantityColumn)
        return m_list.orderQuantity(rowId(index.row()));
    if (column != PriceColumn && column != TaxColumn && column != YourPriceColumn)
        return LazyRowsModel::data(index, role);

    const CustomerProductList::Priced priced = m_list.priced(rowId(index.row()));
    const Currency amount = column == PriceColumn ? priced.price : column == TaxColumn ? priced.tax : priced.withTax;
    if (role == Qt::EditRole)
        return amount.toVariant();
    return formatted(amount.toVariant(), Format::Currency);
}

bool CustomerProductListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != QuantityColumn || role != Qt::EditRole || index.row() >= rowCount())
        return false;
    // The trimmed text goes to the writer, which decides whether to keep it; with no writer, every
    // edit is refused.
    const QString typed = value.toString().trimmed();
    if (!m_writer || !m_writer(rowId(index.row()), typed))
        return false;
    // Only this cell is reported changed, because a row's prices do not depend on its quantity.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

} // namespace tarvonel
