#pragma once

#include "orders/windows/quickentrygrid.h"

namespace tarvonel {

// The quick-entry grid with the customer's order history of the current item and its vendor,
// kept in the local data database.
class QuickEntryHistoryWindow : public QuickEntryGrid {
    Q_OBJECT
public:
    QuickEntryHistoryWindow(UiContext &context, OrderEntryWindow &orderEntry, const QuickEntryCriteria &criteria,
                            QWidget *parent = nullptr);
};

} // namespace tarvonel
