/*
 * Builds the SQL of the stored-order list from three pieces joined in order: the fixed columns and
 * join, a WHERE chosen by the filter, and an ORDER BY chosen by the sort.
 */
#include "orders/orderrecallquery.h"

namespace tarvonel {

QString OrderRecallQuery::baseSql()
{
    // IFNULL keeps the label when C_Name is null, since concatenating a null would make the whole
    // Expr1 null.
    return QStringLiteral(
        "SELECT Order_Header.Order_Number, Order_Header.C_Number, Order_Header.Order_Date, "
        "Order_Header.Invoice_Number, Order_Header.Order_Number || ' : ' || IFNULL(Customer.C_Name, '') AS Expr1 "
        "FROM Order_Header INNER JOIN Customer ON Order_Header.C_Number = Customer.C_Number");
}

QString OrderRecallQuery::selection(Filter filter, bool routeMode)
{
    switch (filter) {
    case Filter::All:
        return {};
    case Filter::NotTransmitted:
        // Payment rows are never orders; stored flags are tested against 0 (True may be 1 or -1).
        return routeMode ? QStringLiteral(" WHERE Order_Header.Wand_Order = 0")
                         : QStringLiteral(" WHERE Order_Header.Invoice_Number <> 1");
    case Filter::Transmitted:
        return QStringLiteral(" WHERE Order_Header.Invoice_Number = 1");
    }
    // Reached only for a value outside the listed enumerators; it adds no WHERE.
    return {};
}

QString OrderRecallQuery::orderBy(Sort sort)
{
    switch (sort) {
    case Sort::ByOrderNumber:
        return QStringLiteral(" ORDER BY Order_Header.Order_Number");
    case Sort::ByCustomerName:
        // NOCASE sorts names without regard to case; the order number orders several orders of one
        // customer.
        return QStringLiteral(" ORDER BY Customer.C_Name COLLATE NOCASE, Order_Header.Order_Number");
    case Sort::ByOrderNumberDescending:
        return QStringLiteral(" ORDER BY Order_Header.Order_Number DESC");
    }
    return {};
}

QString OrderRecallQuery::sql(Filter filter, Sort sort, bool routeMode)
{
    return baseSql() + selection(filter, routeMode) + orderBy(sort);
}

} // namespace tarvonel
