#pragma once

#include "platform/currency.h"

#include <QtGlobal>
#include <optional>

namespace tarvonel {

namespace db {
class Database;
}

// What a customer owes at the stop, from the local data alone: the receivables on file, plus
// the charge invoices recorded since the last route upload (the upload books them as
// receivables), less the payments taken since then; and the invoices recorded since then.
class CustomerBalance {
public:
    struct Figures {
        // Amount - Applied over the customer's receivables; none beyond what money can hold.
        std::optional<Currency> receivables;
        // Invoice_Total of the customer's current charge invoices (neither superseded nor
        // deleted): owed, and not yet in the receivables.
        Currency chargeInvoices;
        // Invoice_Total over every invoice row of the customer, cash and charge.
        Currency currentInvoices;
        // Payments taken from the customer and not yet uploaded (before the one asked about).
        Currency payments;
        // Receivables + charge invoices - payments; none beyond what money can hold.
        std::optional<Currency> owed() const;
    };

    // The customer's figures; payments counts only those taken before the payment record
    // numbered beforePayment (all of them when it is 0).
    static Figures of(db::Database &db, qint32 customer, qint32 beforePayment = 0);
};

} // namespace tarvonel
