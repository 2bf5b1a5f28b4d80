// Temporary customers: numbering above the temporary-customer start, required fields, tax codes
// by their real values, and the customer lookup's "Add New Customer" choosing the new customer.
#include "customers/temporarycustomer.h"
#include "customers/windows/addcustomerwindow.h"
#include "customersfixture.h"
#include "orders/orderscreenfixture.h"
#include "orders/windows/orderlookup.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace tarvonel;
using test::child;
using test::click;
using test::CustomersFixture;

namespace {

// Shared helpers for the temporary-customer tests: one fills the add-customer window's required
// fields, the other reads back a stored customer row.
class TemporaryCustomerTest : public CustomersFixture {
protected:
    // Sets the five required line edits in the order name, address, city, state, zip; if the list
    // has fewer than five texts, QStringList::value leaves the later fields empty.
    static void fill(AddCustomerWindow &window, const QStringList &texts)
    {
        const char *names[] = {"C_NAME", "C_Address", "C_City", "C_State", "C_Zip"};
        for (int i = 0; i < 5; ++i)
            child<QLineEdit>(window, names[i])->setText(texts.value(i));
    }
    // Returns the requested columns of the customer with this number in column order, writing
    // "<null>" for a null column so that a null can be told apart from an empty string; if no such
    // customer exists, the list is empty.
    QVariantList customerRow(qint64 number, const QString &fields)
    {
        db::Database db = local();
        db::Recordset row =
            db.openRecordset(QString("SELECT %1 FROM Customer WHERE C_Number = ?").arg(fields), {number}, true);
        QVariantList out;
        if (!row.eof())
            for (int i = 0; i < row.fieldNames().size(); ++i)
                out << (row.isNull(row.fieldNames()[i]) ? QVariant("<null>") : row.value(i));
        return out;
    }
};

// Numbers are taken one above the highest customer above 9000000, so a deleted number in the
// middle is never reused.
TEST_F(TemporaryCustomerTest, NumberedAboveTheStartAndNeverBelowTheHighest)
{
    db::Database db = local();
    EXPECT_EQ(TemporaryCustomer::nextNumber(db), 9000001);
    TemporaryCustomer c;
    c.name = "NEW STORE";
    c.address = "1 MAIN";
    c.city = "TROY";
    c.state = "NY";
    c.zip = "12180";
    EXPECT_EQ(c.add(db), 9000001);
    EXPECT_EQ(c.add(db), 9000002);
    // After this insert and the delete, the customers above the start are 9000001 and 9000010, so
    // the next number is 9000011 and the gap at 9000002 stays free.
    db.execute("INSERT INTO Customer (C_Number, C_Name) VALUES (9000010, 'LATER')");
    db.execute("DELETE FROM Customer WHERE C_Number = 9000002");
    EXPECT_EQ(c.add(db), 9000011);
    db.execute("DELETE FROM Customer WHERE C_Number = 9000011");
    // 9000010 is now the highest: 9000011 is taken again, never a gap below it.
    EXPECT_EQ(c.add(db), 9000011);
    // A host customer of 9000000 itself does not count.
    db.execute("DELETE FROM Customer WHERE C_Number > 9000000");
    db.execute("INSERT INTO Customer (C_Number, C_Name) VALUES (9000000, 'HOST')");
    // With only 9000000 left, the count starts over at 9000001.
    EXPECT_EQ(TemporaryCustomer::nextNumber(db), 9000001);
}

// Checks each required field in turn, both null and whitespace-only, and expects exactly one
// "Invalid Entry" prompt that names that field.
TEST_F(TemporaryCustomerTest, EveryRequiredFieldRefusedWhenEmptyAndNothingStored)
{
    const QStringList full = {"NEW STORE", "1 MAIN", "TROY", "NY", "12180"};
    const char *messages[] = {"You must provide 'Customer Name'", "You must provide 'Customer Address'",
                              "You must provide 'Customer City'", "You must provide 'Customer State'",
                              "You must provide 'Customer Zip Code'"};
    db::Database db = local();
    const QStringList before = test::dumpDatabase(db);
    for (int i = 0; i < 5; ++i) {
        // The string of three spaces shows that whitespace alone counts as missing.
        for (const QString &empty : {QString(), QString("   ")}) {
            QStringList texts = full;
            texts[i] = empty;
            // Every later field empty too: the first missing one is named.
            AddCustomerWindow window(t.context());
            fill(window, texts);
            t.prompts.clear();
            click(window, "Command1");
            ASSERT_EQ(t.prompts.texts(), QStringList{messages[i]}) << i;
            EXPECT_EQ(t.prompts.titles(), QStringList{"Invalid Entry"});
            // A result of 0 means the window was neither accepted nor closed, and the name check
            // shows the typed texts are kept for correction.
            EXPECT_EQ(window.result(), 0) << i;
            EXPECT_EQ(child<QLineEdit>(window, "C_NAME")->text(), texts[0]);
        }
    }
    // With every field blank, only the name is reported, which shows that the checks stop at the
    // first missing field.
    AddCustomerWindow blank(t.context());
    t.prompts.clear();
    click(blank, "Command1");
    EXPECT_EQ(t.prompts.texts(), QStringList{messages[0]});
    AddCustomerWindow cancelled(t.context());
    fill(cancelled, full);
    // Command2 rejects the dialog even though all the fields are valid.
    click(cancelled, "Command2");
    EXPECT_EQ(cancelled.result(), int(QDialog::Rejected));
    // Neither the refusals nor the cancel changed any table.
    EXPECT_EQ(test::dumpDatabase(db), before);
}

// Tax combos list a "00" entry first, then one entry per code in the table, and the stored value
// is the code itself, not the combo position.
TEST_F(TemporaryCustomerTest, AddStoresTheTypedFieldsAndTaxCodesByValue)
{
    {
        db::Database db = local();
        // State codes 1 (fixture), 3 and 5: the row of code 5 stands at position 3.
        test::insertRows(db, "TaxRates", {{{"TaxCode", 5}, {"TaxDescription", "Five"}}});
    }
    AddCustomerWindow window(t.context());
    window.show();
    auto *state = child<QComboBox>(window, "Combo3");
    // Four entries: the "00" entry plus state codes 1, 3 and 5.
    ASSERT_EQ(state->count(), 4);
    EXPECT_EQ(state->itemText(0), "00: No State Tax");
    EXPECT_EQ(state->itemText(3), "05: Five");
    EXPECT_EQ(child<QComboBox>(window, "Combo6")->itemText(0), "00: No County Tax");
    EXPECT_EQ(child<QComboBox>(window, "Combo7")->itemText(1), "04: Troy");
    EXPECT_EQ(child<QLineEdit>(window, "C_NAME")->maxLength(), 30);
    EXPECT_EQ(child<QLineEdit>(window, "C_Zip")->maxLength(), 10);
    // The name keeps its spaces; the stored row below shows it untrimmed, while the notes are
    // trimmed.
    fill(window, {" NEW STORE ", "1 MAIN", "TROY", "NY", "12180"});
    child<QLineEdit>(window, "C_SalesTaxNumber")->setText("ST-1");
    // Position 3 holds code 5, so C_SalesTaxCode must become 5 and not 3.
    state->setCurrentIndex(3);
    child<QComboBox>(window, "Combo6")->setCurrentIndex(2); // "05: Rensselaer"
    child<QComboBox>(window, "Combo7")->setCurrentIndex(1); // "04: Troy"
    child<QPlainTextEdit>(window, "Text1")->setPlainText("  back door  ");
    click(window, "Command1");
    EXPECT_EQ(window.result(), int(QDialog::Accepted));
    EXPECT_EQ(window.addedNumber(), 9000001);
    const QVariantList row = customerRow(9000001, "C_Name, C_CoName, C_Phone, C_SalesTaxNumber, C_SalesTaxCode, "
                                                  "C_Field01, C_Field02, C_Memo, c_retailcode");
    // The combos give 5, 5 and 4, which land in C_SalesTaxCode, C_Field01 and C_Field02; the
    // company and phone columns, which have no inputs, are stored as empty strings, and the retail
    // code is 0.
    const QVariantList expected{" NEW STORE ", "", "", "ST-1", 5, 5, 4, "back door", 0};
    EXPECT_EQ(row, expected);

    // Blank notes keep the table's default; the "00" rows store 0.
    AddCustomerWindow second(t.context());
    fill(second, {"B", "A", "C", "S", "Z"});
    child<QPlainTextEdit>(second, "Text1")->setPlainText("   ");
    click(second, "Command1");
    EXPECT_EQ(customerRow(9000002, "C_SalesTaxCode, C_Field01, C_Field02, C_Memo"), QVariantList({0, 0, 0, "<null>"}));
}

// Order-screen fixture that is used to drive the customer lookup from a new order.
class TemporaryCustomerLookup : public test::OrderScreenFixture {};

TEST_F(TemporaryCustomerLookup, AddNewCustomerInRouteModeIsChosenForTheNewOrder)
{
    // Route mode is what enables the lookup's "Add New Customer" action.
    t.state.options.routeMode = true;
    auto screen = openScreen();
    expectLookup([this](OrderLookup &lookup) {
        QAction *add = child<QAction>(lookup, "mnuAdd");
        EXPECT_TRUE(add->isEnabled());
        EXPECT_EQ(add->shortcut(), QKeySequence(Qt::Key_F2));
        // The first trigger's add dialog is cancelled, so nothing is added and the lookup stays
        // open.
        t.modal.expect("addCustRemote", [](QDialog &dialog) {
            click(dialog, "Command2");
            return int(QDialog::Rejected);
        });
        add->trigger();
        // The second trigger's dialog is filled and accepted, which adds customer 9000001.
        t.modal.expect("addCustRemote", [](QDialog &dialog) {
            const char *names[] = {"C_NAME", "C_Address", "C_City", "C_State", "C_Zip"};
            const char *texts[] = {"AAA NEW STOP", "9 RIVER RD", "COHOES", "NY", "12047"};
            for (int i = 0; i < 5; ++i)
                child<QLineEdit>(dialog, names[i])->setText(texts[i]);
            click(dialog, "Command1");
            return int(QDialog::Accepted);
        });
        add->trigger();
        // Command1 confirms the lookup, and the new customer is expected to be the one chosen.
        click(lookup, "Command1");
    });
    newOrder(*screen);
    // The customer just added is found at once: the order opens for it, with no message.
    EXPECT_TRUE(t.prompts.shown.empty()) << t.prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(screen->order().currentCustomer(), 9000001);
    // 1001 is the number the fixture gives the first new order.
    EXPECT_EQ(screen->order().currentOrder(), 1001);
    EXPECT_EQ(headerRow(1001).value("C_Number"), "9000001");
    EXPECT_EQ(screen->headerCaption(0), "AAA NEW STOP : 9000001");
    EXPECT_EQ(screen->orderContext().rstCustomer().value("C_Number").toLongLong(), 9000001); // its context
}

TEST_F(TemporaryCustomerLookup, AddNewCustomerDisabledOutsideRouteMode)
{
    t.state.options.routeMode = false;
    auto screen = openScreen();
    expectLookup([](OrderLookup &lookup) {
        // Outside route mode the action is disabled, so the lookup can only be closed with
        // Command2.
        EXPECT_FALSE(child<QAction>(lookup, "mnuAdd")->isEnabled());
        click(lookup, "Command2");
    });
    newOrder(*screen);
}

} // namespace
