#include "orders/itemsource.h"

#include "platform/apperror.h"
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
    // Nothing is read here: the first item is looked up when it is first asked for.
    m_db = &db;
    refresh();
}

void ItemSource::refresh()
{
    m_row.close();
    m_atFirst = true;
    m_noMatch = false;
    m_expandedFor = -1;
}

void ItemSource::moveTo(const QVariant &rowId) const
{
    // One row by its id: an updatable recordset of it reads the row again when the file changes.
    m_row = database().openRecordset(QStringLiteral("SELECT * FROM Inventory WHERE rowid = ?"), {rowId});
    m_atFirst = false;
}

db::Database &ItemSource::database() const
{
    if (!m_db)
        throw AppError(3420, "Object invalid or no longer set: the item source is not open.");
    return *m_db;
}

const db::Recordset &ItemSource::current() const
{
    if (m_atFirst)
        moveTo(database().scalar(QStringLiteral("SELECT rowid FROM Inventory ORDER BY rowid LIMIT 1")));
    return m_row;
}

int ItemSource::recordCount() const
{
    return int(database().scalar(QStringLiteral("SELECT count(*) FROM Inventory")).toLongLong());
}

bool ItemSource::findFirst(const QString &criteria, const QVariantList &params)
{
    // The condition stands on lines of its own, so that a comment in it cannot take the rest along.
    const QVariant found = database().scalar(
        QStringLiteral("SELECT rowid FROM Inventory WHERE (\n") + criteria + QStringLiteral("\n) ORDER BY rowid LIMIT 1"),
        params);
    m_noMatch = found.isNull();
    if (!m_noMatch)
        moveTo(found);
    return !m_noMatch;
}

bool ItemSource::findItem(qint64 itemNumber)
{
    return findFirst(QStringLiteral("Item_Number = ?"), {itemNumber});
}

void ItemSource::setBookmark(Bookmark bookmark)
{
    if (database().scalar(QStringLiteral("SELECT rowid FROM Inventory WHERE rowid = ?"), {bookmark}).isNull())
        throw AppError(3159, "Not a valid bookmark.");
    moveTo(bookmark);
}

QVariant ItemSource::value(const QString &field) const
{
    qsizetype level = -1;
    for (qsizetype i = 0; i < ExpandedLevels && level < 0; ++i) {
        if (expandedPriceFields()[i].compare(field, Qt::CaseInsensitive) == 0)
            level = i;
    }
    if (level < 0)
        return current().value(field);
    readExpandedPrices();
    return m_expanded[level];
}

void ItemSource::readExpandedPrices() const
{
    // An unpositioned source gives the "no current record" error of any of its fields.
    current().value(QStringLiteral("Item_Number"));
    const Bookmark here = m_row.bookmark();
    if (here == m_expandedFor)
        return;
    m_expanded.fill(QVariant());
    db::Recordset row = m_db->openRecordset(joinSql() + QStringLiteral(" WHERE Inventory.rowid = ?"), {here}, true);
    if (!row.eof()) {
        for (int i = 0; i < ExpandedLevels; ++i)
            m_expanded[i] = row.value(expandedPriceFields()[i]);
    }
    m_expandedFor = here;
}

} // namespace tarvonel
