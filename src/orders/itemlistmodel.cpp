/*
 * Lists the items whose description starts with the typed text, holding one open recordset from
 * the last search rather than copies of its rows. Each data() call moves that recordset's cursor
 * to the asked row with seek and reads the description or item number there. seek starts from the
 * current position, the first row or the last row, whichever is nearest.
 */
#include "orders/itemlistmodel.h"

#include "platform/db/database.h"
#include "platform/valueconversions.h"

#include <cstdlib>

namespace tarvonel {

ItemListModel::ItemListModel(db::Database &db, QObject *parent) : QAbstractListModel(parent), m_db(db)
{
}

QString ItemListModel::listSql()
{
    return QStringLiteral(
        "SELECT Item_Number, Description FROM Inventory WHERE Description LIKE ? ESCAPE '\\' ORDER BY Description");
}

QString ItemListModel::likePattern(const QString &typed)
{
    // "COLA" becomes the pattern of "COLA*"; Database::likePattern escapes it for the query's
    // ESCAPE '\\'.
    return db::Database::likePattern(typed + QLatin1Char('*'));
}

void ItemListModel::setSearch(const QString &typed)
{
    beginResetModel();
    m_rows = m_db.openRecordset(listSql(), {likePattern(typed)}, true);
    endResetModel();
}

int ItemListModel::count() const
{
    // Before the first search the recordset is not open and the list has no rows.
    return m_rows.isOpen() ? m_rows.recordCount() : 0;
}

bool ItemListModel::seek(int row) const
{
    const int n = count();
    if (row < 0 || row >= n)
        return false;
    int at = m_rows.absolutePosition();
    // Start over from the first row when the position is unknown or the target is nearer to row 0:
    // at 50, row 10 is 40 away, which is more than 10.
    if (at < 0 || std::abs(at - row) > row) {
        m_rows.moveFirst();
        at = 0;
    }
    // With 100 rows, going from row 0 to row 95 jumps to the last row and steps back 4 rather than
    // forward 95.
    if (std::abs(n - 1 - row) < std::abs(at - row)) {
        m_rows.moveLast();
        at = n - 1;
    }
    for (; at < row; ++at)
        m_rows.moveNext();
    for (; at > row; --at)
        m_rows.movePrevious();
    return true;
}

qint64 ItemListModel::itemNumberAt(int row) const
{
    return seek(row) ? conv::toLong(m_rows.value(0)) : 0;
}

db::Recordset::Bookmark ItemListModel::bookmarkAt(int row) const
{
    return seek(row) ? m_rows.bookmark() : -1;
}

int ItemListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ItemListModel::data(const QModelIndex &index, int role) const
{
    // Only column 0 of a valid index that seek can reach has data.
    if (!index.isValid() || index.column() != 0 || !seek(index.row()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return conv::toText(m_rows.value(1));
    case NumberRole:
        return m_rows.value(0);
    default:
        return {};
    }
}

} // namespace tarvonel
