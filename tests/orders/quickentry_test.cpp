// Quick entry without its windows: the record selection lists, filling and sorting the scratch
// table in temp.mdb and in the local database, the grid model, and what a typed text stands for.
#include "fastentryfixture.h"
#include "orders/itemhistorymodel.h"
#include "orders/quickentrymodel.h"
#include "orders/quickentrytable.h"
#include "orders/quickselectchoices.h"
#include "platform/apperror.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <limits>

using namespace tarvonel;
using test::FastEntryFixture;

namespace {

// Fixture for the tests that drive the scratch table, the grid model and the selection lists
// directly, without windows; the items, vendors and purchases the expectations name come from
// FastEntryFixture's data.
class QuickEntryCore : public FastEntryFixture {
protected:
    // Builds a table whose rows live in the separate temp database rather than the local one.
    // MissingTempMdbIsAnError shows that the constructor throws an AppError with FileNotFound when
    // that file is absent, so a test that removes the file must expect the throw here.
    QuickEntryTable tempTable()
    {
        return QuickEntryTable(folders.localDatabasePath(), QuickEntryTable::Place::TempDatabase,
                               folders.tempDatabasePath());
    }
    // Reads one field of every model row as text, in the model's current row order. An empty model
    // gives an empty list, which is what the "None" and "History103" cases compare against.
    static QStringList column(const QuickEntryModel &model, const QString &field)
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.value(row, field).toString();
        return out;
    }
};

TEST_F(QuickEntryCore, SelectionListsTakeTheNumbersShown)
{
    QuickSelectChoices choices;
    db::Database db = local();
    // load must run before the lists are read. Each entry's text joins a number and a name;
    // vendors show the name first, then the padded number.
    choices.load(db);
    QStringList categories;
    for (const auto &e : choices.categories())
        categories << e.text;
    // Position 0 of each list is its "All" entry, so the categories start at position 1. Codes
    // absent from the data, such as 03 and 04, take no position.
    EXPECT_EQ(categories, QStringList({"All Sales Categories", "01 : Cigarettes", "02 : Cigars", "05 : Snacks"}));
    EXPECT_EQ(choices.classes()[3].text, "030 : Candy");
    EXPECT_EQ(choices.vendors()[1].text, "ACME SUPPLY : 00007");
    EXPECT_EQ(choices.vendors()[2].text, "BETA FOODS : 00012");

    // The "All" entries give the full ranges and every vendor.
    EXPECT_EQ(choices.selection(0, 0, 0, false, true), (QuickSelection{1, 12, 1, 999, -1, false, false}));
    // The third category is category 5 and the second class is class 20: the numbers shown,
    // not the positions.
    EXPECT_EQ(choices.selection(3, 2, 2, true, true), (QuickSelection{5, 5, 20, 20, 12, true, true}));
    // Worked case: category position 1 is code 01, class position 3 is "030 : Candy", and vendor
    // position 1 is ACME SUPPLY, number 7. The selection is therefore category 1 to 1, class 30 to
    // 30 and vendor 7, and the two flags are copied as given.
    EXPECT_EQ(choices.selection(1, 3, 1, true, false), (QuickSelection{1, 1, 30, 30, 7, true, false}));
}

