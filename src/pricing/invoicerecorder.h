#pragma once

#include "pricing/invoicefigures.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace tarvonel {

namespace db {
class Database;
class Recordset;
} // namespace db

// Records the invoice of an open order: one new Invoices row with the figures of its lines and
// the reference "SS-NNNNNN", and the order header's invoice number, piece count, message,
// reference and bundles, all in one transaction: either both are stored or neither.
class InvoiceRecorder {
public:
    // What the invoice dialog answered (or its defaults without the dialog).
    struct Entries {
        bool cashInvoice = false;
        QVariant bundles = 0;
        QString message;
        QString reference;
    };

    // `header` is the open order's Order_Header row (held in edit or not) on `db`. Returns the
    // new invoice number; `figures` receives what was recorded. Invoice numbers come from the
    // table's ever-increasing key: a number is never given twice, also after the table was
    // emptied; numbers start at 2 (a header's Invoice_Number 1 means "sent").
    static qint64 record(db::Database &db, db::Recordset &header, const Entries &entries,
                         const InvoiceFigures::Rates &rates, const QDate &invoiceDate, qint64 salesmanNumber,
                         InvoiceFigures *figures = nullptr);

    // "SS-NNNNNN": the salesperson in 2 digits and the invoice number in 6.
    static QString reference(qint64 salesmanNumber, qint64 invoiceNumber);
};

} // namespace tarvonel
