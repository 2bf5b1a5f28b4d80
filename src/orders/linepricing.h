#pragma once

#include "platform/currency.h"

#include <QString>

namespace tarvonel {

// The figures of the line being priced: what pricing and the other-tobacco tax calculation leave
// for it (prices, cost, taxes, messages, change flags), with the custom pricing choice that
// pricing reads. The line's code letters travel with each request instead.
struct LinePricing {
    Currency wsPrice;   // price charged per unit
    Currency wsPrice2;  // list price per unit
    Currency wsRetail;  // suggested retail
    Currency wsCost;    // unit cost
    Currency wsNet;     // net-cost base of the other-tobacco taxes
    Currency wsBase;    // base-cost base of the other-tobacco taxes
    QString spMessage;  // message of the special applied
    QString subMessage; // subclass discount description

    Currency OTP_amountState; // other-tobacco tax per unit on the price, by level
    Currency OTP_amountCounty;
    Currency OTP_amountCity;
    Currency OTP_costState; // and on the cost
    Currency OTP_costCounty;
    Currency OTP_costCity;
    double taxunits = 0.0; // the taxed units

    qint32 calcSelectCode = 0; // change flags of the line
    qint32 calcSelect = 0;     // custom pricing: 0 off, 1 cost plus, 2 price level, 3 last price
    double calcCostPlus = 0.0;
    qint32 calcListLevel = 0;
};

} // namespace tarvonel