// Fills the scratch table in temp.mdb for one category, then checks the model's shape, its two
// sort orders, and that typed quantities stay on their items across a re-sort.
TEST_F(QuickEntryCore, FillsTempMdbAndSortsKeepingTypedText)
{
    QuickEntryTable table = tempTable();
    table.setupTemp();
    // QuickEntryCriteria::selection takes the class range before the category range, the reverse
    // of QuickSelection. So (1, 999, 5, 5, -1) means every class, category 5 and every vendor, and
    // reLoad reports the 3 rows it filled.
    EXPECT_EQ(table.reLoad(QuickEntryCriteria::selection(1, 999, 5, 5, -1), true), 3);

    // With the first flag set the model has seven columns, with "Item #" last; the models built
    // with it off elsewhere have six.
    QuickEntryModel model(table, true, false);
    // In Fatal mode the tester ends the test at any breach of the item model contract during the
    // later resets and edits, not only at the explicit checks below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setAlphabetic(true);
    EXPECT_EQ(column(model, "Description"), QStringList({"APPLE CHIPS", "BUBBLE GUM", "COLA 12OZ"}));
    EXPECT_EQ(model.columnCount(), 7);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Enter Qty  ");
    EXPECT_EQ(model.headerData(6, Qt::Horizontal).toString(), "Item #");
    EXPECT_EQ(model.data(model.index(2, QuickEntryModel::ItemColumn)).toString(), "1001");
    // The quantity in column 0 is the editable cell; column 1 is checked as a read-only sample.
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);

    // Typed text is kept trimmed, so " 3ut " becomes "3ut". It stays as text in Qty2, letters and
    // all.
    EXPECT_TRUE(model.setData(model.index(2, 0), " 3ut "));
    EXPECT_TRUE(model.setData(model.index(0, 0), "5"));
    // Back in sort-number order, APPLE CHIPS moves from row 0 to row 1 and keeps its 5, which
    // shows that the typed text belongs to the row's item and not to the grid position.
    model.setAlphabetic(false);
    EXPECT_EQ(column(model, "Description"), QStringList({"BUBBLE GUM", "APPLE CHIPS", "COLA 12OZ"}));
    EXPECT_EQ(column(model, "Qty2"), QStringList({"", "5", "3ut"}));

    // Posting reads the typed rows in description order; the local copy of the table stays empty.
    const QList<QuickEntryTable::TypedRow> typed = table.typedRows();
    // Only the two rows that have text come back; rows with a blank quantity are not typed rows.
    ASSERT_EQ(typed.size(), 2);
    // 1002 is APPLE CHIPS. It comes first because typed rows follow description order, even though
    // the grid is in sort-number order at this point.
    EXPECT_EQ(typed[0].itemNumber, 1002);
    EXPECT_EQ(typed[1].qty2, "3ut");
    EXPECT_TRUE(table.hasTypedRows());
    // In the temp-database place the local database's Inventory_Tmp stays empty, while all 3 rows
    // are in temp.mdb.
    EXPECT_EQ(local().scalar("SELECT COUNT(*) FROM Inventory_Tmp").toInt(), 0);
    EXPECT_EQ(db::Database::open(folders.tempDatabasePath()).scalar("SELECT COUNT(*) FROM Inventory_Tmp").toInt(), 3);

    // A blank cell is no entry; a new quick entry starts empty.
    EXPECT_TRUE(model.setData(model.index(1, 0), ""));
    EXPECT_TRUE(model.setData(model.index(2, 0), ""));
    EXPECT_FALSE(table.hasTypedRows());
    // A second setupTemp empties the scratch table, and after requery the model shows no rows.
    table.setupTemp();
    model.requery();
    EXPECT_EQ(model.rowCount(), 0);
}

// One selection case: the test-name suffix, the criteria, and the item numbers expected in
// description order.
struct CriteriaCase {
    const char *name;
    QuickEntryCriteria criteria;
    QStringList items; // in description order
};

class QuickEntryCriteriaTest : public QuickEntryCore, public ::testing::WithParamInterface<CriteriaCase> {};

TEST_P(QuickEntryCriteriaTest, SelectsTheItems)
{
    // The same selection checks, with the scratch table kept in the local database, which needs no
    // temp path.
    QuickEntryTable table(folders.localDatabasePath(), QuickEntryTable::Place::LocalDatabase);
    table.setupTemp();
    table.reLoad(GetParam().criteria, true);
    // Both flags off give the six-column grid.
    QuickEntryModel model(table, false, false);
    model.requery();
    EXPECT_EQ(model.columnCount(), 6);
    EXPECT_EQ(column(model, "Item_Number"), GetParam().items);
}

// Starts from historyOnly and fills in the customer, so only items that customer bought are
// listed.
QuickEntryCriteria withHistory(qint32 customer)
{
    QuickEntryCriteria c = QuickEntryCriteria::historyOnly();
    c.historyCustomer = customer;
    return c;
}

