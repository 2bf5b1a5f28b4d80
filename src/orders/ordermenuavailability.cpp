#include "orders/ordermenuavailability.h"

namespace tarvonel {

QMap<QString, OrderMenuAvailability::State> OrderMenuAvailability::compute(const Mode &mode)
{
    const bool open = mode.order != Order::None;
    const bool recalled = mode.order == Order::Recalled;
    const bool route = mode.routeMode;
    QMap<QString, State> out;
    auto set = [&out](const QString &name, bool enabled, bool visible = true) {
        out[name] = State{enabled, visible, std::nullopt};
    };

    // Always available.
    for (const char *name :
         {"mnuFile", "mnuFileExit", "mnuEdit", "mnuNew", "mnuRecall", "mnuSubProf", "mnuTools", "mnuRunning",
          "mnuOptions", "mnuAddExisting", "mnuAutoScan", "mnuEditQty", "mnuHide", "Command3", "Command7", "Command2"})
        set(QLatin1String(name), true);

    // Available while an order is open.
    for (const char *name : {"mnuDelete", "mnuChangeLine", "mnuDeleteLine", "mnuSubT", "mnuOrderMessage", "mnuQuick",
                             "mnuCustInfo", "mnuSort", "mnuSortLine", "mnuSortCat", "Command6"})
        set(QLatin1String(name), open);
    for (int i = 1; i <= 10; ++i)
        set(QStringLiteral("mnu%1").arg(i, 2, 10, QLatin1Char('0')), open);
    // Enabled with an order, but never shown.
    set(QStringLiteral("Command4"), open, false);

    // Opened only by a recalled order: its status can go back to not transmitted (outside
    // route-sales mode), and deal sheets are offered.
    set(QStringLiteral("mnuStatus"), recalled && mode.transmitted && !route);
    set(QStringLiteral("mnuDeals"), recalled);

    set(QStringLiteral("mnuPriceQuote"), open && !route && !mode.printingDisabled);
    set(QStringLiteral("mnuInvoice"), open && route);
    // A recalled order opens for editing in either mode; a new one only outside route-sales mode.
    for (const char *name : {"mnuReceive", "mnuQAll", "mnuProd"})
        set(QLatin1String(name), recalled || (open && !route));
    for (const char *name : {"mnuPayments", "mnuRegister", "mnuPayList"})
        set(QLatin1String(name), route);
    set(QStringLiteral("mnuMultiple"), !route);

    set(QStringLiteral("mnuReports"), !mode.printingDisabled);
    set(QStringLiteral("mnuOrders"), true);

    // Custom pricing is switched off by every change of the screen's state.
    out[QStringLiteral("mnuCustom")] = State{mode.priceCalcExpanded, true, false};

    set(QStringLiteral("FrameInput"), open, open);
    const bool shortcuts = open && !mode.hideShortcuts;
    set(QStringLiteral("Frame3"), shortcuts, shortcuts);
    return out;
}

QStringList OrderMenuAvailability::names()
{
    return compute({}).keys();
}

} // namespace tarvonel
