#pragma once

#include "platform/currency.h"

#include <QString>

namespace tarvonel {

// The line values the other-tobacco taxes are computed on.
struct OtpLine {
    QString dChar;    // the line's code letter; "U" is a unit sale
    Currency wsPrice; // the line price from the pricing (base of options 4 and 5)
    Currency wsNet;   // the item's NetCost (base of option 2)
    Currency wsBase;  // the item's BaseCost (base of option 3 and of the cost side of option 5)
};

} // namespace tarvonel