// Each case's name becomes the test name. Vendor -1 stands for every vendor. Class 40 has no
// items, so "None" expects an empty list. Customer 103 bought nothing.
INSTANTIATE_TEST_SUITE_P(
    Selections, QuickEntryCriteriaTest,
    ::testing::Values(
        CriteriaCase{
            "All", QuickEntryCriteria::selection(1, 999, 1, 12, -1), {"1002", "1003", "1001", "1004", "123456"}},
        CriteriaCase{"Class20", QuickEntryCriteria::selection(20, 20, 1, 12, -1), {"1002", "1001"}},
        CriteriaCase{"Vendor7", QuickEntryCriteria::selection(1, 999, 1, 12, 7), {"1003", "1001", "1004"}},
        CriteriaCase{"Category2", QuickEntryCriteria::selection(1, 999, 2, 2, -1), {"123456"}},
        CriteriaCase{"None", QuickEntryCriteria::selection(40, 40, 1, 12, -1), {}},
        // Bought twice, listed once.
        CriteriaCase{"History101", withHistory(101), {"1003", "1001"}},
        CriteriaCase{"History103", withHistory(103), {}}),
    [](const ::testing::TestParamInfo<CriteriaCase> &info) { return std::string(info.param.name); });

// One typed text and what splitEntry should make of it: the quantity, whether a number was read,
// and the two fields dChar and dChar2.
struct EntryCase {
    const char *typed;
    double quantity;
    bool numeric;
    const char *dChar;
    const char *dChar2;
};

class QuickEntrySplit : public ::testing::TestWithParam<EntryCase> {};

TEST_P(QuickEntrySplit, CutsTheCodeLetters)
{
    const EntryCase &c = GetParam();
    const QuickEntryTable::Entry e = QuickEntryTable::splitEntry(c.typed);
    EXPECT_DOUBLE_EQ(e.quantity, c.quantity);
    EXPECT_EQ(e.numeric, c.numeric);
    EXPECT_EQ(e.dChar, c.dChar);
    EXPECT_EQ(e.dChar2, c.dChar2);
}

// Worked cases: "3ut" gives 3 with U and T. "5d" gives D, and in dChar2 the last digit with the
// letter, "5D"; "2.5c" likewise gives "5C". "2x" reads as no number and no letters. "U" alone is
// not numeric but still fills both fields with U. Zero and negatives read as plain numbers.
INSTANTIATE_TEST_SUITE_P(Typed, QuickEntrySplit,
                         ::testing::Values(EntryCase{"3ut", 3, true, "U", "T"}, EntryCase{"5d", 5, true, "D", "5D"},
                                           EntryCase{"5", 5, true, "", ""}, EntryCase{"2.5c", 2.5, true, "C", "5C"},
                                           EntryCase{"0", 0, true, "", ""}, EntryCase{"-2", -2, true, "", ""},
                                           EntryCase{"2x", 0, false, "", ""}, EntryCase{"U", 0, false, "U", "U"},
                                           EntryCase{"4n", 4, true, "N", "4N"}));

// A refusal needs all three conditions: verification on, a unit entry such as "2U" or "2u" but not
// "2UT", and both pricing values zero or null. A non-zero value in either position, or
// verification off, lets the entry through.
TEST(QuickEntryUnitCheck, RefusesUnitsWithoutUnitPricingOnlyWithVerification)
{
    EXPECT_TRUE(QuickEntryTable::unitEntryRefused(true, "2U", 0.0, 0.0));
    // Null values count the same as zero here.
    EXPECT_TRUE(QuickEntryTable::unitEntryRefused(true, "2u", QVariant(), QVariant()));
    EXPECT_FALSE(QuickEntryTable::unitEntryRefused(true, "2UT", 0.0, 0.0));
    EXPECT_FALSE(QuickEntryTable::unitEntryRefused(true, "2U", 10.0, 0.0));
    EXPECT_FALSE(QuickEntryTable::unitEntryRefused(true, "2U", 0.0, 1.0));
    EXPECT_FALSE(QuickEntryTable::unitEntryRefused(false, "2U", 0.0, 0.0));
}

