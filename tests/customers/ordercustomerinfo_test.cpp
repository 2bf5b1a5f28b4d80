// The order screen's Customer Information: available while an order is open, it shows the open
// order's customer, whose balance due matches the order screen's receivable balance.
#include "customers/windows/customerinfowindow.h"
#include "customers/windows/receivableswindow.h"
#include "orders/orderscreenfixture.h"

#include <QLabel>
#include <QPushButton>

using namespace tarvonel;
using test::child;
using test::click;
using test::OrderScreenFixture;

namespace {

// Adds nothing to OrderScreenFixture; it only gives this group of tests its own name.
class OrderCustomerInfo : public OrderScreenFixture {};

TEST_F(OrderCustomerInfo, OpensTheOpenOrdersCustomer)
{
    {
        db::Database db = local();
        // Customer 101's rows give the expected balance of 19.75, which is 1975 cents and is
        // checked below. Invoice 7 owes 100.00 less 30.00 applied, or 70.00. The credit adds
        // -50.25, with its Null applied taken as nothing. Invoice 8's Null amount against 0.00
        // applied adds nothing. Customer 102's 75.00 must stay out of the figure.
        test::insertRows(db, "Cust_Receivables",
                         {{{"C_Number", 101},
                           {"AR_Type", "I"},
                           {"Invoice_Number", 7},
                           {"Amount", 100.0},
                           {"Applied", 30.0},
                           {"AR_Date", "2024-03-01 00:00:00"}},
                          {{"C_Number", 101},
                           {"AR_Type", "C"},
                           {"Amount", -50.25},
                           {"Applied", QVariant()},
                           {"AR_Date", "2024-03-02 00:00:00"}},
                          {{"C_Number", 101},
                           {"AR_Type", "I"},
                           {"Invoice_Number", 8},
                           {"Amount", QVariant()},
                           {"Applied", 0.0},
                           {"AR_Date", "2024-03-03 00:00:00"}},
                          {{"C_Number", 102}, {"AR_Type", "I"}, {"Amount", 75.0}, {"Applied", 0.0}}});
    }
    auto screen = openScreen();
    QAction *item = child<QAction>(*screen, "mnuCustInfo");
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    // With no order open the menu item starts disabled; it becomes enabled once newOrder has put
    // customer 101 on the screen.
    EXPECT_FALSE(item->isEnabled());

    expectLookup([](OrderLookup &lookup) {
        highlight(lookup, "ACME MARKET");
        click(lookup, "Command1");
    });
    newOrder(*screen);
    ASSERT_EQ(screen->order().currentCustomer(), 101);
    EXPECT_TRUE(item->isEnabled());

    // AR_Balance is read only after getReceivableBalance has filled it, so the figure shown in the
    // customer window has something to be compared with.
    screen->getReceivableBalance();
    EXPECT_EQ(screen->order().AR_Balance(), Currency::fromCents(1975));
    // The expectations nest. Inside CustMain, Command2 opens AcctRec, whose balance due and Label4
    // text must both equal the order's 19.75. Command1 is pressed only after that viewer returns.
    t.modal.expect("CustMain", [&](QDialog &dialog) {
        auto &window = static_cast<CustomerInfoWindow &>(dialog);
        EXPECT_EQ(child<QLineEdit>(window, "C_Number")->text(), "101");
        EXPECT_EQ(child<QLineEdit>(window, "C_NAME")->text(), "ACME MARKET");
        t.modal.expect("AcctRec", [&](QDialog &ar) {
            auto &viewer = static_cast<ReceivablesWindow &>(ar);
            EXPECT_EQ(viewer.balanceDue(), screen->order().AR_Balance());
            EXPECT_EQ(child<QLabel>(viewer, "Label4")->text(), "$19.75");
            return int(QDialog::Accepted);
        });
        click(window, "Command2");
        click(window, "Command1");
        return test::ScriptedModalRunner::Closed;
    });
    item->trigger();
    // Each window is shown once, in this order, and no other modal appears.
    EXPECT_EQ(t.modal.shown, QStringList({"OrderLookup", "CustMain", "AcctRec"}));
    // The order stays open on its customer.
    EXPECT_EQ(screen->order().currentCustomer(), 101);
    EXPECT_TRUE(item->isEnabled());

    // After Command6 the item is disabled again, as it was before any order was opened.
    child<QPushButton>(*screen, "Command6")->click();
    EXPECT_FALSE(item->isEnabled());
}

} // namespace
