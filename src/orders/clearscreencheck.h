#pragma once

#include <QString>

namespace tarvonel {

// Whether Clear Screen may close the open order or stops to keep changes that would otherwise be
// lost: a recalled order with changes that has an invoice (route-sales mode: print it again) or
// was already transmitted (elsewhere: its new lines would never reach the office).
class ClearScreenCheck {
public:
    enum class Stop { None, ReprintInvoice, TransmittedChanged };

    // status is the order's Invoice_Number: its invoice in route-sales mode, 1 for a transmitted
    // order outside it, 0 when not invoiced or not transmitted.
    static Stop check(bool routeMode, bool recalled, bool changed, double status);
    static QString text(Stop stop);
    static QString title(Stop stop);
};

} // namespace tarvonel