// A refused unit entry makes setData return false, emits unitEntryRefused once, and leaves the
// earlier "4" in the cell.
TEST_F(QuickEntryCore, RefusedUnitEntryKeepsTheCell)
{
    QuickEntryTable table = tempTable();
    table.reLoad(QuickEntryCriteria::selection(1, 999, 5, 5, -1), true);
    QuickEntryModel model(table, true, true);
    model.requery();
    QSignalSpy refused(&model, &QuickEntryModel::unitEntryRefused);
    // After requery the rows are in description order, so row 1 holds 1003. The assert stops the
    // test if that changes, because every later row index depends on it.
    ASSERT_EQ(model.value(1, "Item_Number").toInt(), 1003); // no unit pricing
    EXPECT_TRUE(model.setData(model.index(1, 0), "4"));
    EXPECT_FALSE(model.setData(model.index(1, 0), "2u"));
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "4");
    EXPECT_TRUE(model.setData(model.index(0, 0), "2u")); // 1002 has a unit upcharge
    // unitPricingOk answers row by row: only the BUBBLE GUM row lacks unit pricing.
    EXPECT_TRUE(model.unitPricingOk(0));
    EXPECT_FALSE(model.unitPricingOk(1));
    EXPECT_TRUE(model.unitPricingOk(2));
}

// vendorLine builds the caption for an item's vendor. When the vendor has a code, the line adds
// padding and " | " plus that code. An item number with no record gives "N/A".
TEST_F(QuickEntryCore, VendorLineAndHistory)
{
    db::Database db = local();
    EXPECT_EQ(QuickEntryTable::vendorLine(db, 1001), "Vendor:   ACME SUPPLY   | AC-55");
    EXPECT_EQ(QuickEntryTable::vendorLine(db, 1002), "Vendor:  BETA FOODS");
    EXPECT_EQ(QuickEntryTable::vendorLine(db, 777), "Vendor:  N/A");

    // setItem replaces the rows with one customer's purchases of one item. Customer 102 never
    // bought 1001, so the second call leaves the model empty.
    ItemHistoryModel history(db);
    QAbstractItemModelTester tester(&history, QAbstractItemModelTester::FailureReportingMode::Fatal);
    history.setItem(1001, 101);
    ASSERT_EQ(history.rowCount(), 2);
    EXPECT_EQ(history.headerData(5, Qt::Horizontal).toString(), "Price  ");
    // Quantities show as plain numbers and prices with two decimals.
    EXPECT_EQ(history.data(history.index(0, ItemHistoryModel::DateColumn)).toString(), "2/20/2024");
    EXPECT_EQ(history.data(history.index(0, ItemHistoryModel::ShippedColumn)).toString(), "3");
    EXPECT_EQ(history.data(history.index(1, ItemHistoryModel::PriceColumn)).toString(), "9.50");
    history.setItem(1001, 102);
    EXPECT_EQ(history.rowCount(), 0);
}

// A bought price that money cannot hold (from a host file) shows marked in the history grid
// instead of being thrown from it; the quantities show in general number form.
TEST_F(QuickEntryCore, HistoryShowsPricesBeyondRangeMarked)
{
    // The limit lies between the first two cases: 9e14 still fits as money and shows with cents,
    // while 1e15 already shows the mark. The shipped column has no such limit and prints even
    // infinity.
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double stored;
        const char *price;
        const char *shipped;
    };
    const Case cases[] = {
        {9e14, "900000000000000.00", "900000000000000"},
        {1e15, "#####", "1000000000000000"},
        {-1e300, "#####", "-1e+300"},
        {inf, "#####", "inf"},
    };
    db::Database db = local();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // Customer 103's rows are deleted before each insert, so item 1001's history for that
        // customer holds exactly the one case row.
        db.execute("DELETE FROM Item_Tracking WHERE C_Number = 103");
        test::insertRow(db, "Item_Tracking",
                        {{"C_Number", 103},
                         {"Item_Number", 1001},
                         {"Invoice_Date", "2024-01-10 00:00:00"},
                         {"Quantity_Shipped", c.stored},
                         {"Price", c.stored}});
        // Each case gets a new model under its own tester, so a throw or contract breach fails
        // only that case, which SCOPED_TRACE labels.
        ItemHistoryModel history(db);
        QAbstractItemModelTester tester(&history, QAbstractItemModelTester::FailureReportingMode::Fatal);
        history.setItem(1001, 103);
        ASSERT_EQ(history.rowCount(), 1);
        EXPECT_EQ(history.data(history.index(0, ItemHistoryModel::PriceColumn)).toString(), c.price);
        EXPECT_EQ(history.data(history.index(0, ItemHistoryModel::ShippedColumn)).toString(), c.shipped);
    }
}

