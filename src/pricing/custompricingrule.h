#pragma once

#include "platform/exactnumber.h"

#include <QtGlobal>

namespace tarvonel {

// The salesperson's custom pricing rule while it is switched on (chosen in the custom pricing dialog).
struct CustomPricingRule {
    enum Select : qint32 { Off = 0, CostPlus = 1, PriceLevel = 2, LastPriceCharged = 3 };

    qint32 calcSelect = Off;
    ExactNumber calcCostPlus; // the gross margin % of cost plus
    qint64 calcListLevel = 1; // the price level 1 to 4 of the price-level rule
};

} // namespace tarvonel
