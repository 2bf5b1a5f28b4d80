/*
 * Registers the order screen's report builders under their names, and fills a ReportControl for
 * each document before it runs. Each set function first clears the formulas, then sets the record
 * selection, numbered formula slots and the report path built from the data path; setInvoice also
 * decides how many copies to print. A pricing option beginning "NY" changes both the invoice's
 * formulas and which report name is used.
 */
#include "pricing/orderreports.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/reportcontrol.h"
#include "platform/valueconversions.h"
#include "pricing/invoicereport.h"
#include "pricing/pricequotereport.h"
#include "pricing/routelistings.h"

namespace tarvonel {

ReportLibrary OrderReports::library(std::function<OrderSubtotals::Rates()> quoteRates)
{
    ReportLibrary library;
    library.add(QStringLiteral("invc01route"), &InvoiceReport::build, InvoiceReport::variants());
    // The lambda owns the rate function and calls it each time a quote is built, so the rates in
    // effect at that moment are used; an empty function gives default Rates.
    library.add(QStringLiteral("priceQuote"), [quoteRates = std::move(quoteRates)](
                                                  db::Database &db, const ReportControl &control, int variant) {
        return PriceQuoteReport::build(db, control, variant, quoteRates ? quoteRates() : OrderSubtotals::Rates());
    });
    library.add(QStringLiteral("ord_pend_remote"), &RouteListings::orderListing);
    library.add(QStringLiteral("payments_route"), &RouteListings::paymentListing);
    library.add(QStringLiteral("i_regist_route"), &RouteListings::invoiceRegister);
    return library;
}

int OrderReports::setInvoice(ReportControl &control, const InvoiceInputs &in)
{
    control.clearFormulas();
    control.selection =
        ReportSelection(QStringLiteral("Invoices"), QStringLiteral("Invoice_Order_number"), in.currentOrder)
            .and_(QStringLiteral("Order_Header"), QStringLiteral("Order_Number"), in.currentOrder);
    const bool newYork = in.pricingOption.startsWith(QLatin1String("NY"));
    // New York invoices get the three stamp descriptions in slots 0 to 2 and the Basic type in
    // slot 3.
    if (newYork) {
        control.setFormula(0, QStringLiteral("nysDesc10='%1'").arg(in.NYSDesc10));
        control.setFormula(1, QStringLiteral("nysDesc20='%1'").arg(in.NYSDesc20));
        control.setFormula(2, QStringLiteral("nysDesc25='%1'").arg(in.NYSDesc25));
        control.setFormula(3, QStringLiteral("nysType='Basic'"));
    }
    const qint64 format = conv::toLong(conv::nzNumber(in.invoiceFormat));
    QString name = in.invoiceReport;
    // A nonzero format either switches a New York invoice to the extended type in slot 3 or,
    // otherwise, is appended to the report name: format 2 with report invc01route gives
    // invc01route2.
    if (format != 0 && newYork)
        control.setFormula(3, QStringLiteral("nysType='Ext'"));
    else if (format != 0)
        name += QString::number(format);
    control.reportFileName = ReportLibrary::reportPath(in.dataPath, name);

    // An override of -1, or one equal to the customer's count, keeps the invoice count; 0 returns
    // 0 with the file and formulas already set but the copies left untouched.
    if (in.overrideCopies == -1 || in.overrideCopies == in.invoiceCopies)
        control.copiesToPrinter = in.invoiceCopies;
    else if (in.overrideCopies == 0)
        return 0;
    else
        control.copiesToPrinter = in.overrideCopies;
    // A negative copy count is returned as 0.
    return std::max(0, control.copiesToPrinter);
}

void OrderReports::setPriceQuote(ReportControl &control, qint32 currentOrder, const QString &message,
                                 const QString &dataPath, const QString &priceQuoteReport)
{
    control.clearFormulas();
    // Slots 0 to 3 are set to empty text first, so slots 1 to 3 are blank for the quote and only
    // slot 0 gets the header.
    for (int slot = 0; slot <= 3; ++slot)
        control.setFormula(slot, QString());
    control.selection = ReportSelection(QStringLiteral("Order_Header"), QStringLiteral("Order_Number"), currentOrder);
    // The message goes between single quotes as it is, so it must contain no apostrophe.
    control.setFormula(0, QStringLiteral("headerText='%1'").arg(message));
    control.reportFileName = ReportLibrary::reportPath(dataPath, priceQuoteReport);
}

void OrderReports::setOrderListing(ReportControl &control, const QString &dataPath)
{
    control.clearFormulas();
    // The order listing selects headers whose Wand_Order is false; the payment listing selects
    // those where it is true.
    control.selection = ReportSelection(QStringLiteral("Order_Header"), QStringLiteral("Wand_Order"), false);
    control.reportFileName = ReportLibrary::reportPath(dataPath, QStringLiteral("ord_pend_remote"));
}

void OrderReports::setPaymentListing(ReportControl &control, const QString &dataPath)
{
    control.clearFormulas();
    control.selection = ReportSelection(QStringLiteral("Order_Header"), QStringLiteral("Wand_Order"), true);
    control.reportFileName = ReportLibrary::reportPath(dataPath, QStringLiteral("payments_route"));
}

void OrderReports::setInvoiceRegister(ReportControl &control, db::Database &db, const QString &dataPath)
{
    control.clearFormulas();
    // The register has no record selection, only the category formulas.
    control.selection.clear();
    db::Recordset categories =
        db.openRecordset(QStringLiteral("SELECT * FROM Sales_Categories ORDER BY Sales_Category"), {}, true);
    // k counts rows from 0, so slot k holds the k-th category in sort order whatever its number.
    for (int k = 0; !categories.eof(); categories.moveNext(), ++k) {
        const qint64 n = conv::toLong(categories.value("Sales_Category"));
        // Category 7 gives "cat07", and category 12 gives "cat12".
        const QString nn = n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n);
        control.setFormula(k, QStringLiteral("cat%1='%2'").arg(nn, conv::toText(categories.value("category_Desc"))));
    }
    control.reportFileName = ReportLibrary::reportPath(dataPath, QStringLiteral("i_regist_route"));
}

} // namespace tarvonel
