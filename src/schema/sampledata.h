#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tarvonel::db {
class Database;
}

namespace tarvonel::schema {

// The sample data uses invoice numbers and receivable numbers below these; the host counters
// of an installation start here.
constexpr qint64 SampleInvoiceNumbersBelow = 470000;
constexpr qint64 SampleReceivableNumbersBelow = 80000;
// The salesperson of the sample workstation; most customers are on this route.
constexpr int SampleSalespersonNumber = 7;

// Fills a database made from the host's base schema with the sample's rows: the distributor,
// settings, salespeople, categories, classes, vendors, about 3,000 items with their prices,
// specials, quantity breaks, kits and promotions, 400 customers with their price levels,
// contract items, receivables and history, the tax rates and the host's own tables. The same
// seed and day give the same rows. Runs in the caller's transaction, if any.
void writeSampleData(db::Database &db, const QDate &today, quint32 seed);

// Adds one row: names quoted, every value bound.
void insertValues(db::Database &db, const QString &table, const QStringList &columns, const QVariantList &values);

} // namespace tarvonel::schema
