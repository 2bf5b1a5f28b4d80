/*
 * Builds pick lists whose entries pair a stored code with the text shown. The sources are the
 * Salesman table, a tax-rate table, a fixed class-of-trade table or a count of invoice formats.
 * choose maps a stored value back to an entry by comparing codes: as numbers for numeric lists,
 * and as trimmed text for the class of trade.
 */
#include "customers/codelist.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

namespace {

// Pads the code to two digits and adds ": ", so code 7 begins "07: ".
QString codeText(const QVariant &code)
{
    return conv::zeroPad(code, 2) + QStringLiteral(": ");
}

} // namespace

CodeList CodeList::salespersons(db::Database &db)
{
    CodeList list;
    // Marks 0 as "none", so choose shows a stored 0 salesperson as no selection.
    list.m_zeroIsNone = true;
    db::Recordset rows =
        db.openRecordset(QStringLiteral("SELECT S_Number, S_Desc FROM Salesman ORDER BY rowid"), {}, true);
    for (; !rows.eof(); rows.moveNext())
        list.m_entries << Entry{rows.value(0), codeText(rows.value(0)) + conv::toText(rows.value(1))};
    return list;
}

CodeList CodeList::taxCodes(db::Database &db, const QString &table, const QString &noTaxText)
{
    CodeList list;
    // The code-0 entry is always first. If the table also has a TaxCode 0, choose picks this
    // entry, because the first match wins.
    list.m_entries << Entry{0, QStringLiteral("00: ") + noTaxText};
    // The table name is spliced into the SQL, so it is quoted as an identifier.
    db::Recordset rows = db.openRecordset(QStringLiteral("SELECT TaxCode, TaxDescription FROM %1 ORDER BY TaxCode")
                                              .arg(db::Database::quoteIdentifier(table)),
                                          {}, true);
    for (; !rows.eof(); rows.moveNext())
        list.m_entries << Entry{rows.value(0), codeText(rows.value(0)) + conv::toText(rows.value(1))};
    return list;
}

CodeList CodeList::classesOfTrade()
{
    static const char *const Entries[] = {"011:Convenience Food Store",
                                          "012:Convenience Food/Gas Store",
                                          "021:Grocery Store",
                                          "022:Supermarket",
                                          "030:Pharmacy/Drug Store",
                                          "040:Mass Merchandiser",
                                          "041:Variety",
                                          "042:Warehouse Club",
                                          "051:Fine Tobacco Shop",
                                          "052:Cigarette Store",
                                          "091:Liquor Store",
                                          "092:Kiosk/Gas Station",
                                          "093:News Stand",
                                          "100:Unidentifiable/Other",
                                          "FS :Food Service",
                                          "S  :Snack Tray Operator",
                                          "V  :Regular Vendor"};
    CodeList list;
    list.m_kind = Kind::Text;
    for (const char *entry : Entries) {
        const QString text = QString::fromLatin1(entry);
        // The code is the part before the colon, trimmed: "FS :Food Service" gives "FS" and "S
        // :Snack Tray Operator" gives "S". The shown text keeps the whole entry.
        list.m_entries << Entry{text.section(QLatin1Char(':'), 0, 0).trimmed(), text};
    }
    return list;
}

CodeList CodeList::invoiceFormats(int count)
{
    CodeList list;
    // Produces count + 1 entries. A count of 3 gives "0" to "3", and a negative count gives "0"
    // alone.
    for (int n = 0; n <= std::max(0, count); ++n)
        list.m_entries << Entry{n, QString::number(n)};
    return list;
}

QStringList CodeList::texts() const
{
    QStringList out;
    for (const Entry &e : m_entries)
        out << e.text;
    return out;
}

CodeList::Choice CodeList::choose(const QVariant &stored) const
{
    const QString raw = conv::toText(stored).trimmed();
    if (m_kind == Kind::Text) {
        // Text lists compare the trimmed stored value exactly and case-sensitively. A stored "FS
        // " selects the Food Service entry, while "ZZ" selects nothing and shows "ZZ".
        for (int i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].code.toString() == raw)
                return {i, m_entries[i].text};
        return {-1, raw};
    }
    // Null or empty gives the default Choice: index -1 and "".
    if (raw.isEmpty())
        return {};
    bool ok = false;
    // Comparing as numbers lets "7", "07" and "7.0" all select code 7.
    const double value = raw.toDouble(&ok);
    // Stored text that is not a number selects nothing and is shown as it is.
    if (!ok)
        return {-1, raw};
    if (m_zeroIsNone && value == 0)
        return {};
    for (int i = 0; i < m_entries.size(); ++i) {
        bool entryOk = false;
        // Each entry's code goes through text to a number. Entries whose code does not parse are
        // skipped, and the first equal code wins.
        const double code = conv::toText(m_entries[i].code).trimmed().toDouble(&entryOk);
        if (entryOk && code == value)
            return {i, m_entries[i].text};
    }
    return {-1, raw};
}

} // namespace tarvonel
