// The product list: its price formula, which columns show, the search, the sort, the record
// selection, the formula dialog, the printed order form and its opening from the main menu.
#include "app/windows/mainmenu.h"
#include "customers/orderformreport.h"
#include "customers/priceformula.h"
#include "customers/productlistcolumns.h"
#include "customers/productlistmodel.h"
#include "customers/windows/priceformulawindow.h"
#include "customers/windows/productlistwindow.h"
#include "customersfixture.h"
#include "platform/apperror.h"
#include "platform/db/recordset.h"
#include "platform/reportcontrol.h"
#include "platform/reports/reportlibrary.h"
#include "platform/ui/reportrunner.h"
#include "support/errorof.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <poppler-qt6.h>

using namespace tarvonel;
using test::child;
using test::click;

namespace {

using Base = PriceFormula::Base;

// A percent adjustment becomes a factor rounded half away from zero to two places: 12.5 gives
// 0.13, and 10.00 less 1.30 is 8.70. Plain amounts are rounded to cents the same way. The price
// itself is rounded to cents, so 1.99 less 0.199, which is 1.791, shows as 1.79. Price levels
// subtract the adjustment, while BaseCost adds it.
TEST(PriceFormula, DialogChoicesMakeTheFormulaAndItsPrice)
{
    const struct {
        Base base;
        const char *typed;
        bool percent;
        const char *text;
        double baseValue;
        const char *price;
    } cases[] = {
        {Base::Price1, "12.5", true, "Price1 - Price1 * 0.13", 10.0, "8.70"}, // factor rounded: whole percents
        {Base::Price1, "0.4", true, "Price1 - Price1 * 0", 10.0, "10.00"},
        {Base::Price1, "0.5", true, "Price1 - Price1 * 0.01", 10.0, "9.90"},  // 0.005 half away from zero
        {Base::Price1, "-5", true, "Price1 - Price1 * -0.05", 10.0, "10.50"}, // a negative discount: upcharge
        {Base::Price1, "0", true, "Price1 - Price1 * 0", 4.56, "4.56"},       // the dialog as it opens
        {Base::Price1, " 10 ", true, "Price1 - Price1 * 0.1", 1.99, "1.79"},  // 1.791 to cents
        {Base::Price4, "13", true, "Price4 - Price4 * 0.13", 1.99, "1.73"},   // 1.7313
        {Base::BaseCost, "15", true, "BaseCost + BaseCost * 0.15", 2.0, "2.30"},
        {Base::Price2, "0.5", false, "Price2 - 0.5", 3.25, "2.75"},
        {Base::BaseCost, "1.25", false, "BaseCost + 1.25", 2.0, "3.25"},
        {Base::Price3, "0.005", false, "Price3 - 0.01", 1.0, "0.99"},
        {Base::Price3, "-1.005", false, "Price3 - -1.01", 1.0, "2.01"},
        {Base::Price2, "0.00499999", false, "Price2 - 0", 1.0, "1.00"}, // rounded once, exactly
        {Base::Price2, "1e1", false, "Price2 - 10", 12.0, "2.00"},
        {Base::Price1, "1.0049999999999999", true, "Price1 - Price1 * 0.01", 100.0, "99.00"},
    };
    for (const auto &c : cases) {
        const std::optional<PriceFormula> formula = PriceFormula::fromDialog(c.base, c.typed, c.percent);
        ASSERT_TRUE(formula) << c.typed;
        // The text is checked first, then the price from the base value, which must exist for
        // every valid formula.
        EXPECT_EQ(formula->text(), c.text) << c.typed;
        const std::optional<Currency> price = formula->apply(c.baseValue);
        ASSERT_TRUE(price) << c.typed;
        EXPECT_EQ(price->toString(2), c.price) << c.typed;
        EXPECT_FALSE(formula->apply(QVariant())) << "a Null base has no price";
    }
    // Blank, non-numeric, grouped, currency-marked, percent-marked, doubly pointed and lone sign
    // or point entries give no formula.
    for (const char *typed : {"", " ", "abc", "1,000", "$5", "5%", "1.2.3", "-", "."})
        EXPECT_FALSE(PriceFormula::fromDialog(Base::Price1, typed, true)) << typed;
    // An amount too large to hold throws Overflow instead of giving no formula.
    EXPECT_EQ(test::errorOf([] { PriceFormula::fromDialog(Base::Price1, "1e30", false); }), AppError::Overflow);

    // A default formula is the one the list opens with: Price1 unchanged, so 3.4567 shows as 3.46.
    const PriceFormula opening;
    EXPECT_EQ(opening.text(), "Price1 * 1");
    EXPECT_EQ(opening.apply(3.4567)->toString(2), "3.46");
}

TEST(ProductListColumns, MaskPointOfSaleAndCosts)
{
    // The first 21 characters of Text06 play no part; the mask is the 12 characters after them,
    // one per column.
    const QString lead(21, QLatin1Char('X'));
    const QString allShown = "111111111111";
    // A third mask character of '0' hides Size. A text shorter than 33 characters, or a Null one,
    // leaves every column shown. Characters past the twelfth are ignored. Only '0' hides, so 'A',
    // 'x' and '2' all show.
    const struct {
        QVariant text06;
        bool posMode;
        bool viewCost;
        QList<int> hidden;
    } cases[] = {
        {lead + "110111111111", false, true, {ProductListColumns::Size}}, // 33 characters
        {lead + "11011111111", false, true, {}},                          // 32: not applied
        {lead + "0", false, true, {}},                                    // 22
        {lead, false, true, {}},                                          // 21: "00"
        {QVariant(), false, true, {}},
        {lead + "110111111111000", false, true, {ProductListColumns::Size}}, // only 12 count
        {lead + "1A1x11111112", false, true, {}},                            // only "0" hides
        {lead + "000000000000", false, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {lead + allShown, false, false, {ProductListColumns::BaseCost, ProductListColumns::NetCost}},
        {lead + "111111110111", false, true, {ProductListColumns::BaseCost}},
        {lead + "111111110111", false, false, {ProductListColumns::BaseCost, ProductListColumns::NetCost}},
        {lead + allShown, true, true, {4, 5, 6, 7, 8, 9, 10, 11}},
        {lead + "110111111111", true, true, {4, 5, 6, 7, 8, 9, 10, 11}}, // whatever the mask says
        {lead + "000011111111", true, false, {4, 5, 6, 7, 8, 9, 10, 11}},
    };
    // Without viewCost, BaseCost and NetCost are hidden whatever the mask says. posMode hides
    // columns 4 to 11 and no others, overriding the mask in both directions.
    for (const auto &c : cases) {
        const ProductListColumns::Visible shown =
            ProductListColumns::visible(ProductListColumns::maskOf(c.text06), c.posMode, c.viewCost);
        QList<int> hidden;
        // Hidden columns are collected in ascending order so they can be compared with each
        // expected list.
        for (int column = 0; column < ProductListColumns::Count; ++column)
            if (!shown[column])
                hidden << column;
        EXPECT_EQ(hidden, c.hidden) << c.text06.toString().toStdString() << " pos " << c.posMode << " cost "
                                    << c.viewCost;
    }
}

// Items in several classes and categories (class, category, sort number, description, prices).
class ProductListTest : public test::CustomersFixture {
protected:
    void SetUp() override
    {
        // Inventory is emptied first, so only the twelve items below exist. They fall in classes
        // 2, 7, 123 and 300 and categories 2, 4 and 9, and every sort number is different.
        CustomersFixture::SetUp();
        db::Database db = local();
        db.execute("DELETE FROM Inventory");
        struct Item {
            int number, priceClass, category, sequence;
            const char *description;
            double price1, price2, baseCost;
        };
        // The descriptions exercise the search with an apostrophe, mixed case, '%', '_' and '*', a
        // bare "ABC", and "ABCD" next to "ABC ".
        const Item items[] = {
            {100, 7, 2, 50, "O'BRIEN MINTS", 2.00, 1.90, 1.00}, {101, 7, 2, 40, "OBRIEN GUM", 3.00, 2.90, 1.50},
            {102, 2, 2, 30, "ABC COLA", 10.00, 9.50, 6.00},     {103, 2, 2, 20, "ABCD CHIPS", 4.00, 3.80, 2.00},
            {104, 2, 4, 10, "abc candy bar", 1.99, 1.89, 0.99}, {105, 123, 4, 60, "50% OFF GUM", 5.00, 4.00, 2.50},
            {106, 123, 4, 70, "500 MINTS", 6.00, 5.00, 3.00},   {107, 123, 4, 80, "5_STAR CANDY", 7.00, 6.00, 3.50},
            {108, 123, 4, 90, "5X STAR", 8.00, 7.00, 4.00},     {109, 7, 4, 15, "*NEW* CANDY", 9.00, 8.00, 4.50},
            {110, 2, 2, 25, "ABC", 1.00, 1.00, 0.50},           {111, 300, 9, 5, "ABC OUTSIDE", 1.00, 1.00, 0.50},
        };
        for (const Item &i : items)
            test::insertRow(db, "Inventory",
                            {{"Item_Number", i.number},
                             {"Price_Class", i.priceClass},
                             {"Sales_Category", i.category},
                             {"Sequence", i.sequence},
                             {"Description", i.description},
                             {"Size", "1 CT"},
                             {"Pack", 12},
                             {"Price1", i.price1},
                             {"Price2", i.price2},
                             {"Price3", 0.0},
                             {"Price4", 0.0},
                             {"BaseCost", i.baseCost},
                             {"NetCost", i.baseCost},
                             {"Retail1", 0.0}});
    }

    static QStringList descriptions(ProductListWindow &w)
    {
        QStringList out;
        // Rows are read through the model, so the list comes out in its shown order.
        for (int row = 0; row < w.model().rowCount(); ++row)
            out << w.model().value(row, "Description").toString();
        return out;
    }

    // Items "BULK 00000" and on in class 5, category 3, the last sort numbers first, each at
    // $1.00 plus a cent more than the one before.
    void addBulkItems(int count)
    {
        db::Database db = local();
        // All rows go in under one transaction, committed at the end.
        db::Transaction tx(db);
        // Sequence counts down from count to 1, so the last item inserted sorts first by number.
        for (int i = 0; i < count; ++i)
            test::insertRow(db, "Inventory",
                            {{"Item_Number", 20000 + i},
                             {"Price_Class", 5},
                             {"Sales_Category", 3},
                             {"Sequence", count - i},
                             {"Description", QString("BULK %1").arg(i, 5, 10, QChar('0'))},
                             {"Price1", 1.0 + i / 100.0}});
        tx.commit();
    }

    void search(ProductListWindow &w, const QString &typed)
    {
        // Each test searches by typing into Text1 and then pressing Command2.
        child<QLineEdit>(w, "Text1")->setText(typed);
        click(w, "Command2");
    }
};

TEST_F(ProductListTest, OpensOnTheWholeRangesBySortNumber)
{
    ProductListWindow w(t.context());
    EXPECT_EQ(w.windowTitle(), "Product List");
    // The window opens on classes 1 to 999 and categories 1 to 12 with no search, which takes in
    // every test item.
    EXPECT_EQ(w.selection().classLow, 1);
    EXPECT_EQ(w.selection().classHigh, 999);
    EXPECT_EQ(w.selection().categoryLow, 1);
    EXPECT_EQ(w.selection().categoryHigh, 12);
    EXPECT_EQ(w.selection().search, "");
    EXPECT_EQ(w.priceFormula().text(), "Price1 * 1");
    EXPECT_TRUE(child<QRadioButton>(w, "optNumber")->isChecked());
    // In sort number order, ABC OUTSIDE has 5, abc candy bar 10, *NEW* CANDY 15, and so on up to
    // 5X STAR at 90.
    EXPECT_EQ(descriptions(w),
              (QStringList{"ABC OUTSIDE", "abc candy bar", "*NEW* CANDY", "ABCD CHIPS", "ABC", "ABC COLA", "OBRIEN GUM",
                           "O'BRIEN MINTS", "50% OFF GUM", "500 MINTS", "5_STAR CANDY", "5X STAR"}));
    // In Fatal mode, any inconsistency the model shows during the rest of the test aborts it.
    QAbstractItemModelTester tester(&w.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto *grid = child<QTableView>(w, "DBGrid1");
    EXPECT_EQ(grid->model()->headerData(11, Qt::Horizontal).toString(), "Calc Price");
    // Calc Price is column 11. With the opening Price1 * 1 formula, row 0, ABC OUTSIDE, shows its
    // Price1 of $1.00.
    EXPECT_EQ(grid->model()->index(0, 11).data().toString(), "$1.00");
    EXPECT_EQ(grid->model()->index(1, 4).data().toString(), "$1.99");
    for (const char *name : {"Command1", "Command2", "Command3", "Command4", "cmdOK", "optAlpha"})
        EXPECT_TRUE(child<QWidget>(w, name)->isEnabled()) << name;
}

// The plan of the list's key statement, its steps joined by "; ".
QString keyPlan(db::Database &db, const ProductListModel::Selection &selection)
{
    // keySql fills params alongside the statement, so the plan is asked for with the same bound
    // values the list uses.
    QVariantList params;
    const QString sql = ProductListModel::keySql(selection, params);
    QStringList steps;
    // SQLite's EXPLAIN QUERY PLAN returns one row per step, with its text in the detail column.
    db::Recordset plan = db.openRecordset("EXPLAIN QUERY PLAN " + sql, params, true);
    for (; !plan.eof(); plan.moveNext())
        steps << plan.value("detail").toString();
    return steps.join("; ");
}

TEST_F(ProductListTest, SortNumberOrderIsReadFromAnIndexWithoutSorting)
{
    // The upgraded local database has an index that begins with Sequence and holds the range
    // fields: the list's key statement walks it in order, without reading the table and without
    // sorting the whole catalogue in a temporary tree (only items of one sort number are put in
    // stored order among themselves).
    db::Database db = local();
    ProductListModel::Selection selection;
    // The plan is checked twice: first on the opening whole ranges, then narrowed to class 7 and
    // category 4.
    for (int narrow = 0; narrow < 2; ++narrow) {
        if (narrow) {
            selection.classLow = selection.classHigh = 7;
            selection.categoryLow = selection.categoryHigh = 4;
        }
        const QString plan = keyPlan(db, selection);
        EXPECT_TRUE(plan.contains("USING COVERING INDEX Inventory__Sequence")) << plan.toStdString();
        EXPECT_FALSE(plan.contains("USE TEMP B-TREE FOR ORDER BY")) << plan.toStdString();
    }
}

TEST_F(ProductListTest, ColumnsFollowTheSettingsMaskPointOfSaleAndViewCost)
{
    const QString lead(21, QLatin1Char('-'));
    const struct {
        QString text06;
        bool posMode;
        bool viewCost;
        QList<int> hidden;
    } cases[] = {
        {lead + "110111111111", false, true, {ProductListColumns::Size}},
        {lead + "11011111111", false, true, {}},
        {lead + "111111111111", false, false, {ProductListColumns::BaseCost, ProductListColumns::NetCost}},
        {lead + "110111111111", true, true, {4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const auto &c : cases) {
        // Text06, posMode and viewCost are set before each window is built, so each case checks
        // what a newly built window reads.
        local().execute("UPDATE Settings SET Text06 = ?", {c.text06});
        t.state.posMode = c.posMode;
        t.state.options.viewCost = c.viewCost;
        // The grid's hidden columns follow the same mask rules as ProductListColumns::visible
        // above.
        ProductListWindow w(t.context());
        auto *grid = child<QTableView>(w, "DBGrid1");
        QList<int> hidden;
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            if (grid->isColumnHidden(column))
                hidden << column;
        EXPECT_EQ(hidden, c.hidden) << c.text06.toStdString();
        // The formula button, Command3, is enabled exactly when posMode is off.
        EXPECT_EQ(child<QPushButton>(w, "Command3")->isEnabled(), !c.posMode) << c.text06.toStdString();
    }
}

TEST_F(ProductListTest, SearchMatchesTheBeginningAsTyped)
{
    // Matching is on the start of the description, without regard to case, so "abc" finds ABC and
    // abc alike. A trailing blank is kept, so "ABC " excludes ABCD CHIPS and the bare ABC. '%',
    // '_', '*' and '?' match only themselves. The text is cut to 10 characters, and blanks alone
    // clear the search.
    const struct {
        const char *typed;
        QString searchText;
        QStringList found; // by sort number
    } cases[] = {
        {"O'B", "O'B", {"O'BRIEN MINTS"}},
        {"ABC ", "ABC ", {"ABC OUTSIDE", "abc candy bar", "ABC COLA"}}, // the trailing blank counts
        {"abc", "abc", {"ABC OUTSIDE", "abc candy bar", "ABCD CHIPS", "ABC", "ABC COLA"}},
        {"50%", "50%", {"50% OFF GUM"}}, // no wildcard in the text
        {"5_", "5_", {"5_STAR CANDY"}},
        {"*", "*", {"*NEW* CANDY"}},
        {"?BC", "?BC", {}},
        {"ABC OUTSIDE LINE", "ABC OUTSID", {"ABC OUTSIDE"}}, // at most 10 characters
        {"   ",
         "",
         {"ABC OUTSIDE", "abc candy bar", "*NEW* CANDY", "ABCD CHIPS", "ABC", "ABC COLA", "OBRIEN GUM", "O'BRIEN MINTS",
          "50% OFF GUM", "500 MINTS", "5_STAR CANDY", "5X STAR"}},
    };
    ProductListWindow w(t.context());
    for (const auto &c : cases) {
        search(w, c.typed);
        EXPECT_EQ(w.selection().search, c.searchText) << c.typed;
        EXPECT_EQ(descriptions(w), c.found) << c.typed;
    }
}

TEST_F(ProductListTest, SortOptionsKeepTheSearchAndRanges)
{
    ProductListWindow w(t.context());
    search(w, "ABC");
    // optAlpha orders the same five items by description without regard to case, with a blank
    // sorting before a letter; optNumber brings back sort number order.
    child<QRadioButton>(w, "optAlpha")->click();
    EXPECT_EQ(descriptions(w), (QStringList{"ABC", "abc candy bar", "ABC COLA", "ABC OUTSIDE", "ABCD CHIPS"}));
    child<QRadioButton>(w, "optNumber")->click();
    EXPECT_EQ(descriptions(w), (QStringList{"ABC OUTSIDE", "abc candy bar", "ABCD CHIPS", "ABC", "ABC COLA"}));
    EXPECT_EQ(w.selection().search, "ABC");
}

TEST_F(ProductListTest, RecordSelectionSetsTheRangesAndClearsTheSearch)
{
    ProductListWindow w(t.context());
    search(w, "ABC");
    // Cancel writes nothing; the list is read again all the same.
    t.modal.expect("QuickSelect", [](QDialog &dialog) {
        // Command2 is the QuickSelect Cancel: ranges and search stay, and the re-read list still
        // holds the five ABC items.
        click(dialog, "Command2");
        return test::ScriptedModalRunner::Closed;
    });
    click(w, "Command1");
    EXPECT_EQ(w.selection().search, "ABC");
    EXPECT_EQ(descriptions(w).size(), 5);
    // Category "04 : Tobacco", class "007 : Candy" (the entries of the numbers they show).
    t.modal.expect("QuickSelect", [](QDialog &dialog) {
        auto *categories = child<QComboBox>(dialog, "Combo1");
        auto *classes = child<QComboBox>(dialog, "Combo2");
        // Entries are found by their leading digits, so the two-digit category prefix and the
        // three-digit class prefix pick 4 and 7.
        categories->setCurrentIndex(categories->findText("04", Qt::MatchStartsWith));
        classes->setCurrentIndex(classes->findText("007", Qt::MatchStartsWith));
        EXPECT_FALSE(child<QWidget>(dialog, "Frame2")->isVisible());
        click(dialog, "Command1");
        return test::ScriptedModalRunner::Closed;
    });
    click(w, "Command1");
    // Both ranges shrink to the single value chosen, and the search and its box are cleared. Only
    // item 109, in class 7 and category 4, remains.
    EXPECT_EQ(w.selection().categoryLow, 4);
    EXPECT_EQ(w.selection().categoryHigh, 4);
    EXPECT_EQ(w.selection().classLow, 7);
    EXPECT_EQ(w.selection().classHigh, 7);
    EXPECT_EQ(w.selection().search, "");
    EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), "");
    EXPECT_EQ(descriptions(w), QStringList{"*NEW* CANDY"});
}

TEST_F(ProductListTest, FormulaDialogSetsTheCalcPriceAndCancelChangesNothing)
{
    ProductListWindow w(t.context());
    auto *grid = child<QTableView>(w, "DBGrid1");
    // Searching for ABC COLA leaves one row, with Price1 10.00, Price2 9.50 and BaseCost 6.00, on
    // which the Calc Price column is checked.
    search(w, "ABC COLA");
    // A non-numeric adjustment keeps the dialog open; Cancel then leaves the formula as it was.
    t.modal.expect("formula", [this](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Price calculation formula");
        // The dialog opens on Price 1, an adjustment of 0 and percent checked, offering five
        // levels when viewCost is on.
        auto *levels = child<QComboBox>(dialog, "Combo1");
        EXPECT_EQ(levels->currentText(), "Price 1");
        EXPECT_EQ(levels->count(), 5);
        EXPECT_EQ(child<QLineEdit>(dialog, "Text1")->text(), "0");
        EXPECT_TRUE(child<QCheckBox>(dialog, "Check1")->isChecked());
        levels->setCurrentIndex(1);
        child<QLineEdit>(dialog, "Text1")->setText("ten");
        click(dialog, "cmdOK");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(t.prompts.texts(), QStringList{"Non-numeric data entered as adjustment"});
        EXPECT_EQ(t.prompts.titles(), QStringList{"Invalid Entry"});
        child<QLineEdit>(dialog, "Text1")->setText("10");
        click(dialog, "cmdCancel");
        return test::ScriptedModalRunner::Closed;
    });
    click(w, "Command3");
    // After Cancel the formula equals the default one, and Calc Price still shows Price1, $10.00.
    EXPECT_EQ(w.priceFormula(), PriceFormula());
    EXPECT_EQ(grid->model()->index(0, 11).data().toString(), "$10.00");
    // Price 2 less 10 per cent, then the base cost plus an amount.
    t.modal.expect("formula", [](QDialog &dialog) {
        child<QComboBox>(dialog, "Combo1")->setCurrentIndex(1);
        child<QLineEdit>(dialog, "Text1")->setText("10");
        click(dialog, "cmdOK");
        return test::ScriptedModalRunner::Closed;
    });
    click(w, "Command3");
    EXPECT_EQ(w.priceFormula().text(), "Price2 - Price2 * 0.1");
    // Price2 less 10 per cent is 9.50 - 0.95 = 8.55, and the search is kept.
    EXPECT_EQ(grid->model()->index(0, 11).data().toString(), "$8.55");
    EXPECT_EQ(w.selection().search, "ABC COLA");
    t.modal.expect("formula", [](QDialog &dialog) {
        // Each showing starts afresh.
        EXPECT_EQ(child<QComboBox>(dialog, "Combo1")->currentIndex(), 0);
        // Level 4 is Base Cost. With percent unchecked, 1.25 is an amount: 6.00 + 1.25 = 7.25.
        child<QComboBox>(dialog, "Combo1")->setCurrentIndex(4);
        child<QLineEdit>(dialog, "Text1")->setText("1.25");
        child<QCheckBox>(dialog, "Check1")->setChecked(false);
        click(dialog, "cmdOK");
        return test::ScriptedModalRunner::Closed;
    });
    click(w, "Command3");
    EXPECT_EQ(w.priceFormula().text(), "BaseCost + 1.25");
    EXPECT_EQ(grid->model()->index(0, 11).data().toString(), "$7.25");
}

// The formula dialog answers with the formula OK made, or with none; it writes nowhere else.
TEST_F(ProductListTest, FormulaDialogAnswersWithTheFormulaMade)
{
    const struct {
        int level;
        const char *adjustment;
        bool percent;
        const char *button;
        std::optional<QString> formula;
    } cases[] = {
        {1, "10", true, "cmdOK", "Price2 - Price2 * 0.1"}, {4, "1.25", false, "cmdOK", "BaseCost + 1.25"},
        {0, "0", true, "cmdOK", "Price1 - Price1 * 0"},    {1, "ten", true, "cmdOK", std::nullopt},
        {1, "10", true, "cmdCancel", std::nullopt},
    };
    for (const auto &c : cases) {
        // Each case builds a fresh dialog, whose formula stays empty until OK accepts a valid
        // adjustment.
        PriceFormulaWindow dialog(t.context(), true);
        EXPECT_FALSE(dialog.formula());
        child<QComboBox>(dialog, "Combo1")->setCurrentIndex(c.level);
        child<QLineEdit>(dialog, "Text1")->setText(c.adjustment);
        child<QCheckBox>(dialog, "Check1")->setChecked(c.percent);
        click(dialog, c.button);
        ASSERT_EQ(dialog.formula().has_value(), c.formula.has_value()) << c.adjustment << " " << c.button;
        if (c.formula) {
            EXPECT_EQ(dialog.formula()->text().toStdString(), c.formula->toStdString()) << c.adjustment;
        }
    }
    // Only the non-numeric case prompts; Cancel closes without any message.
    EXPECT_EQ(t.prompts.texts(), QStringList{"Non-numeric data entered as adjustment"});
}

TEST_F(ProductListTest, WithoutViewCostTheFormulaOffersNoBaseCost)
{
    t.state.options.viewCost = false;
    ProductListWindow w(t.context());
    t.modal.expect("formula", [](QDialog &dialog) {
        // Without viewCost the level list drops Base Cost, leaving four entries.
        EXPECT_EQ(child<QComboBox>(dialog, "Combo1")->count(), 4);
        EXPECT_EQ(child<QComboBox>(dialog, "Combo1")->findText("Base Cost"), -1);
        return int(QDialog::Rejected);
    });
    click(w, "Command3");
}

TEST_F(ProductListTest, OrderFormCoversTheRangesWhileASearchNarrowsTheList)
{
    ProductListWindow w(t.context());
    t.modal.expect("QuickSelect", [](QDialog &dialog) {
        auto *classes = child<QComboBox>(dialog, "Combo2");
        // Class 002 holds items 102, 103, 104 and 110, while categories stay 1 to 12.
        classes->setCurrentIndex(classes->findText("002", Qt::MatchStartsWith));
        click(dialog, "Command1");
        return test::ScriptedModalRunner::Closed;
    });
    click(w, "Command1");
    search(w, "ABC CO");
    // The search narrows the grid to ABC COLA alone.
    ASSERT_EQ(descriptions(w), QStringList{"ABC COLA"});

    w.orderFormReport().destination = ReportControl::Destination::File;
    w.orderFormReport().printFileName = folders.root() + "/orderform.pdf";
    click(w, "Command4");
    EXPECT_TRUE(t.prompts.shown.empty()) << t.prompts.texts().join("; ").toStdString();
    EXPECT_EQ(QFileInfo(w.orderFormReport().reportFileName).fileName(), "i_wsheet_remote.rpt");
    // The report's selection formula is built from the class and category ranges only; the search
    // text is not part of it.
    EXPECT_EQ(w.orderFormReport().selection.text(),
              "{Inventory.Price_Class} >= 2 And {Inventory.Price_Class} <= 2 And {Inventory.Sales_Category} >= 1 "
              "And {Inventory.Sales_Category} <= 12");
    std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(w.orderFormReport().printFileName);
    ASSERT_TRUE(pdf);
    QString text;
    for (int page = 0; page < pdf->numPages(); ++page)
        text += pdf->page(page)->text(QRectF());
    // All four class 2 items print, with their category names and count. Other classes are absent,
    // as are ABC COLA's 10.00 and 6.00.
    for (const char *wanted : {"ORDER FORM", "Test Distributing", "ABC COLA", "ABCD CHIPS", "abc candy bar", "ABC",
                               "Candy", "Tobacco", "4 item(s)"})
        EXPECT_TRUE(text.contains(wanted)) << wanted << "\n" << text.toStdString();
    for (const char *unwanted : {"MINTS", "OUTSIDE", "STAR", "10.00", "6.00"})
        EXPECT_FALSE(text.contains(unwanted)) << unwanted << "\n" << text.toStdString();

    // A run that fails is reported; the window stays open and usable.
    w.orderFormReport().printFileName = folders.root() + "/no such folder/orderform.pdf";
    // The file path lies in a folder that does not exist, so this run cannot write its PDF.
    click(w, "Command4");
    ASSERT_EQ(t.prompts.shown.size(), 1u);
    // The failure appears as one prompt titled with the PathNotFound code, and searching still
    // works afterwards.
    EXPECT_EQ(t.prompts.titles().first(), "Print Error: " + QString::number(AppError::PathNotFound));
    search(w, "ABCD");
    EXPECT_EQ(descriptions(w), QStringList{"ABCD CHIPS"});
}

// A category that runs onto further pages is named again at the top of each of them.
TEST_F(ProductListTest, OrderFormNamesTheCategoryContinuedOnLaterPages)
{
    // 150 bulk items in category 3 make a category long enough to run to at least three pages.
    addBulkItems(150);
    ReportControl control;
    // The report is set up and built directly from a ReportControl and a ReportLibrary, without
    // the window, and then written to a PDF file.
    OrderFormReport::setUp(control, folders.dataPath(), 5, 5, 2, 3);
    ReportLibrary library;
    OrderFormReport::addTo(library);
    db::Database db = local();
    const QString file = folders.root() + "/orderform-long.pdf";
    ReportRunner::writePdf(library.build(db, control), file);
    std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(file);
    ASSERT_TRUE(pdf);
    ASSERT_GE(pdf->numPages(), 3);
    // The first page names the category without "(continued)"; every later page repeats the name
    // with that mark.
    EXPECT_FALSE(pdf->page(0)->text(QRectF()).contains("(continued)"));
    for (int page = 1; page < pdf->numPages(); ++page) {
        const QString text = pdf->page(page)->text(QRectF()).simplified();
        EXPECT_TRUE(text.contains("ORDER FORM Category 3 (continued)")) << page << "\n" << text.toStdString();
    }
}

TEST_F(ProductListTest, CtrlXClosesTheListAlsoFromTheSearchBox)
{
    ProductListWindow w(t.context());
    w.show();
    w.activateWindow();
    // The window must be active before the key click, so that Ctrl+X reaches the focused search
    // box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto *box = child<QLineEdit>(w, "Text1");
    box->setFocus();
    box->setText("ABC");
    box->selectAll();
    // With the text selected, Ctrl+X would normally cut it; here it closes the window as Accepted
    // and the box keeps "ABC".
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(box->text(), "ABC");
}

TEST_F(ProductListTest, PrintingDisabledDisablesTheOrderForm)
{
    t.state.printingDisabled = true;
    ProductListWindow w(t.context());
    // With printing disabled, the order form button, Command4, is disabled.
    EXPECT_FALSE(child<QPushButton>(w, "Command4")->isEnabled());
}

// The list prints its order form, so on a system without printers its first opening runs the
// printer check the start-up leaves to the windows that print: one message, printing off.
TEST_F(ProductListTest, FirstOpeningChecksThePrinters)
{
    t.printers.setNone();
    // Two openings give a single message: the check on the first opening sets printingDisabled,
    // and the second opening shows no further message.
    for (int opening = 0; opening < 2; ++opening) {
        ProductListWindow w(t.context());
        // Command4 is disabled on both openings.
        EXPECT_FALSE(child<QPushButton>(w, "Command4")->isEnabled()) << opening;
    }
    EXPECT_TRUE(t.state.printingDisabled);
    EXPECT_EQ(t.prompts.titles(), QStringList{"Error: 484"});
    EXPECT_EQ(t.prompts.texts(),
              QStringList{"Printer Error (or no printers are available)\r\n\r\nPrinting options have been disabled"});
}

TEST_F(ProductListTest, RowsAreReadOnlyWhenShown)
{
    // 3000 bulk items plus the 12 test items give 3012 rows.
    addBulkItems(3000);
    ProductListWindow w(t.context());
    EXPECT_EQ(w.model().rowCount(), 3012);
    const int before = w.model().blocksRead();
    // Row 3010 holds sort number 2999, which was inserted with i = 1, so its Price1 is 1.00 +
    // 1/100 = $1.01. Reading it fetches at most one more block, and the blocks read stay within
    // BlocksKept plus one.
    EXPECT_EQ(w.model().index(3010, 11).data().toString(), "$1.01"); // next to last: sort number 2999
    EXPECT_LE(w.model().blocksRead() - before, 1);
    EXPECT_LE(w.model().blocksRead(), LazyRowsModel::BlocksKept + 1);
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    // Watches the given widget by installing itself as its event filter.
    explicit PaintCounter(QWidget &widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Paint events are counted, and every event is passed on unchanged.
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(ProductListTest, SearchAndClearingLayTheGridOutAtOnceAndPaintItOnce)
{
    // 300 bulk items, BULK 00000 to 00299, make the full list long enough to scroll.
    addBulkItems(300);
    ProductListWindow w(t.context());
    w.show();
    QCoreApplication::processEvents();
    auto *grid = child<QTableView>(w, "DBGrid1");
    // The full list of 312 rows must scroll, so its range is above zero.
    const int fullRange = grid->verticalScrollBar()->maximum();
    ASSERT_GT(fullRange, 0);
    // Paints are counted from here on, after the first showing has been painted.
    PaintCounter counter(*grid->viewport());
    // "ABC" fits without scrolling, and "BULK 002" matches BULK 00200 to 00299, 100 rows. An empty
    // search and one of blanks alone each bring back all 312.
    const struct {
        const char *typed;
        int rows;
    } cases[] = {{"ABC", 5}, {"", 312}, {"BULK 002", 100}, {"  ", 312}};
    for (const auto &c : cases) {
        counter.paints = 0;
        search(w, c.typed);
        EXPECT_EQ(w.model().rowCount(), c.rows) << c.typed;
        // The scroll range is the new list's before anything is painted.
        const int range = grid->verticalScrollBar()->maximum();
        // Five rows leave nothing to scroll, giving range zero; the cleared list returns exactly
        // to the opening range.
        EXPECT_EQ(range == 0, c.rows == 5) << c.typed;
        EXPECT_EQ(range == fullRange, c.rows == 312) << c.typed;
        // Further event processing neither changes the scroll range nor adds a paint, so the grid
        // is painted once per search.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(grid->verticalScrollBar()->maximum(), range) << c.typed;
        EXPECT_EQ(counter.paints, 1) << c.typed;
    }
}

TEST_F(ProductListTest, MainMenuButtonOpensTheList)
{
    // A control database made from the defaults is needed before the menu loads.
    test::createControlDatabase(folders.controlDatabasePath(), test::defaultLocalControl(folders));
    // The working directory is saved before load and restored after it, so later relative paths
    // resolve as before.
    const QString cwd = QDir::currentPath();
    MainMenu menu(t.context());
    menu.load(folders.programPath());
    QDir::setCurrent(cwd);
    auto *button = child<QPushButton>(menu, "Command3");
    EXPECT_EQ(button->text(), "Product &List");
    // The button is labelled Product &List and must be enabled before it is clicked.
    ASSERT_TRUE(button->isEnabled());
    bool opened = false;
    t.modal.expect("Q_InvMaint", [&opened](QDialog &dialog) {
        auto &list = static_cast<ProductListWindow &>(dialog);
        // The list opened from the menu must report fromMain and show all 12 items.
        opened = list.fromMain();
        EXPECT_EQ(list.model().rowCount(), 12);
        click(dialog, "cmdOK");
        return test::ScriptedModalRunner::Closed;
    });
    click(menu, "Command3");
    EXPECT_TRUE(opened);
}

} // namespace
