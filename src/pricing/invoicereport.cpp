/*
 * Builds the printed invoice as a ReportDocument from the stored Invoices row rather than from
 * recomputed figures. build selects one invoice through the control's selection, then opens its
 * Order_Header row for reference, pieces, bundles and message. The distributor, customer, line and
 * amount blocks come from OrderReportData. Sections are added in print order, so the sequence of
 * add calls is the layout. variant only decides whether the lines carry retail and whether the
 * category table is printed.
 */
#include "pricing/invoicereport.h"

#include "platform/apperror.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/reportcontrol.h"
#include "platform/valueconversions.h"
#include "pricing/orderreportdata.h"

namespace tarvonel {

using conv::toDouble;
using conv::toLong;
using conv::toText;

const QList<int> &InvoiceReport::variants()
{
    // Function-local static: built once and returned by reference.
    static const QList<int> list{1, 2, 3};
    return list;
}

namespace {

QString two(int n)
{
    // Two-digit form that matches the column names, e.g. 7 gives "07" for Sales07.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

ReportDocument InvoiceReport::build(db::Database &db, const ReportControl &control, int variant)
{
    // The ORDER BY ranks rows with Invoice_ChangedTo 0 and Invoice_Deleted 0 first, then the
    // highest number, and LIMIT 1 keeps one row; a current invoice 40 wins over a superseded 45.
    db::Recordset invoice = control.selection.open(
        db,
        QStringLiteral("SELECT Invoices.* FROM Invoices INNER JOIN Order_Header "
                       "ON Invoices.Invoice_Order_Number = Order_Header.Order_Number%1 "
                       "ORDER BY (Invoices.Invoice_ChangedTo = 0 AND Invoices.Invoice_Deleted = 0) DESC, "
                       "Invoices.Invoice_Number DESC LIMIT 1"),
        {QStringLiteral("Invoices"), QStringLiteral("Order_Header")});
    // With no matching row, build throws NoCurrentRecord naming the report file instead of
    // printing an empty invoice.
    if (invoice.eof())
        throw AppError(AppError::NoCurrentRecord, QStringLiteral("No invoice is recorded for this order."),
                       control.reportFileName);
    const QVariant orderNumber = invoice.value("Invoice_Order_Number");
    // The header row may be missing; each later use checks eof, so its reference, pieces, bundles
    // and message are then left out.
    db::Recordset header =
        db.openRecordset(QStringLiteral("SELECT * FROM Order_Header WHERE Order_Number = ?"), {orderNumber}, true);

    // Invoice_Type 1 is the value InvoiceRecorder writes for cash invoices; any other value prints
    // as INVOICE.
    const bool cash = toLong(invoice.value("Invoice_Type")) == 1;
    ReportDocument doc(cash ? QStringLiteral("CASH INVOICE") : QStringLiteral("INVOICE"));
    doc.setRunningHead(QStringLiteral("Invoice %1    Order %2")
                           .arg(toText(invoice.value("reference")).trimmed(), toText(orderNumber)));
    doc.addText(OrderReportData::distributorLines(db));

    ReportDocument::Fields fields{{"Invoice", toText(invoice.value("reference")).trimmed()},
                                  {"Invoice Date", OrderReportData::date(invoice.value("Invoice_Date"))},
                                  {"Order Number", toText(orderNumber)},
                                  {"Salesperson", toText(invoice.value("S_Number"))}};
    if (!header.eof()) {
        const QString reference = toText(header.value("Reference")).trimmed();
        if (!reference.isEmpty())
            fields.append({"Reference", reference});
    }
    doc.addFields(fields);
    doc.addHeading(QStringLiteral("Sold To"));
    doc.addText(OrderReportData::customerLines(db, invoice.value("C_Number")));

    // Variants 1 and 3 ask orderLines for the extra retail column.
    doc.addTable(OrderReportData::orderLines(db, orderNumber, variant == 1 || variant == 3));

    ReportDocument::Table categories;
    categories.columns = {{"Category", true}, {"Description", false, true}, {"Sales", true}};
    // Categories with zero sales are skipped, and each printed one looks up its description; the
    // table is built for every variant but added only for 2 and 3.
    for (int n = 1; n <= 12; ++n) {
        const Currency s = Currency::fromVariant(invoice.value(QStringLiteral("Sales") + two(n)));
        if (!s.isZero()) {
            const QString description = toText(
                db.scalar(QStringLiteral("SELECT Category_Desc FROM Sales_Categories WHERE Sales_Category = ?"), {n}));
            categories.rows << QStringList{QString::number(n), description.trimmed(), s.toGroupedString(2)};
        }
    }
    if (variant == 2 || variant == 3) {
        doc.addHeading(QStringLiteral("Sales by Category"));
        doc.addTable(categories);
    }

    // The stamp block appears only when the control defines nysType; the value "Ext", in any
    // letter case, adds the tax column.
    if (control.hasFormula(QStringLiteral("nysType"))) {
        const bool extended = control.formulaValue(QStringLiteral("nysType")).compare("Ext", Qt::CaseInsensitive) == 0;
        ReportDocument::Table stamps;
        stamps.columns = {{"Stamp", false}, {"Count", true}};
        if (extended)
            stamps.columns.append({"Tax", true});
        for (const char *size : {"10", "20", "25"}) {
            const QString s = QLatin1String(size);
            QStringList row{control.formulaValue(QStringLiteral("nysDesc") + s).trimmed(),
                            OrderReportData::count(toDouble(invoice.value(QStringLiteral("Cig") + s)))};
            // An empty nysDesc formula for the size falls back to a label such as "Packs of 20".
            if (row.first().isEmpty())
                row.first() = QStringLiteral("Packs of %1").arg(s);
            if (extended)
                row << Currency::fromVariant(invoice.value(QStringLiteral("Cig%1tax").arg(s))).toGroupedString(2);
            stamps.rows << row;
        }
        doc.addHeading(QStringLiteral("New York State Tax Stamps"));
        doc.addTable(stamps);
    }

    if (!header.eof()) {
        ReportDocument::Fields counts{{"Pieces", OrderReportData::count(toDouble(header.value("Total_Pieces")))}};
        // Bundles are listed only when non-zero.
        if (toLong(header.value("Bundles")) != 0)
            counts.append({"Bundles", toText(header.value("Bundles"))});
        doc.addFields(counts);
    }
    // The discount and stamp tax lines appear only when their amounts are non-zero; Invoice Total
    // always comes last.
    const OrderReportData::InvoiceAmounts amounts = OrderReportData::InvoiceAmounts::of(invoice);
    ReportDocument::Fields totals{{"Sales", amounts.sales.toGroupedString(2)},
                                  {"Sales Tax", amounts.salesTax.toGroupedString(2)},
                                  {"Deposit", amounts.deposit.toGroupedString(2)}};
    if (!amounts.cigDiscount.isZero())
        totals.append({"Cigarette Discount", amounts.cigDiscount.toGroupedString(2)});
    if (!amounts.stampTax.isZero())
        totals.append({"Stamp Tax", amounts.stampTax.toGroupedString(2)});
    totals.append({"Invoice Total", amounts.total.toGroupedString(2)});
    doc.addAmounts(totals);

    if (!header.eof()) {
        // A message left blank after trimming prints nothing.
        const QString message = toText(header.value("Message")).trimmed();
        if (!message.isEmpty())
            doc.addText({message});
    }
    return doc;
}

} // namespace tarvonel
