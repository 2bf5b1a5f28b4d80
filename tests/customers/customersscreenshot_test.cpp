// Pictures of the customer windows, taken when TARVONEL_SCREENSHOT_DIR names a folder. With
// TARVONEL_SCREENSHOT_SAMPLE naming a sample installation the windows show a copy of its local
// data (a customer with history, price rules, contract items, receivables and a bill-to row);
// otherwise the test fixture's customer 101.
#include "customers/windows/authorizeditemswindow.h"
#include "customers/windows/billtowindow.h"
#include "customers/windows/customerinfowindow.h"
#include "customers/windows/customersaleswindow.h"
#include "customers/windows/priceadjustmentswindow.h"
#include "customers/windows/receivableswindow.h"
#include "customersfixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <QTest>

using namespace tarvonel;
using test::child;
using test::click;

namespace {

// Adds two helpers to the customer fixture: swapping in a sample installation's database and
// saving a picture of a window.
class CustomersScreenshot : public test::CustomersFixture {
protected:
    // The sample's local database in place of the fixture's; returns the customer to show.
    qint64 useSample(const QString &sampleRoot)
    {
        const QString from = sampleRoot + "/data/morvex_remote.mdb";
        EXPECT_TRUE(QFileInfo::exists(from)) << from.toStdString();
        // The old file is removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(folders.localDatabasePath());
        EXPECT_TRUE(QFile::copy(from, folders.localDatabasePath()));
        // Gives the owner read and write access, so the copy is writable whatever the sample
        // file's permissions were.
        QFile::setPermissions(folders.localDatabasePath(), QFile::ReadOwner | QFile::WriteOwner);
        // Picks a customer with more than one receivable, some sales history and a "C" payment,
        // preferring the one that also has the most of a bill-to row, contract items, price rules
        // and a memo, and then the lowest number.
        return local()
            .scalar("SELECT c.C_Number FROM Customer c "
                    "WHERE (SELECT COUNT(*) FROM Cust_Receivables r WHERE r.C_Number = c.C_Number) > 1 "
                    "AND EXISTS (SELECT 1 FROM Cust_Sales_History h WHERE h.C_Number = c.C_Number) "
                    "AND EXISTS (SELECT 1 FROM Cust_Receivables r WHERE r.C_Number = c.C_Number AND r.AR_Type = 'C') "
                    "ORDER BY EXISTS (SELECT 1 FROM Cust_ShipTo s WHERE s.C_Number = c.C_Number) "
                    "+ EXISTS (SELECT 1 FROM Cust_Authorized a WHERE a.C_Number = c.C_Number) "
                    "+ EXISTS (SELECT 1 FROM Cust_Pricing p WHERE p.C_Number = c.C_Number) "
                    "+ (c.C_Memo IS NOT NULL) DESC, c.C_Number LIMIT 1")
            .toLongLong();
    }

    static void save(QWidget &window, const QString &path)
    {
        // Waiting for exposure and processing pending events lets the window paint before grab
        // captures it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
    }
};

TEST_F(CustomersScreenshot, EveryCustomerWindow)
{
    const QString dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVONEL_SCREENSHOT_DIR is not set";
    qint64 customer = 101;
    const QString sample = qEnvironmentVariable("TARVONEL_SCREENSHOT_SAMPLE");
    if (!sample.isEmpty())
        customer = useSample(sample);
    // A zero customer number means no usable customer was found, and the test stops here.
    ASSERT_NE(customer, 0);

    // Each nested expectWindow is queued before the click or menu action that opens that window,
    // because the runner runs the handler on the next showing of that name.
    expectWindow<CustomerInfoWindow>("CustMain", [&](CustomerInfoWindow &w) {
        save(w, dir + "/CustMain.png");
        // Switches to the second tab so that the billing page is photographed as well.
        child<QTabBar>(w, "SSTab1")->setCurrentIndex(1);
        save(w, dir + "/CustMain_Billing.png");
        expectWindow<ReceivablesWindow>("AcctRec", [&](ReceivablesWindow &a) { save(a, dir + "/AcctRec.png"); });
        click(w, "Command2");
        expectWindow<CustomerSalesWindow>("frmCustSales",
                                          [&](CustomerSalesWindow &s) { save(s, dir + "/frmCustSales.png"); });
        click(w, "Command3");
        expectWindow<PriceAdjustmentsWindow>("CP_Form", [&](PriceAdjustmentsWindow &p) {
            save(p, dir + "/CP_Form.png");
            expectWindow<AuthorizedItemsWindow>("frmCustAuthnw",
                                                [&](AuthorizedItemsWindow &a) { save(a, dir + "/frmCustAuthnw.png"); });
            click(p, "Command2");
        });
        click(w, "Command4");
        expectWindow<BillToWindow>("billTo", [&](BillToWindow &b) { save(b, dir + "/billTo.png"); });
        child<QAction>(w, "mnuBillTo")->trigger();
    });
    // Opens the customer window for the chosen customer; every picture is taken inside the queued
    // handlers while it runs.
    CustomerInfoWindow::showCustomer(t.context(), customer, nullptr);
}

} // namespace
