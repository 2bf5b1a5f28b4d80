#pragma once

#include "customers/lazyrowsmodel.h"

namespace tarvonel {

// A customer's contract items (Cust_Authorized) with the item's description, in the items'
// sequence or description order: number, description, price, retail, percent flag and the UPC
// field. A contract item whose item is not in Inventory is left out. Read-only, rows read when
// shown.
class ContractItemsModel : public LazyRowsModel {
    Q_OBJECT
public:
    enum Column { NumberColumn, DescriptionColumn, PriceColumn, RetailColumn, PercentColumn, UpcColumn, ColumnCount };
    enum class Order { Sequence, Description };

    explicit ContractItemsModel(db::Database &db, QObject *parent = nullptr);

    // The contract items of the customer whose number is the text.
    void setCustomer(const QString &customer, Order order);
};

} // namespace tarvonel
