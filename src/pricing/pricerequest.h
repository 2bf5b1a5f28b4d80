#pragma once

#include "pricing/custompricingrule.h"

#include <QDate>
#include <QString>

namespace tarvonel {

// What one call of the line pricing is asked besides the item and the customer: the quantity,
// the line's code letter, the order's settings and why the price is wanted.
struct PriceRequest {
    enum class Purpose {
        StoreLine, // the line is being added: a special given reports the units it takes
        ShowOnly,  // the price is only shown (the customer product list): no units are taken and
                   // nothing is asked; a special that asks before it is given is left out
    };

    double quantity = 0;         // nQty: units of sale, negative for a credit, decimals for unit sales
    QString dChar;               // the line's code letter; "U" is a unit sale
    QDate invoiceDate;           // the day the order screen was loaded
    QString pricingOption;       // Settings.Pricing_Option ("QEM": cash/delivered prices)
    bool cascadeFlag = false;    // Settings.Cascade_Pricing
    bool cashFlag = false;       // Order_Header.CashFlag of the open order (read under "QEM" only)
    bool ordersListOpen = false; // the customer product list is open: no below-cost guard
    CustomPricingRule custom;    // read only when priceCalcExpanded is set
    Purpose purpose = Purpose::StoreLine;
};

} // namespace tarvonel
