#pragma once

#include "platform/currency.h"
#include "pricing/specialuse.h"

#include <QString>
#include <optional>

namespace tarvonel {

// The outcome of pricing one line. The optional members are set only when the pricing sets the
// order screen's variable of the same name; otherwise the caller keeps what it had.
struct PriceResult {
    Currency wsPrice;                     // price of one unit of sale, rounded to the cent
    Currency wsPrice2;                    // the customer's list price per case, not rounded
    Currency wsRetail;                    // suggested retail of one unit
    std::optional<Currency> wsCost;       // unit sales only: BaseCost / Pack, rounded
    std::optional<QString> spMessage;     // the message of a valid special
    std::optional<QString> subMessage;    // the subclass discount text ("" for a zero discount)
    std::optional<qint32> calcSelectCode; // 1000 when custom pricing was applied
    std::optional<SpecialUse> specialUse; // a special given to a stored line
};

} // namespace tarvonel
