#pragma once

#include "customers/lazyrowsmodel.h"
#include "customers/receivables.h"

namespace tarvonel {

// One list of the receivables viewer: invoices, credits and adjustments (with their type and
// invoice number) or payments received, each row with its date, reference, amount, applied part
// and open balance. Read-only, rows read when shown.
class ReceivablesModel : public LazyRowsModel {
    Q_OBJECT
public:
    ReceivablesModel(db::Database &db, Receivables::List list, QObject *parent = nullptr);

    // The rows of the customer (a whole number, or Null for none) for the view, in the order.
    void fill(const QVariant &customer, Receivables::View view, Receivables::Order order);

    Receivables::List list() const { return m_list; }

private:
    Receivables::List m_list;
};

} // namespace tarvonel
