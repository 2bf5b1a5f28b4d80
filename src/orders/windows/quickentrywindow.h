#pragma once

#include "orders/windows/quickentrygrid.h"

namespace tarvonel {

// The plain quick-entry grid: the selected items with their item numbers, kept in temp.mdb.
class QuickEntryWindow : public QuickEntryGrid {
    Q_OBJECT
public:
    QuickEntryWindow(UiContext &context, OrderEntryWindow &orderEntry, const QuickEntryCriteria &criteria,
                     QWidget *parent = nullptr);
};

} // namespace tarvonel
