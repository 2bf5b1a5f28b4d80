#pragma once

#include "platform/currency.h"
#include "platform/reports/reportdocument.h"

#include <QString>
#include <optional>

namespace tarvonel {

class ReportControl;
class ReportLibrary;
namespace db {
class Database;
}

// The payment receipt (report routePaymentReceipt): the selected payment record with its
// customer; the balance before the payment, passed as a formula, and after it; and the
// current-invoice balance passed as a formula.
class PaymentReceipt {
public:
    // Adds the layout to a report library.
    static void addTo(ReportLibrary &library);
    // Sets the control up for the payment: its report file in dataPath, the payment record's
    // selection, and the formulas bal= (what the customer owed before this payment) and
    // currBal= (the current invoices) in plain decimal notation; a balance that is none (beyond
    // what money can hold) is passed as the overflow mark and shown so.
    static void setUp(ReportControl &control, const QString &dataPath, qint32 orderNumber,
                      const std::optional<Currency> &balanceBefore, const Currency &currentBalance);
    static ReportDocument build(db::Database &db, const ReportControl &control, int variant);
};

} // namespace tarvonel
