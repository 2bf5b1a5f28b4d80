#pragma once

#include <QtGlobal>

namespace tarvonel {

// What the record selection chose: a sales-category range, a price-class range, a vendor
// (-1 for every vendor) and whether the customer's history is to be shown.
struct QuickSelection {
    qint32 catLow = 1;
    qint32 catHigh = 12;
    qint32 classLow = 1;
    qint32 classHigh = 999;
    qint32 vendor = -1;
    bool showHistory = false;     // "Show Customer History": the grid with the history pane
    bool onlyWithHistory = false; // "Only Display Items w/History", counted only with showHistory

    bool operator==(const QuickSelection &) const = default;
};

} // namespace tarvonel
