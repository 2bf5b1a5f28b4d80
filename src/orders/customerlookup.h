#pragma once

#include "platform/db/recordset.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace tarvonel {

namespace db {
class Database;
}

// The customers the customer lookup offers, by name (all of them, or the active ones), the
// highlighted one, and the searches of its typed mode: a number is a customer number, other
// text an alternate customer number and then a phone number, compared as bound values.
class CustomerLookup {
public:
    struct Entry {
        QVariant number; // C_Number (Null when the row has none)
        QString name;    // C_Name ("" when Null)
    };
    struct TypedResult {
        enum class Kind { Empty, Found, NumberNotFound, AlternateNotFound };
        Kind kind = Kind::Empty;
        int row = -1; // the customer's row in the list when found
    };

    explicit CustomerLookup(db::Database &db) : m_db(db) {}

    // The list's query: every customer, or only those not marked inactive (a Null mark is active).
    static QString listSql(bool activeOnly);
    // Reads the list again; the first customer becomes the highlighted one.
    void getData(bool activeOnly);
    bool activeOnly() const { return m_activeOnly; }

    const QList<Entry> &entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    // The highlighted customer's row in the list; -1 when the list is empty.
    int current() const { return m_current; }
    void setCurrent(int row);
    int rowOf(const QVariant &number) const;

    // The whole Customer row of a list entry, on a read-only recordset positioned on it
    // (at EOF when the customer is gone).
    db::Recordset customerRow(int row) const;

    // The typed mode's search over the customers of the current list: empty text finds nothing
    // to do; a number is taken as a whole number (beyond the 32-bit range: error 6, Overflow)
    // and compared with C_Number; any other text, unchanged, with C_Password and then C_Phone.
    TypedResult findTyped(const QString &typed) const;
    // A typed number as the whole number it stands for (halves to even).
    static qint32 wholeNumber(const QString &typed);

private:
    int firstListed(const QString &field, const QString &text) const;

    db::Database &m_db;
    QList<Entry> m_entries;
    int m_current = -1;
    bool m_activeOnly = false;
};

} // namespace tarvonel
