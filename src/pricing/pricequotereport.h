#pragma once

#include "platform/reports/reportdocument.h"

namespace tarvonel {

class ReportControl;
namespace db {
class Database;
}

// The order price quote (report "priceQuote"): distributor, customer, the quote's message
// (formula headerText), the selected order's lines with prices and extensions, their sum, the
// container deposits and the total with them.
class PriceQuoteReport {
public:
    static ReportDocument build(db::Database &db, const ReportControl &control, int variant);
};

} // namespace tarvonel
