#pragma once

#include "platform/reports/reportlibrary.h"
#include "pricing/ordersubtotals.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace tarvonel {

class ReportControl;
namespace db {
class Database;
}

// The order screen's printed documents: the library of their layouts, and the settings each
// document puts on its report control before it runs (report file, selection, formulas,
// copies). Each setting-up replaces the control's whole selection and every formula, so
// nothing is left over from the last report run on the same control.
class OrderReports {
public:
    // invc01route (variants 1 to 3), priceQuote, ord_pend_remote, payments_route, i_regist_route.
    // The price quote sums its order as the order totals window does, with the rates
    // `quoteRates` gives when the quote is built (none: no pricing option, no stamp tax).
    static ReportLibrary library(std::function<OrderSubtotals::Rates()> quoteRates = {});

    struct InvoiceInputs {
        qint32 currentOrder = 0;
        QString pricingOption;
        QString NYSDesc10, NYSDesc20, NYSDesc25;
        QString invoiceReport;
        QVariant invoiceFormat; // the customer's C_InvoiceFormat
        QString dataPath;
        qint32 invoiceCopies = 0;
        qint16 overrideCopies = -1;
    };
    // The invoice on `control`; returns the copies to print, 0 when nothing is to be printed
    // (copies "0" chosen in the invoice dialog).
    static int setInvoice(ReportControl &control, const InvoiceInputs &in);
    // The price quote of the order with its message (apostrophes already removed).
    static void setPriceQuote(ReportControl &control, qint32 currentOrder, const QString &message,
                              const QString &dataPath, const QString &priceQuoteReport);
    static void setOrderListing(ReportControl &control, const QString &dataPath);
    static void setPaymentListing(ReportControl &control, const QString &dataPath);
    // One formula per sales category ("catNN='description'"), in category order.
    static void setInvoiceRegister(ReportControl &control, db::Database &db, const QString &dataPath);
};

} // namespace tarvonel
