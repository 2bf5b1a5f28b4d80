#pragma once

#include "platform/currency.h"
#include "platform/reports/reportdocument.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace tarvonel
{

namespace db
{
class Database;
}

// What the order screen's printed documents share: the distributor and customer address
// blocks, an order's lines as a priced table, and the text forms of money, dates and counts.
class OrderReportData
{
public:
    // "1234.56", Null as "0.00".
    static QString money(const QVariant &value);
    static QString money(Currency value) { return value.toString(2); }
    // "m/d/yyyy"; "" for Null.
    static QString date(const QVariant &value);
    // A count with at most two decimals and no trailing zeros ("2", "2.5").
    static QString count(double value);

    // The distributor's name, address and phone lines (first Distributor row; none gives none).
    static QStringList distributorLines(db::Database &db);
    // The customer's name, address, city/state/zip lines ("Customer n" when it is missing).
    static QStringList customerLines(db::Database &db, const QVariant &customerNumber);

    // The order's lines by line number as a table: Line, Item #, Pack, Size, Description, Qty
    // (shipped), CD, Price, Extension (shipped x price, rounded to cents) and, with `withRetail`,
    // the suggested retail. `total` receives the sum of the extensions.
    static ReportDocument::Table orderLines(db::Database &db, const QVariant &orderNumber, bool withRetail,
                                            Currency &total);
};

} // namespace tarvonel
