#pragma once

#include "orders/windows/quickentrygrid.h"

namespace tarvonel {

// The plain quick-entry grid: the selected items with their item numbers, kept in temp.mdb.
class Ord_Input : public QuickEntryGrid {
    Q_OBJECT
public:
    Ord_Input(UiContext &context, frmOrderEntry &orderEntry, QWidget *parent = nullptr);
};

} // namespace tarvonel
