#pragma once

#include "orders/quickselection.h"

namespace tarvonel {

// The window that opened the record selection: the order screen's quick entry or the product
// list. OK hands it the selection; Cancel hands it nothing.
class QuickSelectCaller {
public:
    virtual ~QuickSelectCaller() = default;
    // The order screen takes the whole selection; the product list takes the category and class
    // ranges and clears its search (searchText and its search box).
    virtual void takeQuickSelection(const QuickSelection &selection) = 0;
};

} // namespace tarvonel
