#pragma once

#include "platform/reports/reportdocument.h"
#include "pricing/ordersubtotals.h"

namespace tarvonel {

class ReportControl;
namespace db {
class Database;
}

// The order price quote (report "priceQuote"): distributor, customer, the quote's message
// (formula headerText), the selected order's lines with prices and extensions, and under them
// what the order comes to as the order totals window sums it with `rates`: subtotal, sales tax,
// deposit, the New York stamp tax where the window shows it, and the invoice total.
class PriceQuoteReport {
public:
    static ReportDocument build(db::Database &db, const ReportControl &control, int variant,
                                const OrderSubtotals::Rates &rates);
};

} // namespace tarvonel
