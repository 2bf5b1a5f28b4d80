#include "pricing/pricequotereport.h"

#include "platform/apperror.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/reportcontrol.h"
#include "platform/valueconversions.h"
#include "pricing/orderreportdata.h"

namespace tarvonel {

using conv::toText;

ReportDocument PriceQuoteReport::build(db::Database &db, const ReportControl &control, int)
{
    db::Recordset header =
        control.selection.open(db, QStringLiteral("SELECT * FROM Order_Header%1 ORDER BY Order_Number LIMIT 1"),
                               {QStringLiteral("Order_Header")});
    if (header.eof())
        throw AppError(AppError::NoCurrentRecord, QStringLiteral("The order of the price quote was not found."),
                       control.reportFileName);

    ReportDocument doc(QStringLiteral("PRICE QUOTE"));
    doc.setRunningHead(QStringLiteral("Order %1").arg(toText(header.value("Order_Number"))));
    doc.addText(OrderReportData::distributorLines(db));
    doc.addFields({{"Date", OrderReportData::date(header.value("Order_Date"))},
                   {"Order Number", toText(header.value("Order_Number"))}});
    doc.addHeading(QStringLiteral("Prepared For"));
    doc.addText(OrderReportData::customerLines(db, header.value("C_Number")));
    const QString message = control.formulaValue(QStringLiteral("headerText")).trimmed();
    if (!message.isEmpty())
        doc.addText({message});
    OrderReportData::LineTotals totals;
    ReportDocument::Table lines = OrderReportData::orderLines(db, header.value("Order_Number"), false, totals);
    // Under the extensions: their sum, the container deposits and the order's total with them,
    // the figure the order screen shows.
    auto totalRow = [&](const QString &label, const Currency &amount) {
        QStringList row(lines.columns.size());
        row[row.size() - 2] = label;
        row.last() = amount.toGroupedString(2);
        lines.totals << row;
    };
    totalRow(QStringLiteral("Subtotal"), totals.extensions);
    totalRow(QStringLiteral("Deposit"), totals.deposit);
    totalRow(QStringLiteral("Total"), totals.extensions + totals.deposit);
    doc.addTable(lines);
    doc.addText({QStringLiteral("Prices are subject to change.")});
    return doc;
}

} // namespace tarvonel
