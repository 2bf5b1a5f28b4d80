#pragma once

#include <QString>
#include <QVariant>

namespace tarvonel {

class RouteUploadSession;

// The invoice phase of the route upload: every current local invoice goes to the host's
// Invoices_Updated under a new host invoice number, a charge invoice also to the host's
// receivables under a new receivable number; the local invoice then keeps its host number in
// its reference.
class RouteInvoicePhase {
public:
    // The first and last current invoice in invoice-number order, checked on the host at the end.
    struct Ends {
        QString firstReference;
        QVariant firstInvoiceDate;
        QString lastReference;
        QVariant lastInvoiceDate;
    };

    // The pre-pass: the first and last invoice's reference and date (today when there is none).
    static Ends findEnds(RouteUploadSession &session);
    // The numbers the invoices take: one invoice number each, a receivable number for each charge invoice.
    struct Numbers {
        int invoices = 0;
        int receivables = 0;
    };
    static Numbers numbersNeeded(RouteUploadSession &session);
    // Uploads the invoices; returns how many.
    static int run(RouteUploadSession &session);
};

} // namespace tarvonel
