#pragma once

#include "platform/currency.h"
#include "platform/exactnumber.h"

#include <QtGlobal>

namespace tarvonel {

// One Cust_Authorized row: a customer's contract price and retail for an item.
struct ContractItem {
    qint64 itemNumber = 0;
    bool isPercent = false; // Is_Percent: Item_Price is a percentage
    ExactNumber itemUpc;    // Item_UPC: 1 makes a percentage a markup on BaseCost
    Currency itemPrice;     // Item_Price
    Currency itemRetail;    // Item_Retail; 0 when none
};

} // namespace tarvonel
