#pragma once

#include "platform/currency.h"
#include "platform/reports/reportdocument.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace tarvonel {

namespace db {
class Database;
class Recordset;
} // namespace db

// What the order screen's printed documents share: the distributor and customer address
// blocks, an order's lines as a priced table, and the text forms of money, dates and counts.
class OrderReportData {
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
    // the suggested retail.
    static ReportDocument::Table orderLines(db::Database &db, const QVariant &orderNumber, bool withRetail);

    // The parts a recorded invoice's total is made of, read from its Invoices row: the sales of
    // categories 1 to 12, sales tax, deposit, cigarette discount and the stamp tax as far as it
    // was added into the total (under other pricing options the stamps are counted, not charged).
    struct InvoiceAmounts {
        Currency sales, salesTax, deposit, cigDiscount, stampTax, total;
        static InvoiceAmounts of(const db::Recordset &invoice);
        InvoiceAmounts &operator+=(const InvoiceAmounts &other);
        // Sales, sales tax, deposit, stamp tax, cigarette discount and total, as ".00" texts.
        QStringList cells() const;
    };
};

} // namespace tarvonel
