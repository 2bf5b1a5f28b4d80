// The customer's look-up windows: sales history, price adjustments, contract items and
// receivables, each on the fixture's customers.
#include "customers/windows/authorizeditemswindow.h"
#include "customers/windows/customersaleswindow.h"
#include "customers/windows/priceadjustmentswindow.h"
#include "customers/windows/receivableswindow.h"
#include "customersfixture.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace tarvonel;
using test::child;
using test::click;
using test::CustomersFixture;

namespace {

// Adds nothing to the fixture; it only names this group of tests.
class LookupsTest : public CustomersFixture {};

// The shown text of every row of a grid, cells joined by "|".
QStringList gridRows(const QTableView &grid)
{
    // Reads display text through the model and skips hidden columns, so rows match what the user
    // sees.
    QStringList out;
    const QAbstractItemModel *model = grid.model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            if (!grid.isColumnHidden(c))
                cells << model->index(r, c).data().toString();
        out << cells.join("|");
    }
    return out;
}

// Unlike gridRows, this includes hidden columns, so a hidden column's heading can still be
// checked.
QStringList headings(const QTableView &grid)
{
    QStringList out;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        out << grid.model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

TEST_F(LookupsTest, SalesHistoryByCategoryMonthAndYearToDate)
{
    CustomerSalesWindow window(t.context(), "101", "ACME MART");
    window.show();
    EXPECT_EQ(window.windowTitle(), "Customer Sales History");
    EXPECT_EQ(child<QLabel>(window, "Label1")->text(), "ACME MART");
    auto *grid = child<QTableView>(window, "DBGrid1");
    EXPECT_FALSE(grid->horizontalHeader()->isVisible());
    EXPECT_FALSE(grid->verticalHeader()->isVisible());
    // Option1 is month to date and is checked when the window opens.
    EXPECT_TRUE(child<QRadioButton>(window, "Option1")->isChecked());
    // Category 9 has no Sales_Categories row and is not listed.
    const QStringList month = {"1|Cigarettes|$1,234.50", "4|Tobacco|$20.00"};
    EXPECT_EQ(gridRows(*grid), month);
    // Option2 switches the amounts to year to date; switching back must restore the month figures.
    child<QRadioButton>(window, "Option2")->click();
    EXPECT_EQ(gridRows(*grid), QStringList({"1|Cigarettes|$10,234.75", "4|Tobacco|$300.00"}));
    child<QRadioButton>(window, "Option1")->click();
    EXPECT_EQ(gridRows(*grid), month);

    // Customer 102 has no history, so the grid stays empty in both modes.
    CustomerSalesWindow none(t.context(), "102", "ZERO CODES");
    EXPECT_EQ(child<QTableView>(none, "DBGrid1")->model()->rowCount(), 0);
    child<QRadioButton>(none, "Option2")->click();
    EXPECT_EQ(child<QTableView>(none, "DBGrid1")->model()->rowCount(), 0);
}

TEST_F(LookupsTest, PriceAdjustmentsBesideEveryPriceClass)
{
    PriceAdjustmentsWindow window(t.context(), "101", "ACME MART");
    window.show();
    EXPECT_EQ(window.windowTitle(), "Customer Price Adjustments");
    EXPECT_EQ(child<QLabel>(window, "Label1")->text(), "ACME MART");
    auto *grid = child<QTableView>(window, "DBGrid1");
    EXPECT_FALSE(grid->horizontalHeader()->isVisible());
    EXPECT_TRUE(grid->verticalHeader()->isVisible());
    // Class 55 has no Price_Classes row and is not listed.
    EXPECT_EQ(gridRows(*grid), QStringList({"7|Candy|2|-0.5|No|1|1.25", "123|Cigars|9|10|Yes|30|0"}));
    auto *classes = child<QListWidget>(window, "List1");
    QStringList entries;
    for (int i = 0; i < classes->count(); ++i)
        entries << classes->item(i)->text();
    // The list is zero-padded to three digits and in number order, and it includes class 2, which
    // has no rule for this customer.
    EXPECT_EQ(entries, QStringList({"002: Snacks", "007: Candy", "123: Cigars"}));
    for (const char *name : {"Label2", "Label3", "Label4", "Label5", "Label6", "Label7"})
        EXPECT_FALSE(child<QLabel>(window, name)->text().isEmpty());
    EXPECT_EQ(child<QLabel>(window, "Label7")->text(), "Level    Amt");
    EXPECT_EQ(child<QLabel>(window, "Text1")->text(), "To set '%' field:   0 = No   1 = Yes");

    // Selects two classes and a grid row so Command1 can be seen clearing both selections.
    classes->item(0)->setSelected(true);
    classes->item(2)->setSelected(true);
    grid->selectRow(1);
    click(window, "Command1");
    EXPECT_TRUE(classes->selectedItems().isEmpty());
    EXPECT_FALSE(grid->selectionModel()->hasSelection());

    PriceAdjustmentsWindow none(t.context(), "102", "ZERO CODES");
    EXPECT_EQ(child<QTableView>(none, "DBGrid1")->model()->rowCount(), 0);
    // The class list does not depend on the customer: 102 has no rules but still sees all three
    // classes.
    EXPECT_EQ(child<QListWidget>(none, "List1")->count(), 3);
}

TEST_F(LookupsTest, ContractItemsInSequenceOrAlphabeticOrder)
{
    PriceAdjustmentsWindow adjustments(t.context(), "101", "ACME MART");
    // Queued before Command2 is clicked, because that click opens the contract items window.
    expectWindow<AuthorizedItemsWindow>("frmCustAuthnw", [](AuthorizedItemsWindow &w) {
        EXPECT_EQ(w.windowTitle(), "Authorized Items:  ACME MART");
        auto *grid = child<QTableView>(w, "DBGrid1");
        EXPECT_EQ(headings(*grid), QStringList({"Number", "Description", "Price  ", "Retail  ", "%   ", "UPC Number"}));
        // The UPC column is hidden, so each row from gridRows has five cells.
        EXPECT_TRUE(grid->isColumnHidden(5));
        EXPECT_TRUE(child<QRadioButton>(w, "Option1")->isChecked());
        // Item 5999 is no longer in Inventory and is not listed.
        EXPECT_EQ(gridRows(*grid),
                  QStringList({"5002|APPLE CANDY|$5.00|$0.00|Yes", "5003|MARLBORO BOX|$1,234.50|$0.00|No",
                               "5001|ZIPPO FLUID|$3.50|$4.99|No"}));
        child<QRadioButton>(w, "Option2")->click();
        // Three rows of five cells have four separators each, 3 × 4 = 12, so alphabetic order
        // keeps the same rows and columns.
        EXPECT_EQ(gridRows(*grid).join(",").count("|"), 12);
        QStringList descriptions;
        for (const QString &row : gridRows(*grid))
            descriptions << row.section('|', 1, 1);
        EXPECT_EQ(descriptions, QStringList({"APPLE CANDY", "MARLBORO BOX", "ZIPPO FLUID"}));
        child<QRadioButton>(w, "Option1")->click();
        EXPECT_EQ(gridRows(*grid).first().section('|', 0, 0), "5002");
        // Returning through the menu closes the window, so the handler reports it as Closed.
        child<QAction>(w, "mnuReturn")->trigger();
    });
    click(adjustments, "Command2");
    EXPECT_EQ(t.modal.shown, QStringList({"frmCustAuthnw"}));
}

TEST_F(LookupsTest, ReceivableBeyondMoneyIsMarkedInTheBalanceDue)
{
    {
        db::Database db = db::Database::open(folders.localDatabasePath());
        // An amount of 1e300 is beyond what Currency holds, so every total that includes it has no
        // value.
        test::insertRow(db, "Cust_Receivables",
                        {{"P_Number", 9},
                         {"C_Number", 101},
                         {"Invoice_Number", 501},
                         {"AR_Type", "I"},
                         {"Amount", 1e300},
                         {"Applied", 0.0},
                         {"AR_Date", "2024-03-02 00:00:00"}});
    }
    ReceivablesWindow window(t.context(), "101");
    window.show();
    EXPECT_EQ(child<QLabel>(window, "Label4")->text(), "#####");
    EXPECT_EQ(window.itemsTotal(), std::nullopt);
    // The payments total leaves out the invoice and stays at -50 + -10 = -60.00.
    EXPECT_EQ(window.paymentsTotal(), Currency::fromCents(-6000));
    EXPECT_EQ(window.balanceDue(), std::nullopt);
    // Row index 2 is the new invoice, dated after the two invoices of 03/01; it sets no AR_Ref, so
    // its reference cell is empty.
    EXPECT_EQ(gridRows(*child<QTableView>(window, "DBGrid1")).value(2), "I|03/02/2024|501||#####|$0.00|#####");
}

TEST_F(LookupsTest, ReceivablesListsAndTheBalanceDue)
{
    ReceivablesWindow window(t.context(), "101");
    window.show();
    EXPECT_EQ(window.windowTitle(), "Accounts Receivable");
    EXPECT_EQ(child<QLabel>(window, "c_name")->text(), "ACME MART");
    EXPECT_EQ(child<QLabel>(window, "c_Number")->text(), "101");
    EXPECT_EQ(child<QLabel>(window, "c_zip")->text(), "12203");
    auto *items = child<QTableView>(window, "DBGrid1");
    auto *payments = child<QTableView>(window, "DBGrid2");
    EXPECT_EQ(headings(*items),
              QStringList({"Type", "Date", "Invoice #   ", "Reference", "Amount    ", "Applied    ", "Balance    "}));
    EXPECT_EQ(headings(*payments), QStringList({"Date", "Reference", "Amount    ", "Applied    ", "Balance    "}));
    // On opening the invoices are by date alone: two of one day stay in stored order.
    EXPECT_EQ(gridRows(*items),
              QStringList({"I|03/01/2024|500|500|$100.00|$30.00|$70.00", "I|03/01/2024|499|499|$40.00|$40.00|$0.00"}));
    // Both "C" and "c" are payments.
    const QStringList allPayments = {"03/05/2024|CHK 1001|($50.00)|$0.00|($50.00)",
                                     "03/07/2024|CASH|($10.00)|$0.00|($10.00)"};
    EXPECT_EQ(gridRows(*payments), allPayments);
    // 70.00 of open invoices, -60.00 of payments, leaving 10.00 due, matching the fixture's
    // figures.
    EXPECT_EQ(window.itemsTotal(), Currency::fromCents(7000));
    EXPECT_EQ(window.paymentsTotal(), Currency::fromCents(-6000));
    EXPECT_EQ(window.balanceDue(), Currency::fromCents(1000));
    EXPECT_EQ(child<QLabel>(window, "Label4")->text(), "$10.00");
    EXPECT_TRUE(child<QAction>(window, "mnuAll")->isChecked());
    EXPECT_EQ(child<QAction>(window, "mnuUnapplied")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));

    // Unapplied hides invoice 499, whose balance is 40 - 40 = 0; the payments list and the balance
    // due do not change.
    child<QAction>(window, "mnuUnapplied")->trigger();
    EXPECT_TRUE(child<QAction>(window, "mnuUnapplied")->isChecked());
    EXPECT_FALSE(child<QAction>(window, "mnuAll")->isChecked());
    EXPECT_EQ(gridRows(*items), QStringList({"I|03/01/2024|500|500|$100.00|$30.00|$70.00"}));
    EXPECT_EQ(gridRows(*payments), allPayments);
    EXPECT_EQ(child<QLabel>(window, "Label4")->text(), "$10.00");

    // After a View choice invoices of one day are by invoice number.
    child<QAction>(window, "mnuAll")->trigger();
    EXPECT_EQ(gridRows(*items).value(0).section('|', 2, 2), "499");
    EXPECT_EQ(gridRows(*items).value(1).section('|', 2, 2), "500");

    // Of several payments selected, the first selected is dropped.
    payments->selectionModel()->select(payments->model()->index(1, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    payments->selectionModel()->select(payments->model()->index(0, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Only one row is left selected, the one selected last, so the payments grid keeps a single
    // selection.
    ASSERT_EQ(payments->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(payments->selectionModel()->selectedRows().first().row(), 0);
}

// The balance due is computed for the customer the window was opened on, or not at all when there
// is none, whatever the number label happens to show.
TEST_F(LookupsTest, BalanceDueFollowsTheCustomerShownNotTheLabel)
{
    // In each case the number label is overwritten before reCalc, so a result that matched the
    // label rather than the customer would differ.
    const struct {
        QString customer, labelled, balance;
    } cases[] = {
        {"101", "102", "$10.00"},
        {"999", "101", "0.00"},
    };
    for (const auto &c : cases) {
        ReceivablesWindow window(t.context(), c.customer);
        child<QLabel>(window, "c_Number")->setText(c.labelled);
        // reCalc is called directly, after the label change, so the total is worked out again with
        // the altered label in place.
        window.reCalc();
        EXPECT_EQ(child<QLabel>(window, "Label4")->text().toStdString(), c.balance.toStdString());
        EXPECT_EQ(window.customerNumber().toStdString(), c.customer == "999" ? "" : c.customer.toStdString());
    }
}

TEST_F(LookupsTest, ReceivablesWithoutTypeOrWithoutRows)
{
    struct Case {
        QString customer;
        int items, payments;
        QString balance;
    };
    const Case cases[] = {
        // The row without a type is in neither list and in no sum; a Null Applied counts 0.
        {"103", 1, 0, "$12.00"},
        {"102", 0, 0, "$0.00"},
        // No customer row: nothing is computed.
        {"999", 0, 0, "0.00"},
    };
    for (const Case &c : cases) {
        ReceivablesWindow window(t.context(), c.customer);
        EXPECT_EQ(child<QTableView>(window, "DBGrid1")->model()->rowCount(), c.items) << c.customer.toStdString();
        EXPECT_EQ(child<QTableView>(window, "DBGrid2")->model()->rowCount(), c.payments) << c.customer.toStdString();
        EXPECT_EQ(child<QLabel>(window, "Label4")->text().toStdString(), c.balance.toStdString());
    }
}

} // namespace
