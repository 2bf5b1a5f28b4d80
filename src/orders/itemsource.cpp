/*
 * Acts as a lazily positioned cursor over Inventory whose state is a row id, a cached copy of that
 * row, the table's column names, and the Price10 to Price19 values read separately from
 * Inventory_ExpandPrice. Until a find or setBookmark, the cursor stands for the table's first row,
 * looked up only on first use. Each move calls repositioned, which marks the cached row stale and
 * raises the position stamp, so the row is read again on its next access. The extra prices are
 * read again only when the row id differs from the one they were read for. open must come first,
 * because every query goes through database(), which throws while no database is set.
 */
#include "orders/itemsource.h"

#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"

namespace tarvonel {

const QStringList &ItemSource::expandedPriceFields()
{
    static const QStringList fields = [] {
        QStringList out;
        // Gives "Price10" through "Price19", which is the order of m_expanded.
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
    // Refresh also forgets the column names and the extra prices, so both are read again on next
    // use.
    m_atFirst = true;
    m_id.reset();
    repositioned();
    m_names.clear();
    m_columns.clear();
    m_noMatch = false;
    m_expandedFor = -1;
}

db::Database &ItemSource::database() const
{
    if (!m_db)
        throw AppError(AppError::ObjectClosed, "Object invalid or no longer set: the item source is not open.");
    return *m_db;
}

std::optional<ItemSource::Bookmark> ItemSource::currentId() const
{
    if (m_atFirst) {
        // An empty table leaves no id, so eof() and bof() are both true and currentRow throws.
        const QVariant first = database().scalar(QStringLiteral("SELECT rowid FROM Inventory ORDER BY rowid LIMIT 1"));
        m_id = first.isNull() ? std::nullopt : std::optional<Bookmark>(first.toLongLong());
        repositioned();
        m_atFirst = false;
    }
    return m_id;
}

void ItemSource::readColumns() const
{
    if (!m_names.isEmpty())
        return;
    // The statement is only prepared for its column names; the Null rowid matches no row and
    // nothing is read.
    db::Statement row(database(), QStringLiteral("SELECT * FROM Inventory WHERE rowid = ?"), {QVariant()},
                      db::Statement::Reuse::Yes);
    m_names = row.columnNames();
    // Walking backwards lets an earlier column with the same lower-case name overwrite a later
    // one.
    for (int i = m_names.size() - 1; i >= 0; --i)
        m_columns.insert(m_names.at(i).toLower(), i); // the first column of a name wins
}

const QVariantList &ItemSource::currentRow() const
{
    const std::optional<Bookmark> id = currentId();
    if (!id)
        throw AppError(AppError::NoCurrentRecord, "No current record.");
    if (!m_read) {
        // Read once each time the source is positioned, as a cursor reads its row when it moves.
        db::Statement row(database(), QStringLiteral("SELECT * FROM Inventory WHERE rowid = ?"), {*id},
                          db::Statement::Reuse::Yes);
        // A row id that no longer exists gives an empty list, which the check below reports as
        // deleted.
        m_values = row.step() ? row.row() : QVariantList();
        m_read = true;
    }
    if (m_values.isEmpty())
        throw AppError(AppError::RecordDeleted, "Record is deleted."); // by another workstation since it was found
    return m_values;
}

int ItemSource::columnOf(const QString &field) const
{
    readColumns();
    // Field names match regardless of case; an unknown name gives -1.
    return m_columns.value(field.toLower(), -1);
}

bool ItemSource::hasField(const QString &field) const
{
    return columnOf(field) >= 0;
}

int ItemSource::recordCount() const
{
    return int(database().scalar(QStringLiteral("SELECT count(*) FROM Inventory")).toLongLong());
}

bool ItemSource::findFirst(const QString &criteria, const QVariantList &params)
{
    // The condition stands on lines of its own, so that a comment in it cannot take the rest along.
    const QVariant found = database().scalar(QStringLiteral("SELECT rowid FROM Inventory WHERE (\n") + criteria +
                                                 QStringLiteral("\n) ORDER BY rowid LIMIT 1"),
                                             params);
    // noMatch() reports the latest find whether or not it moved the cursor.
    m_noMatch = found.isNull();
    // On a miss, m_id and the cached row are left untouched, so the current item and its stamp
    // stay as they were.
    if (!m_noMatch) {
        m_atFirst = false;
        m_id = found.toLongLong();
        repositioned();
    }
    return !m_noMatch;
}

bool ItemSource::findItem(qint64 itemNumber)
{
    return findFirst(QStringLiteral("Item_Number = ?"), {itemNumber});
}

ItemSource::Bookmark ItemSource::bookmark() const
{
    // currentRow is called for its errors: no current item or a deleted row throw instead of
    // returning an id.
    currentRow();
    return *m_id;
}

void ItemSource::setBookmark(Bookmark bookmark)
{
    // A row id not in Inventory throws before anything changes, so the current item stays.
    if (database().scalar(QStringLiteral("SELECT rowid FROM Inventory WHERE rowid = ?"), {bookmark}).isNull())
        throw AppError(AppError::InvalidBookmark, "Not a valid bookmark.");
    m_atFirst = false;
    m_id = bookmark;
    repositioned();
}

void ItemSource::repositioned() const
{
    m_read = false;
    ++m_stamp;
}

quint64 ItemSource::positionStamp() const
{
    currentRow();
    return m_stamp;
}

QVariant ItemSource::value(const QString &field) const
{
    qsizetype level = -1;
    // The extra price names are checked first, ignoring case, so "price10" reads m_expanded[0] and
    // not Inventory.
    for (qsizetype i = 0; i < ExpandedLevels && level < 0; ++i) {
        if (expandedPriceFields()[i].compare(field, Qt::CaseInsensitive) == 0)
            level = i;
    }
    if (level >= 0) {
        readExpandedPrices();
        return m_expanded[level];
    }
    const int column = columnOf(field);
    // The error carries the field name.
    if (column < 0)
        throw AppError(AppError::ItemNotFound, "Item not found in this collection.", field);
    return currentRow().value(column);
}

void ItemSource::readExpandedPrices() const
{
    // An unpositioned source gives the "no current record" error of any of its fields.
    currentRow();
    const Bookmark here = *m_id;
    // After refresh m_expandedFor is -1, so the next call reads again.
    if (here == m_expandedFor)
        return;
    // The levels are cleared before the query, so if the row is not returned they all read Null.
    m_expanded.fill(QVariant());
    // The item's extra price levels only, through a statement kept for the next item.
    static const QString sql = [] {
        QStringList list;
        for (const QString &field : expandedPriceFields())
            list << QStringLiteral("Inventory_ExpandPrice.") + field;
        return QStringLiteral("SELECT %1 FROM Inventory LEFT JOIN Inventory_ExpandPrice ON "
                              "Inventory.Item_Number = Inventory_ExpandPrice.Item_Number WHERE Inventory.rowid = ?")
            .arg(list.join(QStringLiteral(", ")));
    }();
    db::Statement row(database(), sql, {here}, db::Statement::Reuse::Yes);
    if (row.step()) {
        for (int i = 0; i < ExpandedLevels; ++i)
            m_expanded[i] = row.value(i);
    }
    m_expandedFor = here;
}

} // namespace tarvonel
