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
// Inventory_ExpandPrice (Null where the item has no extra prices). It holds only the row ids of
// the items; its current row is the item that line entry adds and pricing prices, positioned
// with findFirst on Inventory's own fields.
class ItemSource {
public:
    static constexpr int ExpandedLevels = 10;   // Price10 to Price19

    // Inventory left-joined with its extra price levels, as one query.
    static QString joinSql();
    static const QStringList &expandedPriceFields();

    void open(db::Database &db);
    bool isOpen() const { return m_items.isOpen(); }
    // Re-reads the items; the cursor goes to the first one.
    void refresh();

    // Finds the first item meeting an SQL condition on Inventory's fields ("?" parameters bound).
    bool findFirst(const QString &criteria, const QVariantList &params = {});
    bool findItem(qint64 itemNumber);
    bool noMatch() const { return m_items.noMatch(); }
    bool eof() const { return m_items.eof(); }
    bool bof() const { return m_items.bof(); }
    int recordCount() const { return m_items.recordCount(); }

    // A field of the current item: Inventory's fields and Price10 to Price19.
    QVariant value(const QString &field) const;

    // The Inventory rows themselves, for editing the current item.
    db::Recordset &items() { return m_items; }

private:
    void readExpandedPrices() const;

    db::Database *m_db = nullptr;
    db::Recordset m_items;
    mutable std::array<QVariant, ExpandedLevels> m_expanded;
    mutable db::Recordset::Bookmark m_expandedFor = -1;
};

} // namespace tarvonel
