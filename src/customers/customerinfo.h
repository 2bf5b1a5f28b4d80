#pragma once

#include "customers/codelist.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace tarvonel {

namespace db {
class Database;
}

// What the customer information screen shows: one Customer row, the pick lists that turn its
// codes into readable entries, the number of invoice formats and whether electronic invoices
// are set up. Reads only.
class CustomerInfo {
public:
    // Reads Settings.Number02 and fills the pick lists; whether the data folder holds the
    // electronic-invoice marker einvoices/einvoice.txt (the file's own name exactly so).
    void loadLists(db::Database &db, const QString &dataPath);
    // Reads the customer's row; false (and no row) when there is none.
    bool loadCustomer(db::Database &db, const QVariant &customerNumber);

    bool found() const { return m_found; }
    // A field of the row, found without regard to case; Null when there is no row or field.
    QVariant value(const QString &field) const;
    // A field as the screen shows it: text as stored, numbers in general number form, Null "".
    QString text(const QString &field) const;
    bool flag(const QString &field) const;

    int invoiceFormatCount() const { return m_invoiceFormats; }
    bool eInvoiceEnabled() const { return m_eInvoice; }

    CodeList salespersons;
    CodeList stateTaxCodes;
    CodeList countyTaxCodes;
    CodeList cityTaxCodes;
    CodeList classesOfTrade;
    CodeList invoiceFormats;

    static bool hasEInvoiceMarker(const QString &dataPath);

private:
    bool m_found = false;
    QVariantMap m_row; // lower-case field names
    int m_invoiceFormats = 0;
    bool m_eInvoice = false;
};

} // namespace tarvonel
