#pragma once

#include "customers/lazyrowsmodel.h"

namespace tarvonel {

// A customer's price-class rules (Cust_Pricing) with each class's description, in class order:
// class, description, price level, adjustment, percent flag, retail level and retail amount.
// A rule whose class is not in Price_Classes is left out. Read-only, rows read when shown.
class PriceAdjustmentsModel : public LazyRowsModel {
    Q_OBJECT
public:
    enum Column {
        ClassColumn,
        DescriptionColumn,
        LevelColumn,
        AdjustmentColumn,
        PercentColumn,
        RetailLevelColumn,
        RetailAmountColumn,
        ColumnCount
    };

    explicit PriceAdjustmentsModel(db::Database &db, QObject *parent = nullptr);

    // The rules of the customer whose number is the text.
    void setCustomer(const QString &customer);
};

} // namespace tarvonel
