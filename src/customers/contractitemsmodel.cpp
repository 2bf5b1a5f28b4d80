/*
 * Sets up a LazyRowsModel over a customer's Cust_Authorized rows joined with Inventory. The
 * constructor fixes the six columns in Column enum order, each with its field and format.
 * setCustomer supplies a query that lists row keys in display order, plus a query that fetches the
 * full rows for a set of those keys.
 */
#include "customers/contractitemsmodel.h"

#include "customers/customernumber.h"

namespace tarvonel {

ContractItemsModel::ContractItemsModel(db::Database &db, QObject *parent)
    : LazyRowsModel(db,
                    {{QStringLiteral("Number"), QStringLiteral("Item_Number"), Format::Text},
                     {QStringLiteral("Description"), QStringLiteral("Description"), Format::Text},
                     {QStringLiteral("Price  "), QStringLiteral("Item_Price"), Format::Currency},
                     {QStringLiteral("Retail  "), QStringLiteral("Item_Retail"), Format::Currency},
                     {QStringLiteral("%   "), QStringLiteral("Is_Percent"), Format::YesNo},
                     {QStringLiteral("UPC Number"), QStringLiteral("Item_UPC"), Format::Number}},
                    parent)
{
}

void ContractItemsModel::setCustomer(const QString &customer, Order order)
{
    // The inner join drops contract rows whose Item_Number has no Inventory row.
    const QString from =
        QStringLiteral("FROM Cust_Authorized a INNER JOIN Inventory i ON a.Item_Number = i.Item_Number ");
    // Adding a.rowid after the chosen order breaks ties, so items with equal sequence or
    // description keep a fixed order.
    const QString orderBy = order == Order::Sequence ? QStringLiteral("i.Sequence") : QStringLiteral("i.Description");
    // The first query returns only rowids, in display order. The second keeps %1 open for a list
    // of rowids and names the key column RowKey. The customer text is bound through
    // CustomerNumber::parameter.
    setQuery(QStringLiteral("SELECT a.rowid ") + from +
                 QStringLiteral("WHERE a.C_Number = ? ORDER BY %1, a.rowid").arg(orderBy),
             {CustomerNumber::parameter(customer)},
             QStringLiteral("SELECT a.rowid AS RowKey, a.*, i.Sequence, i.Description ") + from +
                 QStringLiteral("WHERE a.rowid IN (%1)"));
}

} // namespace tarvonel
