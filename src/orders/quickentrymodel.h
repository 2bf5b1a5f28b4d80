#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <vector>

namespace tarvonel {

class QuickEntryTable;

// The quantity grid of quick entry over the scratch table: the typed text (the only editable
// column), description, size, pack, the hidden unit-pricing column, on-hand stock and, in the
// plain grid, the item number. Holds only the row ids in the current order and reads rows in
// blocks as they are shown; an edit is written straight into the scratch row. An entry ending
// in U for an item without unit pricing is refused when unit verification is on.
class QuickEntryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { QtyColumn, DescriptionColumn, SizeColumn, PackColumn, CountedColumn, OnHandColumn, ItemColumn };

    QuickEntryModel(QuickEntryTable &table, bool showItemNumber, bool unitVerify, QObject *parent = nullptr);

    // Sort: by description (alphabetic) or by sort number; re-reads the rows, typed text kept.
    void setAlphabetic(bool alphabetic);
    bool alphabetic() const { return m_alphabetic; }
    // Reads the rows again in the current order.
    void requery();

    static QString caption(Column column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Writes the typed text (trimmed) into the scratch row; false, with unitEntryRefused
    // emitted and nothing written, for a unit entry the item cannot take.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // A field of the row: Item_Number, Description, Size, Pack, Qty2, Inventory_Counted, Qty ...
    QVariant value(int row, const QString &field) const;
    // True when the row's unit upcharge or unit price is not 0.
    bool unitPricingOk(int row) const;

signals:
    void unitEntryRefused(int row);

private:
    static constexpr int BlockSize = 200;
    const QVariantList &rowValues(int row) const;
    bool isRow(const QModelIndex &index) const
    {
        return index.isValid() && index.model() == this && index.row() < int(m_ids.size()) &&
               index.column() < columnCount();
    }

    QuickEntryTable &m_table;
    bool m_showItemNumber;
    bool m_unitVerify;
    bool m_alphabetic = true;
    std::vector<qint64> m_ids;
    mutable QHash<qint64, QVariantList> m_cache;
};

} // namespace tarvonel
