#pragma once

namespace tarvonel {

class RouteUploadSession;

// The payment phase of the route upload: every payment taken in the field becomes a credit in
// the host's receivables (cust_receivables, AR_Updated, AR_Details under one new receivable
// number); then the local payment records are deleted.
class RoutePaymentPhase {
public:
    // How many payments there are to send (each takes one receivable number).
    static int count(RouteUploadSession &session);
    // Returns the number of payments sent.
    static int run(RouteUploadSession &session);
};

} // namespace tarvonel
