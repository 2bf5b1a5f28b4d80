#pragma once

#include "customers/customerproductlist.h"
#include "customers/lazyrowsmodel.h"

#include <functional>

namespace tarvonel {

// The customer product list's grid: the listed items, read in blocks as the view asks for them,
// with the prices and order quantities the list keeps for them. Only "Order QTY" takes typing; a
// typed quantity is handed to the writer at once.
class CustomerProductListModel : public LazyRowsModel {
    Q_OBJECT
public:
    enum Column {
        QuantityColumn,
        ItemColumn,
        DescriptionColumn,
        SizeColumn,
        PackColumn,
        PriceColumn,
        TaxColumn,
        YourPriceColumn
    };
    // Keeps a typed quantity for the row of that row id; false when it is refused.
    using Writer = std::function<bool(qint64 rowId, const QString &typed)>;

    CustomerProductListModel(db::Database &db, const CustomerProductList &list, Writer writer,
                             QObject *parent = nullptr);

    // Shows the rows of a selection (read again from the database).
    void showSelection(const CustomerProductList::Selection &selection);
    qint64 rowId(int row) const;

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    const CustomerProductList &m_list;
    Writer m_writer;
};

} // namespace tarvonel
