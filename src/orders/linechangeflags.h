#pragma once

#include <QtGlobal>

namespace tarvonel {

// The change flags of an order line (Order_Detail.Location): a whole number whose decimal digits,
// zero-padded to four and read from the left, mark the price, description, size and pack as
// changed ("1") or not ("0"). Flags are only ever set, never cleared.
class LineChangeFlags {
public:
    enum Flag { Price = 0, Description = 1, Size = 2, Pack = 3 };

    // The stored number with the flag set; a number of more than four digits keeps only its first
    // four once a flag is set.
    static qint64 set(qint64 location, Flag flag);
    static bool isSet(qint64 location, Flag flag);
};

} // namespace tarvonel
