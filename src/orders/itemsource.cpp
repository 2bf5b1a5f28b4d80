#include "orders/itemsource.h"

#include "platform/db/database.h"

namespace tarvonel {

const QStringList &ItemSource::expandedPriceFields()
{
    static const QStringList fields = [] {
        QStringList out;
        for (int level = 10; level < 10 + ExpandedLevels; ++level)
            out << QStringLiteral("Price%1").arg(level);
        return out;
    }();
    return fields;
}

QString ItemSource::joinSql()
{
    QStringList list{QStringLiteral("Inventory.*")};
    for (const QString &field : expandedPriceFields())
        list << QStringLiteral("Inventory_ExpandPrice.") + field;
    return QStringLiteral("SELECT %1 FROM Inventory LEFT JOIN Inventory_ExpandPrice ON "
                          "Inventory.Item_Number = Inventory_ExpandPrice.Item_Number")
        .arg(list.join(QStringLiteral(", ")));
}

void ItemSource::open(db::Database &db)
{
    m_db = &db;
    // Row ids only: the whole item table is never held in memory.
    m_items = db.openRecordset(QStringLiteral("SELECT * FROM Inventory"));
    m_expandedFor = -1;
}

void ItemSource::refresh()
{
    m_items.requery();
    m_expandedFor = -1;
}

bool ItemSource::findFirst(const QString &criteria, const QVariantList &params)
{
    return m_items.findFirst(criteria, params);
}

bool ItemSource::findItem(qint64 itemNumber)
{
    return findFirst(QStringLiteral("Item_Number = ?"), {itemNumber});
}

QVariant ItemSource::value(const QString &field) const
{
    qsizetype level = -1;
    for (qsizetype i = 0; i < ExpandedLevels && level < 0; ++i) {
        if (expandedPriceFields()[i].compare(field, Qt::CaseInsensitive) == 0)
            level = i;
    }
    if (level < 0)
        return m_items.value(field);
    readExpandedPrices();
    return m_expanded[level];
}

void ItemSource::readExpandedPrices() const
{
    // An unpositioned source gives the "no current record" error of any of its fields.
    m_items.value(QStringLiteral("Item_Number"));
    const db::Recordset::Bookmark current = m_items.bookmark();
    if (current == m_expandedFor)
        return;
    m_expanded.fill(QVariant());
    db::Recordset row = m_db->openRecordset(joinSql() + QStringLiteral(" WHERE Inventory.rowid = ?"), {current}, true);
    if (!row.eof()) {
        for (int i = 0; i < ExpandedLevels; ++i)
            m_expanded[i] = row.value(expandedPriceFields()[i]);
    }
    m_expandedFor = current;
}

} // namespace tarvonel