// Removing temp.mdb makes the temp-place constructor throw. The FAIL line runs only if nothing was
// thrown.
TEST_F(QuickEntryCore, MissingTempMdbIsAnError)
{
    QFile::remove(folders.tempDatabasePath());
    try {
        tempTable();
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), AppError::FileNotFound);
    }
}

} // namespace

// ---- The windows on the order screen ---------------------------------------------------------

#include "orders/windows/quickentryhistorywindow.h"
#include "orders/windows/quickentrywindow.h"
#include "orders/windows/quickselect.h"
#include "shared/windows/quickentryview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTableView>

namespace {

using Line = test::FastEntryLine;
using test::ScriptedModalRunner;

// Fixture for the order-screen windows. Each test queues a script per dialog name before
// triggering the menu action that opens it; each script works the dialog and returns how the
// dialog ended.
class QuickEntryWindows : public FastEntryFixture {
protected:
    // The record selection answered with these list positions and ticks.
    void expectSelection(int category, int priceClass, int vendor, bool history, bool onlyHistory)
    {
        // Queues the answer for the QuickSelect dialog: it sets the three list positions, checks
        // the caption layout, ticks the requested boxes, then presses Command1 to accept.
        t.modal.expect("QuickSelect", [=](QDialog &dialog) {
            test::child<QComboBox>(dialog, "Combo1")->setCurrentIndex(category);
            test::child<QComboBox>(dialog, "Combo2")->setCurrentIndex(priceClass);
            test::child<QComboBox>(dialog, "Combo3")->setCurrentIndex(vendor);
            EXPECT_TRUE(test::child<QWidget>(dialog, "Frame1")->isVisible());
            // Each caption sits on its list's line, whole, and the captions end at one edge.
            for (const auto &[labelName, listName] :
                 {std::pair{"Label1", "Combo1"}, {"Label2", "Combo2"}, {"Label3", "Combo3"}}) {
                auto *label = test::child<QLabel>(dialog, labelName);
                auto *list = test::child<QComboBox>(dialog, listName);
                EXPECT_EQ(label->mapTo(&dialog, label->rect().center()).y(),
                          list->mapTo(&dialog, list->rect().center()).y())
                    << labelName;
                // Label1's right edge is the edge that all three captions must share.
                auto *first = test::child<QLabel>(dialog, "Label1");
                EXPECT_EQ(label->mapTo(&dialog, label->rect().topRight()).x(),
                          first->mapTo(&dialog, first->rect().topRight()).x())
                    << labelName;
                EXPECT_TRUE(label->alignment() & Qt::AlignRight) << labelName;
                // The caption text must fit within its label's width, so no caption is cut short.
                EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width()) << labelName;
            }
            // Check2 only becomes visible once Check1 is ticked, so Check1 has to be clicked
            // before Check2 can be.
            if (history)
                test::child<QCheckBox>(dialog, "Check1")->click();
            EXPECT_EQ(test::child<QCheckBox>(dialog, "Check2")->isVisible(), history);
            if (onlyHistory)
                test::child<QCheckBox>(dialog, "Check2")->click();
            test::click(dialog, "Command1");
            return ScriptedModalRunner::Closed;
        });
    }

    // Types into the quantity cell of the row showing the item.
    static void type(QuickEntryGrid &grid, qint64 item, const QString &text)
    {
        QuickEntryModel &model = grid.model();
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.value(row, "Item_Number").toLongLong() == item) {
                EXPECT_TRUE(model.setData(model.index(row, 0), text));
                return;
            }
        }
        // Reaching this line means no row shows the item; the test carries on but is marked
        // failed.
        ADD_FAILURE() << "no row for item " << item;
    }

    // Item numbers in the order the rows are displayed.
    static QList<qint64> items(QuickEntryGrid &grid)
    {
        QList<qint64> out;
        for (int row = 0; row < grid.model().rowCount(); ++row)
            out << grid.model().value(row, "Item_Number").toLongLong();
        return out;
    }
};

