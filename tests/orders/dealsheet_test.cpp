// Deal sheets: the specials with a picture, paging through them, where each picture is, and the
// window ordering the shown deal.
#include "fastentryfixture.h"
#include "orders/dealsheets.h"

#include <gtest/gtest.h>

using namespace tarvonel;
using test::FastEntryFixture;

namespace {

class DealSheetCore : public FastEntryFixture {};

TEST_F(DealSheetCore, ListsSpecialsWithAPictureNameAndPagesThrough)
{
    // The deal list reads the specials that the fast-entry fixture inserted.
    db::Database db = local();
    DealSheets deals;
    deals.open(db);
    // The special without a picture name is no deal sheet; the expired one is.
    ASSERT_EQ(deals.count(), 3);
    EXPECT_EQ(deals.value("Item_Number").toInt(), 1001);
    EXPECT_EQ(deals.value("Description").toString(), "COLA 12OZ");
    // previous() on the first sheet returns false and stays at position 0; next() on the last
    // sheet likewise returns false and stays on item 1004.
    EXPECT_FALSE(deals.previous());
    EXPECT_EQ(deals.position(), 0);
    EXPECT_TRUE(deals.next());
    EXPECT_EQ(deals.value("Item_Number").toInt(), 1002);
    EXPECT_TRUE(deals.next());
    EXPECT_FALSE(deals.next());
    EXPECT_EQ(deals.value("Item_Number").toInt(), 1004);
    EXPECT_EQ(deals.position(), 2);

    // After the names are cleared, the list must be reopened to see the change. It then reports
    // empty, and next() fails.
    db.execute("UPDATE Inventory_Specials SET ImageName = NULL");
    deals.open(db);
    EXPECT_TRUE(deals.isEmpty());
    EXPECT_FALSE(deals.next());
}

TEST_F(DealSheetCore, PictureStaysInsideTheDataFolder)
{
    using Kind = DealSheets::Picture::Kind;
    // A real file outside the data folder is written, so an escaping name resolves to an existing
    // picture. The Empty result therefore comes from the folder check, not from a missing file.
    writePicture(folders.root() + "/outside.png");
    const QString data = folders.dataPath();
    const QString cola = data + "deals/cola.png";
    // A null, blank or AVI name (in any case) gives a default Picture. Names are trimmed, matched
    // without regard to case and may use backslashes. A missing file, or any path that leaves the
    // data folder, gives Empty with no path.
    const QList<std::pair<QVariant, DealSheets::Picture>> cases{
        {QVariant(), {}},
        {"   ", {}},
        {"promo.AVI", {}},
        {"deals/movie.avi", {}},
        {"Deals\\cola.png", {Kind::File, cola}},
        {"DEALS/COLA.PNG", {Kind::File, cola}},
        {" deals/cola.png ", {Kind::File, cola}},
        {"missing.png", {Kind::Empty, {}}},
        {"../outside.png", {Kind::Empty, {}}},
        {"deals/../../outside.png", {Kind::Empty, {}}},
        {folders.root() + "/outside.png", {Kind::Empty, {}}},
    };
    for (const auto &[name, expected] : cases) {
        const DealSheets::Picture p = DealSheets::pictureFor(data, name);
        EXPECT_EQ(int(p.kind), int(expected.kind)) << name.toString().toStdString();
        EXPECT_EQ(p.path, expected.path) << name.toString().toStdString();
    }
}

} // namespace

// ---- The window on the order screen ----------------------------------------------------------

#include "orders/windows/dealsheetentrywindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Line = test::FastEntryLine;
using test::ScriptedModalRunner;

class DealSheetWindow : public FastEntryFixture {
protected:
    // Deal sheets are offered once an order is recalled; the menu item is opened as that does.
    static void openDeals(OrderEntryWindow &screen)
    {
        // The action is enabled by hand, because no order recall runs here to enable it.
        QAction *deals = test::child<QAction>(screen, "mnuDeals");
        deals->setEnabled(true);
        deals->trigger();
    }
};

