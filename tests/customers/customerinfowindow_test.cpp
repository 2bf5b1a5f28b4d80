// The customer information screen and its bill-to window, driven through the modal runner.
#include "customers/windows/authorizeditemswindow.h"
#include "customers/windows/billtowindow.h"
#include "customers/windows/customerinfowindow.h"
#include "customers/windows/customersaleswindow.h"
#include "customers/windows/priceadjustmentswindow.h"
#include "customers/windows/receivableswindow.h"
#include "customersfixture.h"
#include "platform/apperror.h"
#include "platform/ui/designlayout.h"
#include "support/scaledscreen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

using namespace tarvonel;
using test::child;
using test::click;
using test::CustomersFixture;

namespace {

// Fixture for the customer information screen tests. Its modal runner records each window name it
// shows in t.modal.shown, and t.prompts records every message shown.
class CustomerInfoWindowTest : public CustomersFixture {
protected:
    // Opens the customer information screen on the customer and runs inWindow in it.
    void showCustomer(const QVariant &number, const std::function<void(CustomerInfoWindow &)> &inWindow)
    {
        // The script is registered before the static call opens the window, so the runner has
        // something to drive CustMain with when it is shown.
        expectWindow<CustomerInfoWindow>("CustMain", inWindow);
        CustomerInfoWindow::showCustomer(t.context(), number, nullptr);
        // value(0) returns an empty string when no window was shown, so a missing window fails
        // this comparison instead of indexing past the end.
        EXPECT_EQ(t.modal.shown.value(0), "CustMain");
    }

