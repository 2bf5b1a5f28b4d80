#pragma once

#include "customers/customerproductlist.h"
#include "customers/lazyrowsmodel.h"

#include <QHash>
#include <functional>

namespace tarvonel {

// The customer product list's grid: the listed items with their computed prices, read in blocks
// as the view asks for them. Only "Order QTY" takes typing; a typed quantity is stored in its row
// at once through the writer.
class CustomerProductListModel : public LazyRowsModel {
    Q_OBJECT
public:
    enum Column { QuantityColumn, ItemColumn, DescriptionColumn, SizeColumn, PackColumn, PriceColumn, TaxColumn,
                  YourPriceColumn };
    // Stores a typed quantity in the row of that row id; false when it is refused.
    using Writer = std::function<bool(qint64 rowId, const QString &typed)>;

    CustomerProductListModel(db::Database &db, Writer writer, QObject *parent = nullptr);

    // Shows the rows of a selection (read again from the database).
    void showSelection(const CustomerProductList::Selection &selection);
    qint64 rowId(int row) const;

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    Writer m_writer;
    QHash<int, QString> m_typed;   // quantities stored since the rows were read, by row
};

} // namespace tarvonel