TEST_F(QuickEntryWindows, AddsEveryTypedQuantityInDescriptionOrder)
{
    // With the default sort "S", the grid opens in sort-number order and mnuSort shows as checked.
    t.state.options.quickSortDefault = "S";
    auto screen = screenWithOrder();
    expectSelection(3, 0, 0, false, false); // "05 : Snacks", every class and vendor
    t.modal.expect("Ord_Input", [&](QDialog &dialog) {
        auto &grid = static_cast<QuickEntryGrid &>(dialog);
        // The grid's title is the order screen's first header caption.
        EXPECT_EQ(grid.windowTitle(), screen->headerCaption(0));
        // The default sort is by sort number.
        EXPECT_EQ(items(grid), QList<qint64>({1003, 1002, 1001}));
        EXPECT_TRUE(test::child<QAction>(grid, "mnuSort")->isChecked());
        EXPECT_FALSE(test::child<QTableView>(grid, "DBGrid1")->isColumnHidden(QuickEntryModel::ItemColumn));
        // ItemColumn is shown while CountedColumn stays hidden.
        EXPECT_TRUE(test::child<QTableView>(grid, "DBGrid1")->isColumnHidden(QuickEntryModel::CountedColumn));
        type(grid, 1001, "3d");
        type(grid, 1002, "2");
        // "2x" is not a valid quantity. It is overwritten below through the cell editor, so it
        // never reaches the order.
        type(grid, 1003, "2x");
        // A quantity typed into the open cell editor is written when posting.
        QuickEntryView &view = grid.grid();
        // In this order row 0 is 1003. Its editor is opened and given text without being
        // committed, to show that cmdUpdate takes the pending editor text as well.
        view.setCurrentIndex(grid.model().index(0, 0));
        view.edit(view.currentIndex());
        auto *editor = view.viewport()->findChild<QLineEdit *>();
        EXPECT_NE(editor, nullptr);
        if (editor)
            editor->setText("1"); // 1003, replacing 2x
        test::click(grid, "cmdUpdate");
        return ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuQuick")->trigger();

    // OrderLookup comes from screenWithOrder; after it, the selection and the grid each open once.
    EXPECT_EQ(t.modal.shown, QStringList({"OrderLookup", "QuickSelect", "Ord_Input"}));
    // Lines are posted in description order, not grid order, each with its quantity and its code
    // letter, so "3d" on 1001 becomes 3 with D.
    EXPECT_EQ(orderLines(screen->order().currentOrder()), QList<Line>({{1002, 2, ""}, {1003, 1, ""}, {1001, 3, "D"}}));
    EXPECT_TRUE(screen->order().invoiceChanges());
    // The codes of the rows posted stay with their lines: a plain line added next has none.
    ASSERT_TRUE(screen->orderContext().itemSource().findItem(1002));
    // A later plain addNewItem line carries no code, which shows that the D stayed with 1001's
    // posted line.
    EXPECT_TRUE(screen->addNewItem(1002, 1));
    EXPECT_EQ(orderLines(screen->order().currentOrder()).last(), Line({1002, 1, ""}));
    EXPECT_TRUE(t.prompts.shown.empty()) << t.prompts.texts().join(" | ").toStdString();
}

TEST_F(QuickEntryWindows, InvalidQuantityIsPostedAsZeroWithItsMessage)
{
    // Unit verification is on, so unit entries for items without unit pricing are refused.
    t.state.options.unitVerify = true;
    auto screen = screenWithOrder();
    expectSelection(3, 3, 0, false, false); // class 30 of category 5: BUBBLE GUM
    t.modal.expect("Ord_Input", [&](QDialog &dialog) {
        auto &grid = static_cast<QuickEntryGrid &>(dialog);
        EXPECT_EQ(items(grid), QList<qint64>({1003}));
        // BUBBLE GUM has no unit pricing: a unit entry is refused in the cell.
        EXPECT_FALSE(grid.model().setData(grid.model().index(0, 0), "2u"));
        type(grid, 1003, "2x");
        // cmdUpdate posts "2x" with quantity zero and reports the item by its description.
        test::click(grid, "cmdUpdate");
        return ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuQuick")->trigger();
    EXPECT_EQ(t.prompts.texts(),
              QStringList({"'Unit' Entry Not Allowed.", "Item: BUBBLE GUM  - Invalid quantity set to zero"}));
    EXPECT_EQ(t.prompts.titles(), QStringList({"Invalid Entry", "Invalid Entry"}));
    ASSERT_EQ(orderLines(screen->order().currentOrder()).size(), 1);
    EXPECT_EQ(orderLines(screen->order().currentOrder())[0].quantity, 0.0);
}

TEST_F(QuickEntryWindows, HistoryGridShowsTheCurrentItemsPurchasesAndVendor)
{
    auto screen = screenWithOrder();
    // mnuQAll skips the selection and opens the history grid directly for the order's customer.
    t.modal.expect("Ord_InputH", [&](QDialog &dialog) {
        auto &grid = static_cast<QuickEntryGrid &>(dialog);
        // Only what customer 101 bought, each item once, alphabetic.
        EXPECT_EQ(items(grid), QList<qint64>({1003, 1001}));
        EXPECT_EQ(grid.model().columnCount(), 6);
        auto *history = test::child<QTableView>(grid, "DBGrid2");
        EXPECT_TRUE(test::child<QWidget>(grid, "Frame1")->isVisible());
        // DBGrid2 follows the current row: row 0, BUBBLE GUM, has one purchase, and moving to row
        // 1, COLA 12OZ, shows its two.
        EXPECT_EQ(history->model()->rowCount(), 1); // on the first row, BUBBLE GUM
        grid.grid().setCurrentIndex(grid.model().index(1, 0));
        EXPECT_EQ(history->model()->rowCount(), 2);
        EXPECT_EQ(history->model()->index(0, 3).data().toString(), "2/20/2024");
        // Label2 shows the vendorLine text for the current row's item.
        EXPECT_EQ(test::child<QLabel>(grid, "Label2")->text(), "Vendor:   ACME SUPPLY   | AC-55");
        type(grid, 1001, "4");
        test::click(grid, "cmdUpdate");
        return ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuQAll")->trigger();
    // After mnuQAll the screen is left set to list only items with history.
    EXPECT_TRUE(screen->onlyItemsWithHistory());
    EXPECT_EQ(orderLines(screen->order().currentOrder()), QList<Line>({{1001, 4, ""}}));
}

// Customer 103 bought nothing, so the grid is empty, Frame1 is hidden, and cmdUpdate is disabled.
TEST_F(QuickEntryWindows, HistoryGridWithoutPurchasesIsEmpty)
{
    auto screen = screenWithOrder("103");
    t.modal.expect("Ord_InputH", [&](QDialog &dialog) {
        auto &grid = static_cast<QuickEntryGrid &>(dialog);
        EXPECT_EQ(grid.model().rowCount(), 0);
        EXPECT_FALSE(test::child<QWidget>(grid, "Frame1")->isVisible());
        EXPECT_FALSE(test::child<QPushButton>(grid, "cmdUpdate")->isEnabled());
        test::click(grid, "cmdUnload"); // nothing typed: no question
        return ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuQAll")->trigger();
    EXPECT_TRUE(t.prompts.shown.empty());
}

// Ticking Check1 opens the history grid "Ord_InputH" instead of "Ord_Input". With Check2 left
// unticked, it still lists every class-20 item.
TEST_F(QuickEntryWindows, ShowHistoryOpensTheHistoryGridOverTheSelection)
{
    auto screen = screenWithOrder();
    expectSelection(0, 2, 0, true, false); // class 20, history shown, every item listed
    t.modal.expect("Ord_InputH", [&](QDialog &dialog) {
        auto &grid = static_cast<QuickEntryGrid &>(dialog);
        EXPECT_EQ(items(grid), QList<qint64>({1002, 1001}));
        test::click(grid, "cmdUnload");
        return ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuQuick")->trigger();
    // The screen keeps which grid was used and the selection taken; the category range stays the
    // full 1 to 12.
    EXPECT_EQ(screen->quickEntryForm(), 1);
    EXPECT_FALSE(screen->onlyItemsWithHistory());
    EXPECT_EQ(screen->quickSelection().classLow, 20);
    EXPECT_EQ(screen->quickSelection().catHigh, 12);
}

TEST_F(QuickEntryWindows, CancelAsksWhenQuantitiesWereTypedAndPostsNothing)
{
    auto screen = screenWithOrder();
    expectSelection(0, 0, 1, false, false); // vendor 7
    t.modal.expect("Ord_Input", [&](QDialog &dialog) {
        auto &grid = static_cast<QuickEntryGrid &>(dialog);
        EXPECT_EQ(items(grid), QList<qint64>({1003, 1001, 1004}));
        type(grid, 1004, "1");
        // Answers are queued before the click that asks. The No answer to "Quantities Entered"
        // keeps the grid open, and the Yes after it closes the grid.
        t.prompts.answer(Prompts::Answer::No);
        test::click(grid, "cmdUnload");
        EXPECT_TRUE(grid.isVisible());
        t.prompts.answer(Prompts::Answer::Yes);
        test::click(grid, "cmdUnload");
        return ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuQuick")->trigger();
    EXPECT_EQ(t.prompts.titles(), QStringList({"Quantities Entered", "Quantities Entered"}));
    // The cancelled entry posts no lines.
    EXPECT_TRUE(orderLines(screen->order().currentOrder()).isEmpty());

    // The next quick entry starts from an empty scratch table.
    expectSelection(0, 0, 1, false, false);
    t.modal.expect("Ord_Input", [&](QDialog &dialog) {
        auto &grid = static_cast<QuickEntryGrid &>(dialog);
        // The 1 typed in the cancelled entry does not carry over into this one.
        EXPECT_FALSE(grid.table().hasTypedRows());
        test::click(grid, "cmdUnload");
        return ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuQuick")->trigger();
}

TEST_F(QuickEntryWindows, ItemSheetOfTheCurrentRow)
{
    // A one-page sheet for COLA 12OZ only.
    QDir().mkpath(folders.dataPath() + "pdf");
    {
        // Sheets live in the pdf folder under the data path, named by item number. The writer and
        // painter go out of scope so the file is finished before the screen opens.
        QPdfWriter writer(folders.dataPath() + "pdf/1001.pdf");
        QPainter painter(&writer);
        painter.drawText(100, 100, "COLA SHEET");
    }
    auto screen = screenWithOrder();
    expectSelection(3, 2, 0, false, false); // class 20: APPLE CHIPS, COLA 12OZ
    // The viewer's title joins the item number, description, unit and pack. Returning Rejected
    // closes it.
    t.modal.expect("pdfDisplay", [&](QDialog &viewer) {
        EXPECT_EQ(viewer.windowTitle(), "1001  COLA 12OZ  EA  Pack: 24");
        return int(QDialog::Rejected);
    });
    t.modal.expect("Ord_Input", [&](QDialog &dialog) {
        auto &grid = static_cast<QuickEntryGrid &>(dialog);
        auto *marker = test::child<QLabel>(grid, "Image1");
        auto *pdf = test::child<QAction>(grid, "mnuPDF");
        // Row 0, APPLE CHIPS, has no sheet, so the marker is hidden and mnuPDF is disabled. Moving
        // to COLA shows the marker and Label3 and enables mnuPDF.
        EXPECT_FALSE(marker->isVisible()); // APPLE CHIPS has no sheet
        EXPECT_FALSE(pdf->isEnabled());
        grid.grid().setCurrentIndex(grid.model().index(1, 0));
        EXPECT_TRUE(marker->isVisible());
        EXPECT_TRUE(test::child<QLabel>(grid, "Label3")->isVisible());
        EXPECT_TRUE(pdf->isEnabled());
        pdf->trigger();
        test::click(grid, "cmdUnload");
        return ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuQuick")->trigger();
    // The viewer opened from mnuPDF is the last dialog shown.
    EXPECT_EQ(t.modal.shown.last(), "pdfDisplay");
}

// When the selection is rejected, no grid opens and the screen records no selection.
TEST_F(QuickEntryWindows, CancelledSelectionOpensNoGrid)
{
    auto screen = screenWithOrder();
    t.modal.reject("QuickSelect");
    test::child<QAction>(*screen, "mnuQuick")->trigger();
    EXPECT_FALSE(screen->quickSelectionTaken());
    EXPECT_EQ(t.modal.shown.last(), "QuickSelect");
}

} // namespace
