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

ReportDocument PriceQuoteReport::build(db::Database &db, const ReportControl &control, int,
                                       const OrderSubtotals::Rates &rates)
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
    const QVariant orderNumber = header.value("Order_Number");
    ReportDocument::Table lines = OrderReportData::orderLines(db, orderNumber, false);
    // Under the extensions, the figures of the order totals window, so the quote's total is the
    // one the salesperson saw there. The sales tax stands in its own row also when it is 0.00,
    // as in the window: the customer reads that no tax is added, not that it was left out.
    const OrderSubtotals sums = OrderSubtotals::compute(db, qint32(conv::toLong(orderNumber)), rates);
    auto totalRow = [&](const QString &label, const ExactNumber &amount) {
        QStringList row(lines.columns.size());
        row[row.size() - 2] = label;
        row.last() = amount.roundMoney().toGroupedString(2);
        lines.totals << row;
    };
    totalRow(QStringLiteral("Subtotal"), sums.subtotal);
    totalRow(QStringLiteral("Sales Tax"), sums.salesTax);
    totalRow(QStringLiteral("Deposit"), sums.deposit);
    if (OrderSubtotals::isNewYork(rates.pricingOption) && !sums.stampTax.isZero())
        totalRow(QStringLiteral("NYS Cig Sales Tax"), sums.stampTax);
    totalRow(QStringLiteral("Total"), sums.invoiceTotal());
    doc.addTable(lines);
    doc.addText({QStringLiteral("Prices are subject to change.")});
    return doc;
}

} // namespace tarvonel
