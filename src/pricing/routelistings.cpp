/*
 * Builds three route reports: an order listing, a payment listing and an invoice register. Each
 * one starts with the distributor lines and ends with a totals row. The order and payment listings
 * walk the order headers that the report selection picks, joined to the customer's name. The
 * invoice register reads Invoices directly, using the selection's condition together with its own
 * filter, and adds a sales-by-category table. Totals are summed in the same loop that emits each
 * row, so the totals match the rows shown.
 */
#include "pricing/routelistings.h"

#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/exactnumber.h"
#include "platform/reportcontrol.h"
#include "platform/valueconversions.h"
#include "pricing/orderreportdata.h"

#include <QRegularExpression>

namespace tarvonel {

using conv::toDouble;
using conv::toLong;
using conv::toText;

namespace {

// The header rows the selection picks, with their customer's name, by order number.
db::Recordset selectedHeaders(db::Database &db, const ReportControl &control)
{
    // The selection fills %1 with its condition on the named tables. The LEFT JOIN keeps an order
    // whose customer row is missing, with an empty name.
    return control.selection.open(db,
                                  QStringLiteral("SELECT Order_Header.*, Customer.C_Name AS Customer_Name FROM "
                                                 "Order_Header LEFT JOIN Customer ON Order_Header.C_Number = "
                                                 "Customer.C_Number%1 ORDER BY Order_Header.Order_Number"),
                                  {QStringLiteral("Order_Header"), QStringLiteral("Customer")});
}

// An order's state; an invoiced order names its invoice as the invoice and the register print
// it ("Invoice 07-000021"), or by its number when the invoice row is gone.
QString status(db::Database &db, qint64 invoiceNumber)
{
    // Invoice_Number 0 and 1 are status markers; only other values are looked up in Invoices.
    if (invoiceNumber == 0)
        return QStringLiteral("Entered");
    if (invoiceNumber == 1)
        return QStringLiteral("Transmitted");
    const QString reference =
        toText(db.scalar(QStringLiteral("SELECT reference FROM Invoices WHERE Invoice_Number = ?"), {invoiceNumber}))
            .trimmed();
    // A blank reference falls back to the number, so invoice 345 with no reference shows "Invoice
    // 345".
    return QStringLiteral("Invoice %1").arg(reference.isEmpty() ? QString::number(invoiceNumber) : reference);
}

} // namespace

ReportDocument RouteListings::orderListing(db::Database &db, const ReportControl &control, int)
{
    ReportDocument doc(QStringLiteral("ORDER LISTING"));
    doc.addText(OrderReportData::distributorLines(db));
    ReportDocument::Table table;
    table.columns = {{"Order", true},   {"Date", false}, {"Customer", true}, {"Name", false, true},
                     {"Status", false}, {"Lines", true}, {"Pieces", true},   {"Amount", true}};
    Currency grandTotal;
    ExactNumber allPieces;
    int orders = 0;
    // Each header opens its own query on Order_Detail, so there is one query per order listed.
    for (db::Recordset h = selectedHeaders(db, control); !h.eof(); h.moveNext()) {
        ++orders;
        db::Recordset lines =
            db.openRecordset(QStringLiteral("SELECT Quantity_Shipped, Price FROM Order_Detail WHERE Order_Number = ?"),
                             {h.value("Order_Number")}, true);
        int lineCount = 0;
        ExactNumber pieces;
        Currency amount;
        for (; !lines.eof(); lines.moveNext()) {
            ++lineCount;
            const ExactNumber shipped = ExactNumber::fromVariant(lines.value("Quantity_Shipped"));
            // Only positive shipped quantities count as pieces. Lines shipping 5 and -2 give 5
            // pieces, while the amount of the -2 line still subtracts below.
            if (shipped > ExactNumber())
                pieces += shipped;
            // Each line's extension is rounded to the cent before it is added, so the order amount
            // is a sum of rounded lines: 3 × 0.333 adds 1.00.
            amount += (shipped * ExactNumber::fromVariant(lines.value("Price"))).roundMoney();
        }
        allPieces += pieces;
        grandTotal += amount;
        table.rows << QStringList{toText(h.value("Order_Number")),
                                  OrderReportData::date(h.value("Order_Date")),
                                  toText(h.value("C_Number")),
                                  toText(h.value("Customer_Name")).trimmed(),
                                  status(db, toLong(h.value("Invoice_Number"))),
                                  QString::number(lineCount),
                                  OrderReportData::count(pieces.toDouble()),
                                  amount.toGroupedString(2)};
    }
    // The order count goes under the Name column, and the empty cells keep the row at the table's
    // eight columns.
    table.totals << QStringList{QStringLiteral("Total"),
                                QString(),
                                QString(),
                                QStringLiteral("%1 order(s)").arg(orders),
                                QString(),
                                QString(),
                                OrderReportData::count(allPieces.toDouble()),
                                grandTotal.toGroupedString(2)};
    doc.addTable(table);
    return doc;
}

ReportDocument RouteListings::paymentListing(db::Database &db, const ReportControl &control, int)
{
    ReportDocument doc(QStringLiteral("PAYMENT LISTING"));
    doc.addText(OrderReportData::distributorLines(db));
    ReportDocument::Table table;
    table.columns = {{"Payment", true},     {"Date", false},      {"Customer", true},
                     {"Name", false, true}, {"Reference", false}, {"Amount", true}};
    Currency total;
    int payments = 0;
    for (db::Recordset h = selectedHeaders(db, control); !h.eof(); h.moveNext()) {
        ++payments;
        // The payment amount is the header's Total_Pieces value read as money.
        const Currency amount = Currency::fromVariant(h.value("Total_Pieces"));
        total += amount;
        table.rows << QStringList{toText(h.value("Order_Number")),
                                  OrderReportData::date(h.value("Order_Date")),
                                  toText(h.value("C_Number")),
                                  toText(h.value("Customer_Name")).trimmed(),
                                  toText(h.value("Reference")).trimmed(),
                                  amount.toGroupedString(2)};
    }
    // Six cells, matching the six columns, with the payment count under Name.
    table.totals << QStringList{
        QStringLiteral("Total"), QString(), QString(), QStringLiteral("%1 payment(s)").arg(payments), QString(),
        total.toGroupedString(2)};
    doc.addTable(table);
    return doc;
}

ReportDocument RouteListings::invoiceRegister(db::Database &db, const ReportControl &control, int)
{
    ReportDocument doc(QStringLiteral("INVOICE REGISTER"));
    doc.setLandscape(true); // a dozen columns, each value on one line
    doc.addText(OrderReportData::distributorLines(db));

    QVariantList params;
    // The selection's condition is added to the register's own filter, which leaves out invoices
    // that were changed to another or deleted; with no selection condition, only that filter
    // applies.
    QString where = control.selection.sqlWhere({QStringLiteral("Invoices")}, params);
    where = QStringLiteral("Invoices.Invoice_ChangedTo = 0 AND Invoices.Invoice_Deleted = 0") +
            (where.isEmpty() ? QString() : QStringLiteral(" AND ") + where);
    db::Recordset invoices =
        db.openRecordset(QStringLiteral("SELECT Invoices.*, Customer.C_Name AS Customer_Name FROM Invoices "
                                        "LEFT JOIN Customer ON Invoices.C_Number = Customer.C_Number WHERE %1 "
                                        "ORDER BY Invoices.Invoice_Number")
                             .arg(where),
                         params, true);

    // Every part of an invoice's total has its column, so each row adds up to its total.
    ReportDocument::Table table;
    table.columns = {{"Invoice", false},    {"Order", true},     {"Date", false},        {"Customer", true},
                     {"Name", false, true}, {"Type", false},     {"Sales", true},        {"Sales Tax", true},
                     {"Deposit", true},     {"Stamp Tax", true}, {"Cig Discount", true}, {"Total", true}};
    // Indexed 1 to 12 to match Sales01 to Sales12; slot 0 is unused.
    Currency sales[13];
    OrderReportData::InvoiceAmounts all;
    Currency cashTotal, chargeTotal;
    int count = 0;
    for (; !invoices.eof(); invoices.moveNext()) {
        ++count;
        // Field names are zero-padded to two digits, so n = 3 reads Sales03.
        for (int n = 1; n <= 12; ++n)
            sales[n] +=
                Currency::fromVariant(invoices.value(QStringLiteral("Sales%1").arg(n, 2, 10, QLatin1Char('0'))));
        const OrderReportData::InvoiceAmounts amounts = OrderReportData::InvoiceAmounts::of(invoices);
        // Invoice_Type 1 is cash; any other value counts as charge.
        const bool cash = toLong(invoices.value("Invoice_Type")) == 1;
        all += amounts;
        (cash ? cashTotal : chargeTotal) += amounts.total;
        // The six leading cells, followed by amounts.cells(), have to fill the table's twelve
        // columns.
        table.rows << QStringList{toText(invoices.value("reference")).trimmed(),
                                  toText(invoices.value("Invoice_Order_Number")),
                                  OrderReportData::date(invoices.value("Invoice_Date")),
                                  toText(invoices.value("C_Number")),
                                  toText(invoices.value("Customer_Name")).trimmed(),
                                  cash ? QStringLiteral("Cash") : QStringLiteral("Charge")} +
                          amounts.cells();
    }
    table.totals << QStringList{QStringLiteral("Total"),
                                QString(),
                                QString(),
                                QString(),
                                QStringLiteral("%1 invoice(s)").arg(count),
                                QString()} +
                        all.cells();
    doc.addTable(table);

    // The category captions come in the formulas cat01 .. cat12, in the order they were set.
    static const QRegularExpression catName(QStringLiteral("^\\s*cat(\\d\\d)\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
    ReportDocument::Table categories;
    categories.columns = {{"Category", true}, {"Description", false, true}, {"Sales", true}};
    // Rows follow the order of the formulas, not the category number. Only a name of exactly two
    // digits matches, and cat00 or cat13 still gets a row showing 0.00.
    for (const QString &formula : control.formulas()) {
        const QRegularExpressionMatch m = catName.match(formula);
        if (!m.hasMatch())
            continue;
        // The two captured digits give the category number, so "07" gives 7.
        const int n = m.captured(1).toInt();
        // The caption is read back by the name as written, for example cat07 with its leading
        // zero.
        categories.rows << QStringList{QString::number(n),
                                       control.formulaValue(QStringLiteral("cat") + m.captured(1)).trimmed(),
                                       n >= 1 && n <= 12 ? sales[n].toGroupedString(2) : Currency().toGroupedString(2)};
    }
    doc.addHeading(QStringLiteral("Sales by Category"));
    doc.addTable(categories);
    doc.addAmounts(
        {{"Cash Invoices", cashTotal.toGroupedString(2)}, {"Charge Invoices", chargeTotal.toGroupedString(2)}});
    return doc;
}

} // namespace tarvonel
