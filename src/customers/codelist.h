#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tarvonel {

namespace db {
class Database;
}

// The entries of a pick list that stands for stored codes, each entry carrying its own code:
// salespersons, the state, county and city tax codes, the class of trade and the invoice
// formats. A stored code is shown by the entry whose code has the same value, wherever that
// entry stands in the list, so gaps in the codes select no wrong entry; a code that has no entry
// is shown as its stored text.
class CodeList {
public:
    struct Entry {
        QVariant code; // a whole number, or text for the class of trade
        QString text;
    };
    // How a stored code shows: the entry's position (-1 for none) and the box's text.
    struct Choice {
        int index = -1;
        QString text;
        bool operator==(const Choice &) const = default;
    };

    // One entry per Salesman row in stored order: "07: ROUTE SEVEN" for S_Number 7.
    static CodeList salespersons(db::Database &db);
    // "00: " and the text for code 0, then one entry per row of the tax table ordered by TaxCode:
    // "03: Massachusetts" for TaxCode 3. table is TaxRates, TaxRates_County or TaxRates_City.
    static CodeList taxCodes(db::Database &db, const QString &table, const QString &noTaxText);
    // The 17 fixed classes of trade, compared with the stored text trimmed of blanks.
    static CodeList classesOfTrade();
    // "0" to the number of invoice formats.
    static CodeList invoiceFormats(int count);

    // The entry of a stored code. Numeric lists: a Null, empty or 0 salesperson selects nothing
    // and shows "" (salespersons have no code 0), a Null or empty tax code shows ""; a code
    // without an entry shows its stored text. The class of trade is compared trimmed.
    Choice choose(const QVariant &stored) const;

    const QList<Entry> &entries() const { return m_entries; }
    QStringList texts() const;
    int size() const { return int(m_entries.size()); }

private:
    enum class Kind { Number, Text };
    Kind m_kind = Kind::Number;
    bool m_zeroIsNone = false;
    QList<Entry> m_entries;
};

} // namespace tarvonel