TEST_F(DealSheetWindow, OrdersDealsSheetBySheetAndConfirmsOnlyWhatWasAdded)
{
    // With credits refused, the quantity -1 is turned away with "Credits Not Authorized".
    t.state.options.allowCredits = false;
    auto screen = screenWithOrder();
    t.modal.expect("dealSheet", [&](QDialog &dialog) {
        auto &deal = static_cast<DealSheetEntryWindow &>(dialog);
        auto *quantity = test::child<QLineEdit>(deal, "Text1");
        // The first sheet, with its picture.
        EXPECT_EQ(test::child<QLabel>(deal, "Label2")->text(), "COLA 12OZ");
        EXPECT_EQ(test::child<QLabel>(deal, "Label4")->text(), "SAVE $1.00 PER CASE");
        EXPECT_TRUE(deal.pictureArea()->isVisible());
        EXPECT_FALSE(deal.pictureArea()->pixmap().isNull());
        EXPECT_EQ(quantity->text(), "1");
        // F3 on the first sheet shows the "First Deal Sheet" prompt and stays on that sheet.
        test::child<QAction>(deal, "mnuPrev")->trigger(); // F3 on the first sheet
        quantity->setText("2");
        test::click(deal, "Command1");
        quantity->setText("abc");
        test::click(deal, "Command1");
        // A refused line gets no confirmation.
        quantity->setText("-1");
        test::click(deal, "Command1");

        test::child<QAction>(deal, "mnuNext")->trigger(); // the AVI: no picture area
        EXPECT_EQ(test::child<QLabel>(deal, "Label1")->text(), "1002");
        EXPECT_FALSE(deal.pictureArea()->isVisible());
        test::child<QAction>(deal, "mnuNext")->trigger(); // a missing file: an empty area
        EXPECT_TRUE(deal.pictureArea()->isVisible());
        EXPECT_TRUE(deal.pictureArea()->pixmap().isNull());
        test::click(deal, "Command1");                    // MARLBORO KS, 1
        test::child<QAction>(deal, "mnuNext")->trigger(); // F2 on the last sheet
        EXPECT_EQ(test::child<QLabel>(deal, "Label1")->text(), "1004");
        // Moving to a sheet resets the quantity to 1. F2 on the last sheet shows "End of Deal
        // Sheets" and stays on item 1004.
        EXPECT_EQ(quantity->text(), "1");
        test::click(deal, "Command2");
        return ScriptedModalRunner::Closed;
    });
    openDeals(*screen);

    // Only the two accepted entries are stored; the "abc" and -1 entries add no line.
    EXPECT_EQ(orderLines(screen->order().currentOrder()), QList<Line>({{1001, 2, ""}, {1004, 1, ""}}));
    EXPECT_EQ(t.prompts.texts(),
              QStringList({"First Deal Sheet", "Item added to order ... Qty: 2", "An Invalid Quantity Was Entered.",
                           "Credits Not Authorized", "Item added to order ... Qty: 1", "End of Deal Sheets"}));
    // The titles pair one by one with the prompt texts above.
    EXPECT_EQ(t.prompts.titles(), QStringList({"Deal Sheets", "Item Confirmation", "Invalid Data", "Invalid Quantity",
                                               "Item Confirmation", "Deal Sheets"}));
}

TEST_F(DealSheetWindow, WithoutDealsOnlyCancelIsLeft)
{
    // Clearing every picture name before the screen opens leaves no deal sheets at all.
    local().execute("UPDATE Inventory_Specials SET ImageName = NULL");
    auto screen = screenWithOrder();
    t.modal.expect("dealSheet", [&](QDialog &dialog) {
        auto &deal = static_cast<DealSheetEntryWindow &>(dialog);
        // With no deal, OK and both paging actions are disabled, leaving only Cancel.
        EXPECT_TRUE(deal.noDeal());
        EXPECT_FALSE(test::child<QPushButton>(deal, "Command1")->isEnabled());
        EXPECT_FALSE(test::child<QAction>(deal, "mnuNext")->isEnabled());
        EXPECT_FALSE(test::child<QAction>(deal, "mnuPrev")->isEnabled());
        test::click(deal, "Command2");
        return ScriptedModalRunner::Closed;
    });
    openDeals(*screen);
    EXPECT_EQ(t.prompts.texts(), QStringList({"No Deal Sheets Were Found."}));
    EXPECT_EQ(t.prompts.titles(), QStringList({"No Deals"}));
}

} // namespace
