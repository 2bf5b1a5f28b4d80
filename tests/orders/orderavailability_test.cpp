/*
 * Checks that OrderMenuAvailability::compute gives each named menu item, button and frame the
 * expected state, and that the order screen applies it to its real controls. The Matrix table
 * holds one row per control, with its expected enabled flag in each of eight screen states; the
 * first test pairs every state with its column of Row through a pointer to member and compares the
 * whole table. The second test changes one flag of a Mode at a time to check printing, expanded
 * pricing, hidden shortcuts, visibility and the checked state. The parameterized window test opens
 * the screen outside and in route-sales mode and compares its controls with the no-order and
 * new-order columns before, during and after a new order.
 */
#include "orders/ordermenuavailability.h"
#include "orders/windows/orderentrywindow.h"
#include "orderscreenfixture.h"

#include <QMenu>
#include <gtest/gtest.h>

using namespace tarvonel;
using Order = OrderMenuAvailability::Order;
using Mode = OrderMenuAvailability::Mode;

namespace {

// The availability of each item in the eight states of the screen, printing on and expanded
// pricing off: no order open, a new order open, a recalled order not yet transmitted and a
// recalled order with a status, each outside and in route-sales mode.
struct Row {
    // The object name that keys compute's result and that the window test looks its control up by,
    // so a renamed control must be renamed in both places.
    const char *name;
    // Each flag is the expected enabled state in one screen state: "Out" is outside route-sales
    // mode and "Route" is in it, and the states table in the first test points each label at one
    // of these fields.
    bool noneOut;
    bool noneRoute;
    bool newOut;
    bool newRoute;
    bool recalledOut;
    bool recalledRoute;
    // The "sent" pair is a recalled order whose Mode has transmitted set.
    bool sentOut;
    bool sentRoute;
};

// A control listed here must also be returned by compute, or the first test stops at its ASSERT,
// and must exist on the screen, or the window test reports "no control".
const Row Matrix[] = {
    // Always available.
    {"mnuFileExit", true, true, true, true, true, true, true, true},
    {"mnuNew", true, true, true, true, true, true, true, true},
    {"mnuRecall", true, true, true, true, true, true, true, true},
    {"mnuSubProf", true, true, true, true, true, true, true, true},
    {"mnuRunning", true, true, true, true, true, true, true, true},
    {"mnuAddExisting", true, true, true, true, true, true, true, true},
    {"mnuAutoScan", true, true, true, true, true, true, true, true},
    {"mnuEditQty", true, true, true, true, true, true, true, true},
    {"mnuHide", true, true, true, true, true, true, true, true},
    {"Command3", true, true, true, true, true, true, true, true},
    {"Command7", true, true, true, true, true, true, true, true},
    {"Command2", true, true, true, true, true, true, true, true},
    {"mnuReports", true, true, true, true, true, true, true, true},
    {"mnuOrders", true, true, true, true, true, true, true, true},
    // Only with an order, in one mode or the other. A recalled order also offers deal sheets and,
    // in either mode, the handheld, the history-only quick entry and the product list; one with
    // a status can be set back to not transmitted outside route-sales mode.
    {"mnuPriceQuote", false, false, true, false, true, false, true, false},
    {"mnuInvoice", false, false, false, true, false, true, false, true},
    {"mnuStatus", false, false, false, false, false, false, true, false},
    {"mnuDeals", false, false, false, false, true, true, true, true},
    {"mnuDelete", false, false, true, true, true, true, true, true},
    {"mnuChangeLine", false, false, true, true, true, true, true, true},
    {"mnuDeleteLine", false, false, true, true, true, true, true, true},
    {"mnuSubT", false, false, true, true, true, true, true, true},
    {"mnuOrderMessage", false, false, true, true, true, true, true, true},
    {"mnuQuick", false, false, true, true, true, true, true, true},
    {"mnuCustInfo", false, false, true, true, true, true, true, true},
    {"mnu01", false, false, true, true, true, true, true, true},
    {"mnu10", false, false, true, true, true, true, true, true},
    {"mnuSort", false, false, true, true, true, true, true, true},
    {"Command6", false, false, true, true, true, true, true, true},
    {"Command4", false, false, true, true, true, true, true, true},
    {"mnuReceive", false, false, true, false, true, true, true, true},
    {"mnuQAll", false, false, true, false, true, true, true, true},
    {"mnuProd", false, false, true, false, true, true, true, true},
    // By mode.
    {"mnuPayments", false, true, false, true, false, true, false, true},
    {"mnuRegister", false, true, false, true, false, true, false, true},
    {"mnuPayList", false, true, false, true, false, true, false, true},
    {"mnuMultiple", true, false, true, false, true, false, true, false},
    {"mnuCustom", false, false, false, false, false, false, false, false},
    // Frames: shown exactly when enabled.
    {"FrameInput", false, false, true, true, true, true, true, true},
    {"Frame3", false, false, true, true, true, true, true, true},
};

// Only order, route mode and the transmitted flag are set; every other Mode field keeps its
// default, which is the printing-on, expanded-pricing-off state the matrix describes.
Mode mode(Order order, bool route, bool transmitted = false)
{
    Mode m;
    m.order = order;
    m.routeMode = route;
    m.transmitted = transmitted;
    return m;
}

TEST(OrderAvailability, MatrixByOrderStatusAndRouteMode)
{
    const struct {
        const char *label;
        Mode mode;
        // Selects which of the Row's eight flags is expected in this state; the loop reads it as
        // row.*s.column.
        bool Row::*column;
    } states[] = {
        {"no order", mode(Order::None, false), &Row::noneOut},
        {"no order, route", mode(Order::None, true), &Row::noneRoute},
        {"new order", mode(Order::New, false), &Row::newOut},
        {"new order, route", mode(Order::New, true), &Row::newRoute},
        {"recalled order", mode(Order::Recalled, false), &Row::recalledOut},
        {"recalled order, route", mode(Order::Recalled, true), &Row::recalledRoute},
        {"transmitted order", mode(Order::Recalled, false, true), &Row::sentOut},
        {"invoiced order, route", mode(Order::Recalled, true, true), &Row::sentRoute},
    };
    for (const auto &s : states) {
        // Computed once per state and then checked against every row of the matrix.
        const auto result = OrderMenuAvailability::compute(s.mode);
        for (const Row &row : Matrix) {
            // An ASSERT, so a missing name stops the test before the indexing on the next line
            // looks it up.
            ASSERT_TRUE(result.contains(row.name)) << row.name;
            EXPECT_EQ(result[row.name].enabled, row.*s.column) << s.label << ": " << row.name;
        }
    }
}

TEST(OrderAvailability, FlagsAndVisibility)
{
    // name, mode changes, expected enabled, expected visible
    const struct {
        // Each case starts from the plain mode() state and changes at most one flag, so a failure
        // points at that flag.
        const char *label;
        const char *name;
        Mode mode;
        bool enabled;
        bool visible;
    } cases[] = {
        {"no printer: reports off", "mnuReports",
         [] {
             Mode m = mode(Order::None, false);
             m.printingDisabled = true;
             return m;
         }(),
         false, true},
        {"no printer: no price quote", "mnuPriceQuote",
         [] {
             Mode m = mode(Order::New, false);
             m.printingDisabled = true;
             return m;
         }(),
         false, true},
        {"no printer: invoice still recorded", "mnuInvoice",
         [] {
             Mode m = mode(Order::New, true);
             m.printingDisabled = true;
             return m;
         }(),
         true, true},
        {"expanded pricing, no order", "mnuCustom",
         [] {
             Mode m = mode(Order::None, true);
             m.priceCalcExpanded = true;
             return m;
         }(),
         true, true},
        {"expanded pricing, new order", "mnuCustom",
         [] {
             Mode m = mode(Order::New, false);
             m.priceCalcExpanded = true;
             return m;
         }(),
         true, true},
        {"shortcuts hidden", "Frame3",
         [] {
             Mode m = mode(Order::New, false);
             m.hideShortcuts = true;
             return m;
         }(),
         false, false},
        {"shortcuts shown", "Frame3", mode(Order::New, false), true, true},
        {"input line hidden without order", "FrameInput", mode(Order::None, false), false, false},
        {"subtotals button never shown", "Command4", mode(Order::New, false), true, false},
    };
    for (const auto &c : cases) {
        const auto state = OrderMenuAvailability::compute(c.mode).value(c.name);
        EXPECT_EQ(state.enabled, c.enabled) << c.label;
        EXPECT_EQ(state.visible, c.visible) << c.label;
    }
    // Every change of state switches custom pricing off.
    Mode expanded = mode(Order::New, false);
    expanded.priceCalcExpanded = true;
    // Comparing with an engaged optional holding false fails both when compute leaves checked
    // empty and when it sets it to true.
    EXPECT_EQ(OrderMenuAvailability::compute(expanded).value("mnuCustom").checked, std::optional<bool>(false));
}

// The window applies the matrix to its own menu items and controls.
class OrderAvailabilityWindow : public test::OrderScreenFixture, public ::testing::WithParamInterface<bool> {};

// The test parameter is the route-sales option, set before the screen opens so the screen starts
// in that mode.
TEST_P(OrderAvailabilityWindow, ScreenFollowsTheMatrix)
{
    t.state.options.routeMode = GetParam();
    auto screen = openScreen();
    auto check = [&](Order order) {
        for (const Row &row : Matrix) {
            // Only the no-order and new-order columns are used, since the screen only reaches
            // those two states here.
            const bool expected = order == Order::None ? (GetParam() ? row.noneRoute : row.noneOut)
                                                       : (GetParam() ? row.newRoute : row.newOut);
            bool enabled = false;
            // The QAction branch is tried first and the QMenu branch before the plain QWidget one,
            // because a QMenu is also a QWidget: for a menu the enabled state of its menuAction is
            // what is checked.
            if (auto *action = screen->findChild<QAction *>(row.name))
                enabled = action->isEnabled();
            else if (auto *menu = screen->findChild<QMenu *>(row.name))
                enabled = menu->menuAction()->isEnabled();
            else if (auto *widget = screen->findChild<QWidget *>(row.name))
                enabled = widget->isEnabled();
            else
                ADD_FAILURE() << "no control " << row.name;
            EXPECT_EQ(enabled, expected) << (order == Order::None ? "no order: " : "new order: ") << row.name;
        }
    };
    check(Order::None);
    // With no order the input frame is hidden as well as disabled.
    EXPECT_TRUE(screen->findChild<QWidget *>("FrameInput")->isHidden());

    // Sets up the answer to the OrderLookup dialog, a click on its Command1, before newOrder runs,
    // so that creating the order does not wait on the dialog.
    expectLookup([](OrderLookup &lookup) { test::click(lookup, "Command1"); });
    newOrder(*screen);
    // A zero order number would mean no order was created, and the new-order column would not
    // apply.
    ASSERT_NE(screen->order().currentOrder(), 0);
    check(Order::New);
    EXPECT_FALSE(screen->findChild<QWidget *>("FrameInput")->isHidden());
    // The subtotals button is enabled with an order but stays hidden, as FlagsAndVisibility
    // expects of Command4.
    EXPECT_TRUE(screen->findChild<QWidget *>("Command4")->isHidden());

    // After Clear Screen every control must be back in its no-order state.
    test::click(*screen, "Command6"); // Clear Screen
    check(Order::None);
}

// testing::Bool runs the window test twice, once with route-sales mode off and once with it on.
INSTANTIATE_TEST_SUITE_P(RouteMode, OrderAvailabilityWindow, ::testing::Bool());

} // namespace
