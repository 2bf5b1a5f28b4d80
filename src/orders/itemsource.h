#pragma once

#include "platform/db/recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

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
    static constexpr int ExpandedLevels = 10; // Price10 to Price19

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
    bool eof() const { return !currentId(); }
    bool bof() const { return !currentId(); }
    // The items in the table now.
    int recordCount() const;

    // A field of the current item: Inventory's fields and Price10 to Price19.
    QVariant value(const QString &field) const;
    bool hasField(const QString &field) const;

    // The current item's row id, to come back to it after looking up others.
    Bookmark bookmark() const;
    void setBookmark(Bookmark bookmark);

    // Callers written against the item recordset reach bookmark, setBookmark and hasField here.
    ItemSource &items() { return *this; }

    // A number that changes whenever the source is positioned, refreshed or opened again: what was
    // read from the current item under one number is what its fields still give. Throws like
    // value() when there is no current item.
    quint64 positionStamp() const;

private:
    db::Database &database() const;
    // The current item's row id; nothing when the table is empty.
    std::optional<Bookmark> currentId() const;
    // The current item's values, read when the source was last positioned.
    const QVariantList &currentRow() const;
    int columnOf(const QString &field) const;
    void readColumns() const;
    void readExpandedPrices() const;
    // The current item's values are to be read again (the source moved or was refreshed).
    void repositioned() const;

    db::Database *m_db = nullptr;
    mutable bool m_atFirst = true; // the cursor is on the first item, not yet looked up
    mutable std::optional<Bookmark> m_id;
    mutable QVariantList m_values; // of m_id, empty when that row is no longer there
    mutable bool m_read = false;
    mutable quint64 m_stamp = 0; // raised each time m_read is cleared
    mutable QStringList m_names;
    mutable QHash<QString, int> m_columns; // lower-case field name -> column
    bool m_noMatch = false;
    mutable std::array<QVariant, ExpandedLevels> m_expanded;
    mutable Bookmark m_expandedFor = -1;
};

} // namespace tarvonel
