// The order screen's invoicing and printing: F8 with the invoice dialog, the invoice and the
// price quote, the Reports menu, and the guard that re-opens an invoiced order on recall.
#include "orders/windows/invoiceentrieswindow.h"
#include "orders/windows/orderentrywindow.h"
#include "orders/windows/pricequotepromptwindow.h"
#include "platform/apperror.h"
#include "platform/reports/reportlibrary.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/reportrunner.h"
#include "platform/valueconversions.h"
#include "pricing/invoicedorders.h"
#include "pricing/orderreports.h"
#include "shared/windows/uicontext.h"

#include <QAction>
#include <QLabel>

namespace tarvonel {

using conv::toBool;
using conv::toLong;
using conv::toText;

// Builds the report library and connects the invoice, price quote and three listing actions.
// invoiceTriggered records an invoice through m_order for a new or changed order, optionally after
// the invoice entries dialog, then prints it with printInvoice and clears the screen. The price
// quote prints through the same m_orderReport, while the three listings share m_listingReport
// through runListing. checkForInvoice, called on recall, asks before InvoicedOrders::reopen resets
// a transmitted or invoiced order, and sets m_reopenDeclined when the answer is no.
void OrderEntryWindow::wireInvoicing()
{
    // The price quote sums the order with the rates the totals window uses at that moment.
    m_reports = std::make_unique<ReportLibrary>(OrderReports::library([this] { return subtotalRates(); }));
    Prompts &prompts = m_context.prompts();
    auto onMenu = [&](const char *name, auto slot) {
        if (QAction *action = m_actions.value(QLatin1String(name)))
            connectGuarded(action, &QAction::triggered, this, prompts, slot);
    };
    onMenu("mnuInvoice", &OrderEntryWindow::invoiceTriggered);
    onMenu("mnuPriceQuote", &OrderEntryWindow::priceQuoteTriggered);
    onMenu("mnuOrders", &OrderEntryWindow::orderListingTriggered);
    onMenu("mnuRegister", &OrderEntryWindow::registerTriggered);
    onMenu("mnuPayList", &OrderEntryWindow::paymentListingTriggered);
}

void OrderEntryWindow::runReport(ReportControl &control)
{
    // A fresh runner is built over m_reports for each report, so wireInvoicing must have created
    // m_reports before any report runs.
    ReportRunner(m_context, *m_reports).run(control, myDb);
}

// ---- Invoicing -------------------------------------------------------------------------------

void OrderEntryWindow::invoiceTriggered()
{
    const SharedState &state = m_context.state;
    // Cleared so an invoice recorded without the dialog, or after it is cancelled, carries no
    // bundles, message or reference from the previous invoice.
    m_bundles = 0;
    m_invoiceMessage.clear();
    m_invoiceReference.clear();

    // An invoiced order without changes is only printed again.
    const bool invoiced = toLong(conv::nzNumber(m_headerRows.value(QStringLiteral("Invoice_Number")))) != 0;
    // New orders and invoiced orders with changes are recorded again; an unchanged invoiced order
    // goes straight to printing.
    if (!invoiced || m_order.invoiceChanges()) {
        if (allowCash)
            m_cashInvoice = toBool(state.posFlagValue);
        if (bundleFlag) {
            InvoiceEntriesWindow dialog(m_context, this);
            // Copies shown are capped at 4: invoiceCopies 7 presets 4, 3 presets 3; the cash
            // option is preset on only when cash is allowed and either the customer's C_Field04 or
            // the POS flag is true.
            dialog.preset(allowCash,
                          allowCash &&
                              (toBool(rstCustomer.value(QStringLiteral("C_Field04"))) || toBool(state.posFlagValue)),
                          invoiceCopies < 5 ? invoiceCopies : 4,
                          toText(conv::nzText(m_headerRows.value(QStringLiteral("Message")))));
            m_context.modal.run(dialog);
            // A cancelled dialog keeps the cash default set above and leaves overrideCopies as it
            // was.
            if (const std::optional<InvoiceEntriesWindow::Answer> &answer = dialog.answer()) {
                m_cashInvoice = answer->entries.cashInvoice;
                m_bundles = answer->entries.bundles;
                m_invoiceMessage = answer->entries.message;
                m_invoiceReference = answer->entries.reference;
                overrideCopies = answer->copies;
            }
            update();
        }
        m_order.setCustomer(qint32(toLong(m_headerRows.value(QStringLiteral("C_Number")))));
        InvoiceFigures::Rates rates{pricingOption, toText(rstCustomer.value(QStringLiteral("C_State"))), NYSRate10,
                                    NYSRate20, NYSRate25};
        // The invoice row and the header are stored together, before anything is printed.
        m_order.recordInvoice({m_cashInvoice, m_bundles, m_invoiceMessage, m_invoiceReference}, rates,
                              state.salesmanNumber);
    }
    // An empty invoiceReport skips printing, but the screen is cleared either way.
    if (!invoiceReport.isEmpty())
        printInvoice();
    clearOrderScreen();
}

void OrderEntryWindow::printInvoice()
{
    OrderReports::InvoiceInputs in;
    in.currentOrder = m_order.currentOrder();
    in.pricingOption = pricingOption;
    in.NYSDesc10 = NYSDesc10;
    in.NYSDesc20 = NYSDesc20;
    in.NYSDesc25 = NYSDesc25;
    in.invoiceReport = invoiceReport;
    // The customer's format is read only when its record is open and positioned; otherwise an
    // empty value is passed.
    in.invoiceFormat =
        rstCustomer.isOpen() && !rstCustomer.eof() ? rstCustomer.value(QStringLiteral("C_InvoiceFormat")) : QVariant();
    in.dataPath = m_context.state.dataPath;
    in.invoiceCopies = invoiceCopies;
    in.overrideCopies = overrideCopies;
    try {
        // A result of zero or less ends without running the report.
        if (OrderReports::setInvoice(m_orderReport, in) <= 0)
            return;
        runReport(m_orderReport);
    } catch (const AppError &e) {
        // The invoice stays recorded; the salesperson can print it again with F8 after a recall.
        m_context.prompts().message(
            QStringLiteral(
                "Invoice format not found or printer error.\rInvoice was recorded but could not be printed."),
            QStringLiteral("Format: %1  Error: %2").arg(invoiceReport).arg(e.number()));
    }
}

// ---- Price quote and listings ------------------------------------------------------------------

void OrderEntryWindow::priceQuoteTriggered()
{
    {
        PriceQuotePromptWindow prompt(m_context, this);
        m_context.modal.run(prompt);
        m_priceQuoteMessage = prompt.message();
    }
    printPriceQuote();
}

void OrderEntryWindow::printPriceQuote()
{
    try {
        OrderReports::setPriceQuote(m_orderReport, m_order.currentOrder(), m_priceQuoteMessage,
                                    m_context.state.dataPath, m_context.state.options.priceQuoteReport);
        runReport(m_orderReport);
    } catch (const AppError &e) {
        m_context.prompts().message(e.description(), QStringLiteral("Error %1").arg(e.number()));
    }
    // Cleared whether or not the report ran, so the next use of the shared m_orderReport starts
    // without the quote's formulas.
    m_orderReport.clearFormulas();
    for (int slot = 0; slot <= 3; ++slot)
        m_orderReport.setFormula(slot, QString());
}

// Errors from setting up or running the listing are shown and swallowed, so the caller never sees
// them.
void OrderEntryWindow::runListing(const std::function<void()> &setUp)
{
    // A listing that cannot be run says why; the order screen goes on.
    try {
        setUp();
        runReport(m_listingReport);
    } catch (const AppError &e) {
        m_context.prompts().showError(e.number(), e.description());
    }
}

void OrderEntryWindow::orderListingTriggered()
{
    runListing([this] { OrderReports::setOrderListing(m_listingReport, m_context.state.dataPath); });
}

void OrderEntryWindow::paymentListingTriggered()
{
    runListing([this] { OrderReports::setPaymentListing(m_listingReport, m_context.state.dataPath); });
}

void OrderEntryWindow::registerTriggered()
{
    runListing([this] { OrderReports::setInvoiceRegister(m_listingReport, myDb, m_context.state.dataPath); });
}

// ---- Re-opening invoiced orders ----------------------------------------------------------------

void OrderEntryWindow::checkForInvoice()
{
    const qint64 status = InvoicedOrders::status(myDb, m_order.currentOrder());
    // Status 0 returns at once and leaves m_reopenDeclined as the caller set it.
    if (status == 0)
        return;
    // Status 1 is an order sent to the office in an order file before the route day, not an invoice.
    const bool transmitted = status == 1;
    // Status 1 gets the transmitted wording; any other nonzero status gets the invoiced wording.
    const QString text =
        transmitted ? QStringLiteral("This order was previously transmitted.  If you recall it, the status will be "
                                     "reset to 'NON-TRANSMITTED'.\r\n\r\n"
                                     "Do you wish to proceed ?")
                    : QStringLiteral("This order was previously invoiced.  If you recall it, the status will be\r\n"
                                     "reset to 'Invoice Not Printed' and you must reprint the invoice.\r\n\r\n"
                                     "Do you wish to proceed ?");
    if (!m_context.prompts().askYesNo(text, transmitted ? QStringLiteral("Recall Transmitted Order")
                                                        : QStringLiteral("Recall Invoiced Order"))) {
        // recallTriggered reads this flag after the call and clears the screen instead of opening
        // the order.
        m_reopenDeclined = true;
        return;
    }
    // The header and the invoice rows change together.
    InvoicedOrders::reopen(myDb, m_order.currentOrder());
}

double OrderEntryWindow::getPieces()
{
    // Reads the count for the current order straight from the database each time it is called.
    return InvoicedOrders::getPieces(myDb, m_order.currentOrder());
}

} // namespace tarvonel
