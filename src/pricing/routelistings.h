#pragma once

#include "platform/reports/reportdocument.h"

namespace tarvonel {

class ReportControl;
namespace db {
class Database;
}

// The three listings of the order screen's Reports menu: the order listing
// ("ord_pend_remote"), the payment listing ("payments_route") and the invoice register
// ("i_regist_route"), each over the rows its control's selection picks.
class RouteListings {
public:
    // Orders with number, date, customer, status, line count, pieces and amount.
    static ReportDocument orderListing(db::Database &db, const ReportControl &control, int variant);
    // Payment records with number, date, customer, reference and amount.
    static ReportDocument paymentListing(db::Database &db, const ReportControl &control, int variant);
    // The current invoices (neither superseded nor deleted), each with the parts of its total
    // (sales, sales tax, deposit, stamp tax, cigarette discount) and the total, across the page;
    // then the sales by category named by the formulas "catNN".
    static ReportDocument invoiceRegister(db::Database &db, const ReportControl &control, int variant);
};

} // namespace tarvonel
