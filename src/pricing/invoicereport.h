#pragma once

#include "platform/reports/reportdocument.h"

#include <QList>

namespace tarvonel {

class ReportControl;
namespace db {
class Database;
}

// The printed invoice of a recorded order (report "invc01route"): distributor, customer, the
// invoice's reference, date and order, the lines, the recorded totals and, when the control
// carries the New York stamp formulas, the stamp block (counts; with nysType 'Ext' also their
// tax). Of the rows the selection matches it prints the order's current invoice (a superseded
// one only when none is current). Variants: 1 adds the suggested retail to each line, 2 adds
// the sales by category, 3 both.
class InvoiceReport {
public:
    static const QList<int> &variants();
    static ReportDocument build(db::Database &db, const ReportControl &control, int variant);
};

} // namespace tarvonel