    // Both helpers look a control up by its object name, so a misspelt name fails inside child
    // rather than here.
    static QString text(const QWidget &window, const QString &name) { return child<QLineEdit>(window, name)->text(); }
    static QString comboText(const QWidget &window, const QString &name)
    {
        return child<QComboBox>(window, name)->currentText();
    }
};

TEST_F(CustomerInfoWindowTest, ShowsTheCustomerOnBothTabsWithNothingEditable)
{
    // Customer 101 is fixture data, and every expected value below is read from its rows.
    showCustomer(101, [&](CustomerInfoWindow &w) {
        EXPECT_EQ(w.windowTitle(), "Customer Information");
        // The map is keyed by object name so a failure message can name the field. C_Truck05
        // expects an empty field.
        const QMap<QString, QString> fields = {{"C_Number", "101"},
                                               {"C_NAME", "ACME MART"},
                                               {"C_CoName", "J. SMITH"},
                                               {"C_Address", "12 ELM ST"},
                                               {"C_City", "ALBANY"},
                                               {"C_State", "NY"},
                                               {"C_Zip", "12203"},
                                               {"C_Phone", "518-555-0101"},
                                               {"C_Fax", "518-555-0199"},
                                               {"C_SalesTaxNumber", "ST-4411"},
                                               {"C_CigtLicenseNumber", "CL-99"},
                                               {"Credit_Limit", "2500"},
                                               {"C_Terms", "NET 14"},
                                               {"C_DaysTilDue", "14"},
                                               {"C_Class", "2"},
                                               {"C_Status", "TAX"},
                                               {"C_StatementCode", "01"},
                                               {"C_StatementAccount", "4401"},
                                               {"C_PricingAccount", "0"},
                                               {"C_Field03", "EDI1"},
                                               {"C_Truck", "12"},
                                               {"C_Stop", "3"},
                                               {"C_Truck03", "T3"},
                                               {"C_Stop03", "9"},
                                               {"C_Truck05", ""},
                                               {"C_Salesman", "7"},
                                               {"C_SalesTaxCode", "3"},
                                               {"C_Field01", "5"},
                                               {"C_Field02", "4"}};
        // QMap iterates in key order, not in the order written above.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            EXPECT_EQ(text(w, it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(child<QLineEdit>(w, "C_NAME")->maxLength(), 30);
        EXPECT_EQ(child<QLineEdit>(w, "C_Zip")->maxLength(), 10);
        EXPECT_EQ(child<QPlainTextEdit>(w, "C_Memo")->toPlainText(), "Back door");
        // The combos show "code: description" text. Combo5 uses a different spacing ("FS :"),
        // which the expected text keeps as it is.
        EXPECT_EQ(comboText(w, "Combo2"), "07: ROUTE SEVEN");
        EXPECT_EQ(comboText(w, "Combo3"), "03: Massachusetts");
        EXPECT_EQ(comboText(w, "Combo6"), "05: Rensselaer");
        EXPECT_EQ(comboText(w, "Combo7"), "04: Troy");
        EXPECT_EQ(comboText(w, "Combo5"), "FS :Food Service");
        EXPECT_EQ(comboText(w, "Combo4"), "2");
        // Four invoice formats are offered here. With Settings.Number02 at 0 only one is offered,
        // as the installation test below shows.
        EXPECT_EQ(child<QComboBox>(w, "Combo4")->count(), 4);
        EXPECT_TRUE(child<QCheckBox>(w, "C_AuthorizedOnly")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(w, "C_CaseDiscount")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(w, "C_Field04")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(w, "C_Field05")->isChecked());
        EXPECT_EQ(child<QCheckBox>(w, "C_Field05")->text(), " Finance Charges");

        // Both frames of customer data are disabled; the buttons and tabs are not.
        EXPECT_FALSE(child<QWidget>(w, "Frame1")->isEnabled());
        EXPECT_FALSE(child<QWidget>(w, "Frame2")->isEnabled());
        EXPECT_FALSE(child<QLineEdit>(w, "C_NAME")->isEnabled());
        // isEnabledTo(Frame2) ignores the disabled frame, so this checks that C_Field03 is
        // disabled in its own right.
        EXPECT_FALSE(child<QLineEdit>(w, "C_Field03")->isEnabledTo(child<QWidget>(w, "Frame2")));
        auto *tabs = child<QTabBar>(w, "SSTab1");
        EXPECT_EQ(tabs->tabText(0), "&General Information");
        EXPECT_EQ(tabs->tabText(1), "&Billing/Delivery Information");
        // Only the current tab's frame is visible. Moving to index 1 hides Frame1 and shows
        // Frame2.
        EXPECT_TRUE(child<QWidget>(w, "Frame1")->isVisible());
        tabs->setCurrentIndex(1);
        EXPECT_TRUE(child<QWidget>(w, "Frame2")->isVisible());
        EXPECT_FALSE(child<QWidget>(w, "Frame1")->isVisible());
        // The buttons stay usable although both data frames are disabled.
        for (const char *name : {"Command1", "Command2", "Command3", "Command4"})
            EXPECT_TRUE(child<QPushButton>(w, name)->isEnabled()) << name;
        EXPECT_EQ(child<QPushButton>(w, "Command1")->text(), "&Return to Order Entry");
        // Being the default button makes Enter press Command1, which the bill-to test relies on
        // when it sends Key_Return to the window.
        EXPECT_TRUE(child<QPushButton>(w, "Command1")->isDefault());
        EXPECT_EQ(child<QAction>(w, "mnuReturn")->text(), "&Return to Order Entry");
        EXPECT_EQ(child<QAction>(w, "mnuBillTo")->text(), "Bill To Address");
        // Command1 closes the window, which ends the modal run.
        click(w, "Command1");
    });
}

TEST_F(CustomerInfoWindowTest, ZeroAndUnknownCodes)
{
    // For each customer, this holds the texts expected in the salesperson, state, county, city,
    // trade and format combos.
    struct Case {
        int customer;
        QString salesperson, state, county, city, trade, format;
    };
    // Customer 102 carries zero codes: the tax combos select their "00: No ..." entries, and the
    // trade combo shows the raw "200". For customer 103, codes with no matching entry show their
    // number as text, or nothing for the county.
    const Case cases[] = {
        {102, "", "00: No Sales Tax", "00: No County Tax", "00: No City Tax", "200", "0"},
        {103, "9", "8", "", "6", "", "0"},
    };
    for (const Case &c : cases) {
        showCustomer(c.customer, [&](CustomerInfoWindow &w) {
            EXPECT_EQ(comboText(w, "Combo2"), c.salesperson) << c.customer;
            // An index of -1 with text still shown means the combo holds the stored code as text
            // rather than as a selected entry.
            EXPECT_EQ(child<QComboBox>(w, "Combo2")->currentIndex(), -1);
            EXPECT_EQ(comboText(w, "Combo3"), c.state) << c.customer;
            EXPECT_EQ(comboText(w, "Combo6"), c.county) << c.customer;
            EXPECT_EQ(comboText(w, "Combo7"), c.city) << c.customer;
            EXPECT_EQ(comboText(w, "Combo5"), c.trade) << c.customer;
            EXPECT_EQ(child<QComboBox>(w, "Combo5")->currentIndex(), -1);
            EXPECT_EQ(comboText(w, "Combo4"), c.format) << c.customer;
            click(w, "Command1");
        });
        // This is cleared between cases so that showCustomer's check of value(0) sees this case's
        // window.
        t.modal.shown.clear();
    }
}

TEST_F(CustomerInfoWindowTest, InvoiceFormatsAndElectronicInvoiceFollowTheInstallation)
{
    // With Number02 at 0, Combo4 keeps a single entry and is disabled.
    local().execute("UPDATE Settings SET Number02 = 0");
    showCustomer(102, [&](CustomerInfoWindow &w) {
        EXPECT_EQ(child<QComboBox>(w, "Combo4")->count(), 1);
        EXPECT_FALSE(child<QComboBox>(w, "Combo4")->isEnabledTo(child<QWidget>(w, "Frame2")));
        EXPECT_FALSE(child<QLineEdit>(w, "C_Field03")->isEnabledTo(child<QWidget>(w, "Frame2")));
        click(w, "Command1");
    });
    // Only the existence of einvoices/einvoice.txt under the data path matters, so an empty file
    // is enough to enable C_Field03.
    ASSERT_TRUE(QDir().mkpath(folders.dataPath() + "einvoices"));
    QFile marker(folders.dataPath() + "einvoices/einvoice.txt");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    // Cleared so that the second showCustomer checks its own window name.
    t.modal.shown.clear();
    showCustomer(102, [&](CustomerInfoWindow &w) {
        EXPECT_TRUE(child<QLineEdit>(w, "C_Field03")->isEnabledTo(child<QWidget>(w, "Frame2")));
        click(w, "Command1");
    });
}

// Every window of the customer is opened and closed, the bill-to name changed: that one field is
// the only change anywhere in the database.
TEST_F(CustomerInfoWindowTest, OnlyTheBillToChangeIsWritten)
{
    // The whole database is dumped, and the connection closed, before any window is opened.
    db::Database before = local();
    const QStringList dumpBefore = test::dumpDatabase(before);
    before.close();

    // Each expectWindow is registered just before the action that opens that window. Command2
    // opens receivables, Command3 sales history, Command4 price adjustments, and mnuBillTo the
    // bill-to window.
    showCustomer(101, [&](CustomerInfoWindow &w) {
        expectWindow<ReceivablesWindow>("AcctRec", [](ReceivablesWindow &a) {
            // Switching the receivables filters only reads, so nothing may change.
            child<QAction>(a, "mnuUnapplied")->trigger();
            child<QAction>(a, "mnuAll")->trigger();
            click(a, "Command1");
        });
        click(w, "Command2");
        expectWindow<CustomerSalesWindow>("frmCustSales", [](CustomerSalesWindow &s) {
            child<QRadioButton>(s, "Option2")->click();
            click(s, "Command1");
        });
        click(w, "Command3");
        expectWindow<PriceAdjustmentsWindow>("CP_Form", [this](PriceAdjustmentsWindow &p) {
            // Inside CP_Form, its Command2 opens the authorized items window, so that script is
            // registered first.
            expectWindow<AuthorizedItemsWindow>("frmCustAuthnw", [](AuthorizedItemsWindow &a) {
                child<QRadioButton>(a, "Option2")->click();
                click(a, "Command1");
            });
            click(p, "Command2");
            click(p, "Command1");
            click(p, "Command3");
        });
        click(w, "Command4");
        expectWindow<BillToWindow>("billTo", [](BillToWindow &b) {
            EXPECT_EQ(b.windowTitle(), "Customer Bill To:");
            // The bill-to values come from the customer's Cust_ShipTo row, whose C_Name is ACME
            // HOLDINGS.
            EXPECT_EQ(child<QGroupBox>(b, "Frame1")->title(), "Customer Number: 101");
            EXPECT_TRUE(child<QGroupBox>(b, "Frame1")->isEnabled());
            EXPECT_EQ(child<QLineEdit>(b, "C_name")->text(), "ACME HOLDINGS");
            EXPECT_EQ(child<QLineEdit>(b, "C_zip")->text(), "12205");
            EXPECT_EQ(child<QLineEdit>(b, "C_state")->maxLength(), 2);
            child<QLineEdit>(b, "C_name")->setText("ACME HQ");
            // Command1 saves the edited name and closes the window.
            click(b, "Command1");
        });
        child<QAction>(w, "mnuBillTo")->trigger();
        child<QAction>(w, "mnuReturn")->trigger();
    });
    // Each window appears once and in this order, confirming that each action opened exactly the
    // window scripted for it.
    EXPECT_EQ(t.modal.shown,
              QStringList({"CustMain", "AcctRec", "frmCustSales", "CP_Form", "frmCustAuthnw", "billTo"}));
    EXPECT_TRUE(t.prompts.shown.empty());

    db::Database after = local();
    const QStringList dumpAfter = test::dumpDatabase(after);
    // Lines are compared position by position, so both dumps must have the same number of lines.
    ASSERT_EQ(dumpAfter.size(), dumpBefore.size());
    QStringList changed;
    for (int i = 0; i < dumpBefore.size(); ++i)
        if (dumpBefore[i] != dumpAfter[i])
            changed << dumpAfter[i];
    // filter(...).value(0) takes the first line holding ACME HOLDINGS, or an empty string if there
    // is none. That line with the new name is the only change allowed.
    QString expected = dumpBefore.filter("ACME HOLDINGS").value(0);
    expected.replace("ACME HOLDINGS", "ACME HQ");
    EXPECT_EQ(changed, QStringList({expected}));
}

// Customer 102 has no bill-to row, so the frame is disabled and its fields are empty.
TEST_F(CustomerInfoWindowTest, WithoutBillToRowTheFrameIsDisabledAndNothingIsWritten)
{
    // The unique_ptr is a temporary, so the connection is destroyed as soon as the dump is taken.
    const QStringList dumpBefore = test::dumpDatabase(*std::make_unique<db::Database>(local()));
    showCustomer(102, [&](CustomerInfoWindow &w) {
        expectWindow<BillToWindow>("billTo", [](BillToWindow &b) {
            EXPECT_FALSE(child<QGroupBox>(b, "Frame1")->isEnabled());
            EXPECT_EQ(child<QGroupBox>(b, "Frame1")->title(), "Customer Number: 102");
            EXPECT_EQ(child<QLineEdit>(b, "C_name")->text(), "");
            // With nothing loaded, Command1 only closes the window.
            click(b, "Command1");
            EXPECT_FALSE(b.isVisible());
        });
        child<QAction>(w, "mnuBillTo")->trigger();
        // Enter presses Return to Order Entry.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Return reaches the default button Command1, which closes the window.
        QApplication::sendEvent(&w, &enter);
        EXPECT_FALSE(w.isVisible());
    });
    // The dumps are compared whole, so nothing may be written at all.
    EXPECT_EQ(test::dumpDatabase(*std::make_unique<db::Database>(local())), dumpBefore);
}

// The first save fails while another connection holds the database exclusively. The window stays
// open with the typed city and shows a single Locked error.
TEST_F(CustomerInfoWindowTest, FailedBillToSaveShowsItsMessageAndKeepsWhatWasTyped)
{
    showCustomer(101, [&](CustomerInfoWindow &w) {
        expectWindow<BillToWindow>("billTo", [this](BillToWindow &b) {
            child<QLineEdit>(b, "C_city")->setText("TROY");
            {
                // Another program holds the database.
                db::Database holder = db::Database::open(folders.localDatabasePath(), db::Database::Mode::Exclusive);
                click(b, "Command1");
                EXPECT_TRUE(b.isVisible());
                ASSERT_EQ(t.prompts.shown.size(), 1u);
                EXPECT_EQ(t.prompts.shown[0].title, QString("Error: %1").arg(AppError::Locked));
                EXPECT_EQ(child<QLineEdit>(b, "C_city")->text(), "TROY");
            }
            // With the lock gone, the same Command1 saves and closes the window.
            click(b, "Command1");
            EXPECT_FALSE(b.isVisible());
        });
        child<QAction>(w, "mnuBillTo")->trigger();
        click(w, "Command1");
    });
    // This confirms that the retry wrote the city typed before the failure.
    EXPECT_EQ(local().scalar("SELECT C_City FROM Cust_ShipTo WHERE C_Name = 'ACME HOLDINGS'").toString(), "TROY");
}

// Customer 999 has no row, so the number stays blank and the look-up buttons and bill-to menu item
// are disabled.
TEST_F(CustomerInfoWindowTest, NoCustomerRowLeavesTheLookUpsClosed)
{
    showCustomer(999, [&](CustomerInfoWindow &w) {
        EXPECT_EQ(text(w, "C_Number"), "");
        for (const char *name : {"Command2", "Command3", "Command4"})
            EXPECT_FALSE(child<QPushButton>(w, name)->isEnabled()) << name;
        EXPECT_FALSE(child<QAction>(w, "mnuBillTo")->isEnabled());
        child<QAction>(w, "mnuReturn")->trigger();
        EXPECT_FALSE(w.isVisible());
    });
    // The single prompt carries the no-current-record message.
    ASSERT_EQ(t.prompts.shown.size(), 1u);
    EXPECT_EQ(t.prompts.shown[0].text, "The current record was not updated due to an invalid entry.");
    EXPECT_EQ(t.prompts.shown[0].title, "3021 : No current record.");
}

// F3 shows the focused control's value in a prompt titled "Tarvonel".
TEST_F(CustomerInfoWindowTest, F3ShowsTheValueOfTheFocusedControl)
{
    showCustomer(101, [&](CustomerInfoWindow &w) {
        auto *sales = child<QPushButton>(w, "Command3");
        sales->setFocus();
        // The test sends a key release, not a press, because the F3 handling is driven by the
        // release event.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F3, Qt::NoModifier);
        QApplication::sendEvent(sales, &release);
        ASSERT_EQ(t.prompts.shown.size(), 1u);
        EXPECT_EQ(t.prompts.shown[0].text, "Sales History");
        EXPECT_EQ(t.prompts.shown[0].title, "Tarvonel");
        // valueOf gives a checked box as "1". It gives a tab as its text without the mnemonic, so
        // "&General Information" becomes "General Information".
        EXPECT_EQ(CustomerInfoWindow::valueOf(child<QLineEdit>(w, "C_NAME")), "ACME MART");
        EXPECT_EQ(CustomerInfoWindow::valueOf(child<QComboBox>(w, "Combo3")), "03: Massachusetts");
        EXPECT_EQ(CustomerInfoWindow::valueOf(child<QCheckBox>(w, "C_Field04")), "1");
        EXPECT_EQ(CustomerInfoWindow::valueOf(child<QTabBar>(w, "SSTab1")), "General Information");
        click(w, "Command1");
    });
}

} // namespace

