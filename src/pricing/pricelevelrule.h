#pragma once

#include "platform/currency.h"

#include <QtGlobal>

namespace tarvonel {

// One Cust_Pricing row: the price level, adjustment and retail rule of a customer for a price class.
// A default-constructed rule is the one for a class without a row: level 1, no adjustment, retail 1.
struct PriceLevelRule {
    qint32 priceClass = 0;
    qint64 level = 1;                 // Price_Level
    Currency adjustment;              // Price_Adjustment: an amount, or a percentage when adjustmentIsPercent
    bool adjustmentIsPercent = false; // Price_Adj_Pct
    qint64 retailLevel = 1;           // Retail_Level: 0 none, 1..3 Retail1..3, 4 or more a gross margin %
    Currency retailAmount;            // RetailAmount: a fixed retail that wins when not 0
};

} // namespace tarvonel
