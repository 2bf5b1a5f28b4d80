/*
 * Lists one customer's sales history through LazyRowsModel. Month-to-date and year-to-date differ
 * only in which Cust_Sales_History field the row statement reads as SalesTot. Both public calls go
 * through update(), which builds the key and row statements over the same join, so the keys and
 * the rows agree.
 */
#include "customers/saleshistorymodel.h"

#include "customers/customernumber.h"

namespace tarvonel {

SalesHistoryModel::SalesHistoryModel(db::Database &db, QObject *parent)
    : LazyRowsModel(db,
                    {{QString(), QStringLiteral("Sales_Category"), Format::Text},
                     {QStringLiteral("Category"), QStringLiteral("Category_Desc"), Format::Text},
                     {QStringLiteral("Sales"), QStringLiteral("SalesTot"), Format::Currency}},
                    parent)
{
}

void SalesHistoryModel::listMonthToDate(const QString &customer)
{
    update(customer, QStringLiteral("Sales_MTD"));
}

void SalesHistoryModel::listYearToDate(const QString &customer)
{
    update(customer, QStringLiteral("Sales_YTD"));
}

void SalesHistoryModel::update(const QString &customer, const QString &salesField)
{
    // The inner join drops history rows whose category has no Sales_Categories row.
    const QString from = QStringLiteral("FROM Cust_Sales_History h INNER JOIN Sales_Categories c "
                                        "ON h.Sales_Category = c.Sales_Category ");
    // arg() runs before the FROM part is appended, so it fills only the field name, and the later
    // "IN (%1)" mark is left for the base model. The field name goes into the SQL text because a
    // column cannot be a parameter.
    setQuery(QStringLiteral("SELECT h.rowid ") + from + QStringLiteral("WHERE h.C_Number = ?"),
             {CustomerNumber::parameter(customer)},
             QStringLiteral("SELECT h.rowid AS RowKey, h.Sales_Category, c.Category_Desc, h.%1 AS SalesTot ")
                     .arg(salesField) +
                 from + QStringLiteral("WHERE h.rowid IN (%1)"));
}

} // namespace tarvonel
