/*
 * Presents the quick-entry table as a Qt table model. requery reads the rowids in display order,
 * and cell values are read lazily in blocks of rows cached by rowid. Only the quantity column is
 * editable: setData checks a unit entry, writes Qty2 straight to the table and drops that row from
 * the cache so the next read shows the stored text. The model holds the table by reference, so the
 * table must outlive it.
 */
#include "orders/quickentrymodel.h"

#include "orders/orderlinesmodel.h"
#include "orders/quickentrytable.h"
#include "platform/db/statement.h"
#include "platform/valueconversions.h"

#include <QStringList>
#include <array>

namespace tarvonel {

namespace {

// The fields read for a row, in this order; the first seven are the columns.
const QStringList RowFields{QStringLiteral("Qty2"),
                            QStringLiteral("Description"),
                            QStringLiteral("Size"),
                            QStringLiteral("Pack"),
                            QStringLiteral("Inventory_Counted"),
                            QStringLiteral("Inventory_Onhand"),
                            QStringLiteral("Item_Number"),
                            QStringLiteral("Qty"),
                            QStringLiteral("Upc_Number"),
                            QStringLiteral("Sequence")};

// Indexed by Column; the first seven RowFields hold the values under these captions.
constexpr std::array<const char *, 7> Captions{"Enter Qty  ", "Description", "Size",  "Pack ",
                                               "Counted  ",   "On-Hand  ",   "Item #"};

bool isNumberColumn(int column)
{
    // These columns are right-aligned and shown through numberText; the others as plain text.
    return column == QuickEntryModel::PackColumn || column == QuickEntryModel::CountedColumn ||
           column == QuickEntryModel::OnHandColumn || column == QuickEntryModel::ItemColumn;
}

} // namespace

QuickEntryModel::QuickEntryModel(QuickEntryTable &table, bool showItemNumber, bool unitVerify, QObject *parent)
    : QAbstractTableModel(parent)
    , m_table(table)
    , m_showItemNumber(showItemNumber)
    , m_unitVerify(unitVerify)
{
}

QString QuickEntryModel::caption(Column column)
{
    // Captions has seven entries, so column must be one of the seven columns.
    return QString::fromLatin1(Captions[column]);
}

void QuickEntryModel::setAlphabetic(bool alphabetic)
{
    m_alphabetic = alphabetic;
    // Changing the order rereads the rowids at once.
    requery();
}

void QuickEntryModel::requery()
{
    std::vector<qint64> ids;
    {
        // rowid breaks ties, so rows with the same Description or Sequence keep a stable order
        // between requeries.
        db::Statement ordered(m_table.database(),
                              QStringLiteral("SELECT rowid FROM %1 ORDER BY %2, rowid")
                                  .arg(m_table.qualifiedName(),
                                       m_alphabetic ? QStringLiteral("Description") : QStringLiteral("Sequence")));
        // All rowids are read before beginResetModel, so views see the reset only once the new
        // list is ready.
        while (ordered.step())
            ids.push_back(ordered.value(0).toLongLong());
    }
    beginResetModel();
    m_ids = std::move(ids);
    // Cached values are dropped with the old ids because the rows may have changed.
    m_cache.clear();
    endResetModel();
}

const QVariantList &QuickEntryModel::rowValues(int row) const
{
    // The row must be within m_ids; value() and data() check this before calling.
    const qint64 id = m_ids[size_t(row)];
    auto found = m_cache.constFind(id);
    if (found != m_cache.constEnd())
        return *found;

    // Reads the block of rows around this one in a single statement.
    const int first = row - row % BlockSize;
    const int last = std::min(int(m_ids.size()), first + BlockSize);
    QStringList marks;
    QVariantList params;
    for (int r = first; r < last; ++r) {
        marks << QStringLiteral("?");
        params << m_ids[size_t(r)];
    }
    // Once the cache holds more than twenty blocks it is emptied whole, bounding its size; rows
    // are then fetched again as they are asked for.
    if (m_cache.size() > 20 * BlockSize)
        m_cache.clear();
    db::Statement block(
        m_table.database(),
        QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (%3)")
            .arg(RowFields.join(QStringLiteral(", ")), m_table.qualifiedName(), marks.join(QLatin1Char(','))),
        params);
    while (block.step()) {
        QVariantList values = block.row();
        // The rowid is the first selected column and is taken off, so each cached list lines up
        // with RowFields by index.
        const qint64 rowId = values.takeFirst().toLongLong();
        m_cache.insert(rowId, values);
    }
    // A row removed meanwhile reads as empty.
    found = m_cache.constFind(id);
    if (found == m_cache.constEnd())
        found = m_cache.insert(id, QVariantList(RowFields.size()));
    return *found;
}

QVariant QuickEntryModel::value(int row, const QString &field) const
{
    if (row < 0 || row >= int(m_ids.size()))
        return {};
    for (int i = 0; i < RowFields.size(); ++i) {
        // Field names match without regard to case; a name not in RowFields gives null.
        if (RowFields[i].compare(field, Qt::CaseInsensitive) == 0)
            return rowValues(row)[i];
    }
    return {};
}

bool QuickEntryModel::unitPricingOk(int row) const
{
    // Unit pricing is allowed when either the counted quantity or Qty is non-zero.
    return conv::toDouble(value(row, QStringLiteral("Inventory_Counted"))) != 0 ||
           conv::toDouble(value(row, QStringLiteral("Qty"))) != 0;
}

int QuickEntryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size());
}

int QuickEntryModel::columnCount(const QModelIndex &parent) const
{
    // Item # is the last column, so hiding it only lowers the count by one.
    return parent.isValid() ? 0 : (m_showItemNumber ? ItemColumn + 1 : ItemColumn);
}

QVariant QuickEntryModel::data(const QModelIndex &index, int role) const
{
    if (!isRow(index))
        return {};
    // The column index is used directly as the RowFields position, which holds for the seven
    // column fields.
    const QVariant &value = rowValues(index.row())[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return isNumberColumn(index.column()) ? QVariant(OrderLinesModel::numberText(value))
                                              : QVariant(conv::toText(value));
    case Qt::EditRole:
        // Editing shows plain text even in number columns, not the numberText form.
        return conv::toText(value);
    case Qt::TextAlignmentRole:
        return isNumberColumn(index.column()) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                              : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant QuickEntryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Bounded by columnCount, so a hidden Item # column has no header.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return caption(Column(section));
}

Qt::ItemFlags QuickEntryModel::flags(const QModelIndex &index) const
{
    if (!isRow(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == QtyColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

bool QuickEntryModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || index.column() != QtyColumn || !isRow(index))
        return false;
    const QString typed = conv::toText(value).trimmed();
    const int row = index.row();
    // A refused unit entry writes nothing; the row is reported through unitEntryRefused instead.
    if (QuickEntryTable::unitEntryRefused(m_unitVerify, typed, this->value(row, QStringLiteral("Inventory_Counted")),
                                          this->value(row, QStringLiteral("Qty")))) {
        emit unitEntryRefused(row);
        return false;
    }
    const qint64 id = m_ids[size_t(row)];
    // The trimmed text is stored as typed, not converted to a number.
    m_table.database().execute(QStringLiteral("UPDATE %1 SET Qty2 = ? WHERE rowid = ?").arg(m_table.qualifiedName()),
                               {typed, id});
    // Removing the cached row makes the next read fetch its block again, picking up the new Qty2.
    m_cache.remove(id);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

} // namespace tarvonel