namespace {

// On a larger screen the customer screen and the receivables viewer grow with every control
// inside them, so nothing is cut off or moved out of its frame.
TEST_F(CustomerInfoWindowTest, ScaledWindowsKeepEveryControlInside)
{
    // The resize hook points into scaled, so it is cleared before scaled goes out of scope.
    test::ScaledScreen scaled(t, folders.programPath());
    t.context().resize = &scaled.resize();

    // Only absolutely placed controls are counted. Top-level, hidden and layout-managed widgets,
    // menu bars, combo and scroll-area internals, and direct children of the window are skipped.
    auto allInside = [](QWidget &window) {
        int checked = 0;
        for (QWidget *w : window.findChildren<QWidget *>()) {
            QWidget *parent = w->parentWidget();
            if (w->isWindow() || !parent || w->isHidden() || parent->layout() || qobject_cast<QMenuBar *>(w) ||
                qobject_cast<QComboBox *>(parent) || qobject_cast<QAbstractScrollArea *>(parent) ||
                parent->inherits("QAbstractScrollArea") || parent->parentWidget() == nullptr)
                continue;
            // Unnamed plain QWidgets belong to composite controls and are not checked.
            if (w->metaObject()->className() == QByteArray("QWidget") && w->objectName().isEmpty())
                continue; // internal parts of composite controls
            // geometry is in the parent's coordinates and rect starts at 0,0, so contains means
            // the control lies wholly inside its parent.
            EXPECT_TRUE(parent->rect().contains(w->geometry()))
                << w->objectName().toStdString() << " in " << parent->objectName().toStdString();
            ++checked;
        }
        return checked;
    };

    // The window is built directly, without the modal runner. C_NAME's width is read before load
    // and compared once the customer is set.
    CustomerInfoWindow window(t.context());
    const int designWidth = child<QLineEdit>(window, "C_NAME")->width();
    window.load();
    window.setCustomer(101);
    // px converts the design width to pixels, and the scaled window must exceed it.
    EXPECT_GT(window.width(), DesignLayout::px(CustomerInfoWindow::DesignWidth));
    EXPECT_GT(child<QLineEdit>(window, "C_NAME")->width(), designWidth);
    // More than 50 checked controls keeps the containment check from passing vacuously.
    EXPECT_GT(allInside(window), 50);

    // 9540 is the receivables viewer's design width, and at least 14 of its controls must be
    // checked.
    ReceivablesWindow viewer(t.context(), "101");
    EXPECT_GT(viewer.width(), DesignLayout::px(9540));
    EXPECT_GE(allInside(viewer), 14);
    t.context().resize = nullptr;
}

} // namespace
