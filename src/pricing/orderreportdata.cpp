/*
 * Turns database rows into the texts that the order screen's printed documents share: the
 * distributor and customer address blocks, an order's lines as a table of cell texts, and the
 * money parts of a recorded invoice. The static formatters money, date and count shape every cell,
 * and orderLines uses them column by column. InvoiceAmounts::of reads one Invoices row, operator+=
 * adds invoices together, and cells renders one row in a fixed column order that differs from the
 * order of the fields.
 */
#include "pricing/orderreportdata.h"

#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/exactnumber.h"
#include "platform/valueconversions.h"

#include <QDateTime>

namespace tarvonel {

using conv::toText;

QString OrderReportData::money(const QVariant &value)
{
    return Currency::fromVariant(value).toGroupedString(2);
}

QString OrderReportData::date(const QVariant &value)
{
    // A Null value gives empty text before any conversion is tried.
    if (value.isNull())
        return {};
    QDateTime when = value.toDateTime();
    // A value that is not a date-time is parsed from its first ten characters as year-month-day
    // with dashes, so any time part after them is ignored; if that fails too, the raw text is
    // returned unchanged.
    if (!when.isValid())
        when = QDateTime::fromString(value.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    return when.isValid() ? when.date().toString(QStringLiteral("M/d/yyyy")) : value.toString();
}

QString OrderReportData::count(double value)
{
    // The double is rounded to two places as an ExactNumber before it is turned into text.
    return ExactNumber::fromDouble(value).roundedTo(2).toString();
}

QStringList OrderReportData::distributorLines(db::Database &db)
{
    // Only the first Distributor row is read, and with no row there are no lines at all.
    db::Recordset d = db.openRecordset(QStringLiteral("SELECT * FROM Distributor"), {}, true);
    if (d.eof())
        return {};
    QStringList lines;
    // Name and address fields that are blank after trimming are skipped rather than printed as
    // empty lines.
    for (const char *field : {"D_Name", "D_Addr1", "D_Addr2"}) {
        const QString text = toText(d.value(QLatin1String(field))).trimmed();
        if (!text.isEmpty())
            lines << text;
    }
    const QString city = QStringLiteral("%1, %2 %3")
                             .arg(toText(d.value("D_City")).trimmed(), toText(d.value("D_State")).trimmed(),
                                  toText(d.value("D_Zip")).trimmed())
                             .trimmed();
    // With city, state and zip all blank, "%1, %2 %3" gives ",  ", which trims to ","; that case
    // adds no city line.
    if (city != QLatin1String(","))
        lines << city;
    // The phone as the main menu shows it; one too short for that as it is stored.
    QString phone = conv::phoneText(d.value("D_Phone")).trimmed();
    // When phoneText gives nothing, the stored text is used as it is.
    if (phone.isEmpty())
        phone = toText(d.value("D_Phone")).trimmed();
    if (!phone.isEmpty())
        lines << QStringLiteral("Phone: ") + phone;
    return lines;
}

QStringList OrderReportData::customerLines(db::Database &db, const QVariant &customerNumber)
{
    db::Recordset c =
        db.openRecordset(QStringLiteral("SELECT * FROM Customer WHERE C_Number = ?"), {customerNumber}, true);
    // A customer number with no row still yields one line, so the block is never empty.
    if (c.eof())
        return {QStringLiteral("Customer %1").arg(toText(customerNumber))};
    QStringList lines{QStringLiteral("%1 : %2").arg(toText(c.value("C_Name")).trimmed(), toText(customerNumber))};
    const QString address = toText(c.value("C_Address")).trimmed();
    if (!address.isEmpty())
        lines << address;
    // Unlike the distributor block, the city line is always added, even when it trims to ","; the
    // state is uppercased.
    lines << QStringLiteral("%1, %2 %3")
                 .arg(toText(c.value("C_City")).trimmed(), toText(c.value("C_State")).trimmed().toUpper(),
                      toText(c.value("C_Zip")).trimmed())
                 .trimmed();
    return lines;
}

ReportDocument::Table OrderReportData::orderLines(db::Database &db, const QVariant &orderNumber, bool withRetail)
{
    ReportDocument::Table table;
    table.columns = {
        {"Line", true}, {"Item #", true}, {"Pack", true},  {"Size", false},    {"Description", false, true},
        {"Qty", true},  {"CD", false},    {"Price", true}, {"Extension", true}};
    // Index 7 puts Retail between CD and Price; each row inserts its retail text at the same
    // index, so cells stay under their columns.
    if (withRetail)
        table.columns.insert(7, {"Retail", true});
    db::Recordset lines = db.openRecordset(
        QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = ? ORDER BY Line_Number"), {orderNumber}, true);
    for (; !lines.eof(); lines.moveNext()) {
        const ExactNumber shipped = ExactNumber::fromVariant(lines.value("Quantity_Shipped"));
        // The extension uses the exact shipped quantity times the price and is rounded to cents
        // once per line, while the Qty cell goes through a double and count.
        const Currency extension = (shipped * ExactNumber::fromVariant(lines.value("Price"))).roundMoney();
        QStringList row{toText(lines.value("Line_Number")),
                        toText(lines.value("Item_Number")),
                        toText(lines.value("Pack")),
                        toText(lines.value("Size")).trimmed(),
                        toText(lines.value("Description")).trimmed(),
                        count(conv::toDouble(lines.value("Quantity_Shipped"))),
                        toText(lines.value("Delivery_Code")).trimmed(),
                        money(lines.value("Price")),
                        money(extension)};
        if (withRetail)
            row.insert(7, money(lines.value("Retail")));
        table.rows << row;
    }
    return table;
}

OrderReportData::InvoiceAmounts OrderReportData::InvoiceAmounts::of(const db::Recordset &invoice)
{
    InvoiceAmounts a;
    for (int n = 1; n <= 12; ++n)
        a.sales += Currency::fromVariant(invoice.value(QStringLiteral("Sales%1").arg(n, 2, 10, QLatin1Char('0'))));
    a.salesTax = Currency::fromVariant(invoice.value("Invoice_SalesTax"));
    a.deposit = Currency::fromVariant(invoice.value("Invoice_Deposit"));
    a.cigDiscount = Currency::fromVariant(invoice.value("Invoice_CigDiscount"));
    a.total = Currency::fromVariant(invoice.value("Invoice_Total"));
    const Currency stamps = Currency::fromVariant(invoice.value("Cig10tax")) +
                            Currency::fromVariant(invoice.value("Cig20tax")) +
                            Currency::fromVariant(invoice.value("Cig25tax"));
    // The stamp taxes are part of the total exactly when they were added to it.
    if (a.total == a.sales + a.salesTax + a.deposit + a.cigDiscount + stamps)
        a.stampTax = stamps;
    return a;
}

OrderReportData::InvoiceAmounts &OrderReportData::InvoiceAmounts::operator+=(const InvoiceAmounts &other)
{
    // The sums go field by field, so each invoice's own stamp-tax decision carries into the total.
    sales += other.sales;
    salesTax += other.salesTax;
    deposit += other.deposit;
    cigDiscount += other.cigDiscount;
    stampTax += other.stampTax;
    total += other.total;
    return *this;
}

QStringList OrderReportData::InvoiceAmounts::cells() const
{
    // Stamp tax comes before the cigarette discount here, unlike the order of the fields.
    return {sales.toGroupedString(2),    salesTax.toGroupedString(2),    deposit.toGroupedString(2),
            stampTax.toGroupedString(2), cigDiscount.toGroupedString(2), total.toGroupedString(2)};
}

} // namespace tarvonel
