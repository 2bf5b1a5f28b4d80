#pragma once

#include "platform/currency.h"
#include "pricing/otpamounts.h"
#include "pricing/priceresult.h"

#include <QString>

namespace tarvonel {

// The figures of one priced line, as a value: its prices, cost, cost bases, messages, change
// flags and other-tobacco taxes. The line adder builds them for each line it adds.
struct LinePricing {
    Currency wsPrice;   // price charged per unit
    Currency wsPrice2;  // list price per unit
    Currency wsRetail;  // suggested retail
    Currency wsCost;    // unit cost
    Currency wsNet;     // net-cost base of the other-tobacco taxes
    Currency wsBase;    // base-cost base of the other-tobacco taxes
    QString spMessage;  // message of the special applied
    QString subMessage; // subclass discount description
    OtpAmounts otp;     // other-tobacco tax per unit on the price and on the cost, by level

    qint32 calcSelectCode = 0; // change flags of the line

    // Takes what one pricing gave: the prices always, the others where the pricing set them.
    void take(const PriceResult &result)
    {
        wsPrice = result.wsPrice;
        wsPrice2 = result.wsPrice2;
        wsRetail = result.wsRetail;
        if (result.wsCost)
            wsCost = *result.wsCost;
        if (result.spMessage)
            spMessage = *result.spMessage;
        if (result.subMessage)
            subMessage = *result.subMessage;
        if (result.calcSelectCode)
            calcSelectCode = *result.calcSelectCode;
    }
};

} // namespace tarvonel
