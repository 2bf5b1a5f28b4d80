/*
 * Shows one customer's Cust_Pricing rules through LazyRowsModel. The constructor names the seven
 * columns, and setCustomer builds the key query and the block query over the same join, so both
 * see the same rows.
 */
#include "customers/priceadjustmentsmodel.h"

#include "customers/customernumber.h"

namespace tarvonel {

PriceAdjustmentsModel::PriceAdjustmentsModel(db::Database &db, QObject *parent)
    : LazyRowsModel(db,
                    {{QStringLiteral("Price Class"), QStringLiteral("Price_Class"), Format::Text},
                     {QStringLiteral("Class_Desc"), QStringLiteral("Class_Desc"), Format::Text},
                     {QStringLiteral("Price Level"), QStringLiteral("Price_Level"), Format::Text},
                     {QStringLiteral("Adj"), QStringLiteral("Price_Adjustment"), Format::Number},
                     {QStringLiteral("%"), QStringLiteral("Price_Adj_Pct"), Format::YesNo},
                     {QStringLiteral("Level"), QStringLiteral("Retail_Level"), Format::Text},
                     {QStringLiteral("Amt"), QStringLiteral("RetailAmount"), Format::Text}},
                    parent)
{
}

void PriceAdjustmentsModel::setCustomer(const QString &customer)
{
    const QString from =
        QStringLiteral("FROM Cust_Pricing p INNER JOIN Price_Classes c ON p.Price_Class = c.Price_Class ");
    // Because of the INNER JOIN in both queries, a rule whose class has no Price_Classes row never
    // appears. The trailing rowid keeps several rules of one class in a fixed order. The customer
    // text is bound through CustomerNumber::parameter.
    setQuery(QStringLiteral("SELECT p.rowid ") + from +
                 QStringLiteral("WHERE p.C_Number = ? ORDER BY p.Price_Class, p.rowid"),
             {CustomerNumber::parameter(customer)},
             QStringLiteral("SELECT p.rowid AS RowKey, p.Price_Class, c.Class_Desc, p.Price_Level, p.Price_Adjustment, "
                            "p.Price_Adj_Pct, p.Retail_Level, p.RetailAmount ") +
                 from + QStringLiteral("WHERE p.rowid IN (%1)"));
}

} // namespace tarvonel
