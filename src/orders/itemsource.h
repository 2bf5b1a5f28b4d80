#pragma once

#include "platform/db/recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace tarvonel {

namespace db {
class Database;
}

// The order screen's item source: every item of Inventory with its price levels 10 to 19 from
// Inventory_ExpandPrice (Null where the item has no extra prices). Opening it reads nothing: an
// item is looked up in the table when it is asked for, so the opening does not grow with the
// catalogue. Its current item is the one that line entry adds and pricing prices, positioned with
// findFirst on Inventory's own fields; of several items that meet a condition it finds the first
// in the table's order.
class ItemSource {
public:
    using Bookmark = db::Recordset::Bookmark;
    static constexpr int ExpandedLevels = 10;   // Price10 to Price19

    // Inventory left-joined with its extra price levels, as one query.
    static QString joinSql();
    static const QStringList &expandedPriceFields();

    void open(db::Database &db);
    bool isOpen() const { return m_db != nullptr; }
    // The cursor goes to the first item again.
    void refresh();

    // Finds the first item meeting an SQL condition on Inventory's fields ("?" parameters bound).
    // Without a match the current item stays as it was.
    bool findFirst(const QString &criteria, const QVariantList &params = {});
    bool findItem(qint64 itemNumber);
    bool noMatch() const { return m_noMatch; }
    // Before any find the current item is the table's first; an empty table is at BOF and EOF.
    bool eof() const { return current().eof(); }
    bool bof() const { return current().bof(); }
    // The items in the table now.
    int recordCount() const;

    // A field of the current item: Inventory's fields and Price10 to Price19.
    QVariant value(const QString &field) const;
    bool hasField(const QString &field) const { return current().hasField(field); }

    // The current item's row id, to come back to it after looking up others.
    Bookmark bookmark() const { return current().bookmark(); }
    void setBookmark(Bookmark bookmark);

    // Callers written against the item recordset reach bookmark, setBookmark and hasField here.
    ItemSource &items() { return *this; }

private:
    db::Database &database() const;
    // The recordset of the current item alone (read again when the file has changed since).
    const db::Recordset &current() const;
    void moveTo(const QVariant &rowId) const;
    void readExpandedPrices() const;

    db::Database *m_db = nullptr;
    mutable db::Recordset m_row;
    mutable bool m_atFirst = true;   // the cursor is on the first item, not yet looked up
    bool m_noMatch = false;
    mutable std::array<QVariant, ExpandedLevels> m_expanded;
    mutable Bookmark m_expandedFor = -1;
};

} // namespace tarvonel
