/*
 * Backs the customer information screen. loadLists fills the pick lists and reads the invoice
 * format count and the electronic-invoice marker. loadCustomer replaces the held Customer row, and
 * value, text and flag read fields from that row by lower-cased name.
 */
#include "customers/customerinfo.h"

#include "orders/orderlinesmodel.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/files/filenames.h"
#include "platform/valueconversions.h"
#include "platform/valuetypes.h"

#include <QFileInfo>

namespace tarvonel {

void CustomerInfo::loadLists(db::Database &db, const QString &dataPath)
{
    // invoiceFormats is built from this count, so it must be read before that list.
    m_invoiceFormats = int(conv::toLong(db.scalar(QStringLiteral("SELECT Number02 FROM Settings"))));
    salespersons = CodeList::salespersons(db);
    stateTaxCodes = CodeList::taxCodes(db, QStringLiteral("TaxRates"), QStringLiteral("No Sales Tax"));
    countyTaxCodes = CodeList::taxCodes(db, QStringLiteral("TaxRates_County"), QStringLiteral("No County Tax"));
    cityTaxCodes = CodeList::taxCodes(db, QStringLiteral("TaxRates_City"), QStringLiteral("No City Tax"));
    classesOfTrade = CodeList::classesOfTrade();
    invoiceFormats = CodeList::invoiceFormats(m_invoiceFormats);
    m_eInvoice = hasEInvoiceMarker(dataPath);
}

bool CustomerInfo::hasEInvoiceMarker(const QString &dataPath)
{
    if (dataPath.isEmpty())
        return false;
    const QFileInfo marker(FileNames::resolve(dataPath, QStringLiteral("einvoices/einvoice.txt")));
    return marker.isFile() && marker.fileName() == QLatin1String("einvoice.txt");
}

bool CustomerInfo::loadCustomer(db::Database &db, const QVariant &customerNumber)
{
    // Cleared first so that a failed look-up leaves found() false and every field Null, rather
    // than keeping the previous customer's row.
    m_row.clear();
    m_found = false;
    db::Recordset row =
        db.openRecordset(QStringLiteral("SELECT * FROM Customer WHERE C_Number = ?"), {customerNumber}, true);
    if (row.eof())
        return false;
    // Keys are lower-cased here and again in value(), which is what makes field look-ups ignore
    // case.
    for (const QString &field : row.fieldNames())
        m_row.insert(field.toLower(), row.value(field));
    m_found = true;
    return true;
}

QVariant CustomerInfo::value(const QString &field) const
{
    return m_row.value(field.toLower());
}

QString CustomerInfo::text(const QString &field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return {};
    const ValueKind kind = valueKind(v);
    // Numeric values go through the order lines' number formatting; anything else, such as text or
    // dates, is converted as it is.
    if (kind == ValueKind::Signed || kind == ValueKind::Unsigned || kind == ValueKind::Floating)
        return OrderLinesModel::numberText(v);
    return conv::toText(v);
}

bool CustomerInfo::flag(const QString &field) const
{
    return conv::toBool(value(field));
}

} // namespace tarvonel
