/*
 * Lists Inventory items through LazyRowsModel and adds the computed Calc Price column. refreshData
 * builds the key query from a Selection and pairs it with the block query of stored fields. Calc
 * Price is never read from the database: data computes it from the current PriceFormula and the
 * row's base field. Because of that, setFormula only has to signal that one column changed.
 */
#include "customers/productlistmodel.h"

#include "customers/productlistcolumns.h"
#include "platform/db/database.h"

namespace tarvonel {

ProductListModel::ProductListModel(db::Database &db, QObject *parent)
    : LazyRowsModel(db,
                    {{QStringLiteral("Item #"), QStringLiteral("Item_Number"), Format::Text},
                     {QStringLiteral("Description"), QStringLiteral("Description"), Format::Text},
                     {QStringLiteral("Size"), QStringLiteral("Size"), Format::Text},
                     {QStringLiteral("Pack"), QStringLiteral("Pack"), Format::Text},
                     {QStringLiteral("Price 1  "), QStringLiteral("Price1"), Format::Currency},
                     {QStringLiteral("Price 2  "), QStringLiteral("Price2"), Format::Currency},
                     {QStringLiteral("Price 3  "), QStringLiteral("Price3"), Format::Currency},
                     {QStringLiteral("Price 4  "), QStringLiteral("Price4"), Format::Currency},
                     {QStringLiteral("Base Cost "), QStringLiteral("BaseCost"), Format::Currency},
                     {QStringLiteral("Net Cost "), QStringLiteral("NetCost"), Format::Currency},
                     {QStringLiteral("Retail 1"), QStringLiteral("Retail1"), Format::Currency},
                     {QStringLiteral("Calc Price"), QStringLiteral("Expr1"), Format::Currency}},
                    parent)
{
}

QString ProductListModel::keySql(const Selection &selection, QVariantList &params)
{
    // All four bounds are always bound and inclusive, so the Selection's ranges decide every row.
    QString where = QStringLiteral(" WHERE Price_Class >= ? AND Price_Class <= ? AND Sales_Category >= ? "
                                   "AND Sales_Category <= ?");
    params = {selection.classLow, selection.classHigh, selection.categoryLow, selection.categoryHigh};
    if (!selection.search.isEmpty()) {
        where += QStringLiteral(" AND Description LIKE ? ESCAPE '\\'");
        // The search goes through likeLiteral to match the ESCAPE clause. The added % makes this a
        // prefix match: "ab" finds descriptions beginning with "ab".
        params << db::Database::likeLiteral(selection.search) + QLatin1Char('%');
    }
    // Every index ends in the row id, so the index over Sequence serves this order whole.
    const QString order = selection.bySequence ? QStringLiteral(" ORDER BY Sequence, rowid")
                                               : QStringLiteral(" ORDER BY Description, rowid");
    return QStringLiteral("SELECT rowid FROM Inventory") + where + order;
}

QString ProductListModel::rowSql()
{
    // This list includes every field PriceFormula::fieldName can return, because data reads the
    // base field through value.
    return QStringLiteral("SELECT rowid AS RowKey, Item_Number, Description, Size, Pack, Price1, Price2, Price3, "
                          "Price4, BaseCost, NetCost, Retail1 FROM Inventory WHERE rowid IN (%1)");
}

void ProductListModel::refreshData(const Selection &selection)
{
    QVariantList params;
    const QString keys = keySql(selection, params);
    setQuery(keys, params, rowSql());
}

void ProductListModel::setFormula(const PriceFormula &formula)
{
    m_formula = formula;
    // With no rows no signal is sent, since index(-1, ...) would be invalid.
    if (rowCount() > 0)
        emit dataChanged(index(0, ProductListColumns::CalcPrice), index(rowCount() - 1, ProductListColumns::CalcPrice));
}

QVariant ProductListModel::data(const QModelIndex &index, int role) const
{
    // Other columns, other roles and rows past the end all go to the base model.
    if (!index.isValid() || index.column() != ProductListColumns::CalcPrice || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return LazyRowsModel::data(index, role);
    // A Null or absent base field makes apply return nothing, which shows as an empty cell.
    const std::optional<Currency> price = m_formula.apply(value(index.row(), m_formula.fieldName()));
    if (!price)
        return {};
    // DisplayRole gives the formatted money text; EditRole gives the Currency value itself.
    return role == Qt::DisplayRole ? formatted(QVariant::fromValue(*price), Format::Currency)
                                   : QVariant::fromValue(*price);
}

} // namespace tarvonel
