#pragma once

#include "platform/exactnumber.h"

#include <QtGlobal>

namespace tarvonel {

// The one rule for an item's pack as the units a case holds, wherever a line divides by it or
// stores it: a pack below 1 (none, 0, or a negative one from the host) counts as 1.
class PackRule {
public:
    static qint64 unitsPerCase(qint64 pack) { return pack < 1 ? 1 : pack; }
    static double unitsPerCase(double pack) { return pack < 1 ? 1.0 : pack; }
    static ExactNumber unitsPerCase(const ExactNumber &pack) { return pack < ExactNumber(1) ? ExactNumber(1) : pack; }
    // The units per case as the exact divisor of a case's price, cost or units.
    static ExactNumber divisor(qint64 pack) { return ExactNumber(unitsPerCase(pack)); }
};

} // namespace tarvonel
