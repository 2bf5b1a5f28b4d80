// Field payments: Process Payments on the order screen chooses the customer, takes, lists,
// deletes and receipts payment records; every Cancel stores nothing.
#include "customers/customerbalance.h"
#include "customers/fieldpayments.h"
#include "customers/windows/paymentlookupwindow.h"
#include "customers/windows/paymentswindow.h"
#include "orders/orderscreenfixture.h"
#include "platform/apperror.h"
#include "platform/ui/reportpreview.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <poppler-qt6.h>

using namespace tarvonel;
using test::child;
using test::click;

namespace {

// A picture of the window when TARVONEL_SCREENSHOT_DIR names a folder.
void picture(QWidget &window, const QString &name)
{
    // Nothing is grabbed unless the variable is set. The window is shown and pending events are
    // processed first, so the grab holds a painted window; a failed save fails the test.
    const QString dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.grab().save(dir + "/" + name + ".png"));
}

// Typed amounts round half away from zero to cents: 10.005 becomes 1001 cents and -10.005 becomes
// -1001. Surrounding blanks and a thousands comma are accepted, so " 1,234.5 " is 123450. A
// leading plus and a missing digit on either side of the point are also accepted. A misplaced
// comma, a second point, a lone sign or point, an exponent and a currency sign give no amount.
TEST(FieldPaymentAmount, TypedAmountsRoundedToCents)
{
    const struct {
        const char *typed;
        std::optional<qint64> cents;
    } cases[] = {{"10.005", 1001}, {"-10.005", -1001}, {"0", 0},      {" 1,234.5 ", 123450}, {"+7", 700}, {"5.", 500},
                 {".25", 25},      {"abc", {}},        {"1.2.3", {}}, {"12,34", {}},         {"-", {}},   {".", {}},
                 {"1e3", {}},      {"$5", {}}};
    for (const auto &c : cases) {
        const std::optional<Currency> amount = FieldPayments::parseAmount(c.typed);
        // Presence is asserted first, so an amount is compared only when both the parse and the
        // table have one.
        ASSERT_EQ(amount.has_value(), c.cents.has_value()) << c.typed;
        if (amount) {
            EXPECT_EQ(*amount, Currency::fromCents(*c.cents)) << c.typed;
        }
    }
}

class PaymentsTest : public test::OrderScreenFixture {
protected:
    // Every test below runs with routeMode set in the options before its screen is opened.
    void SetUp() override
    {
        OrderScreenFixture::SetUp();
        t.state.options.routeMode = true;
    }
    // Chooses the customer by number in the lookup, then runs inPayments in the payment window.
    void choose(const QString &number, const std::function<void(PaymentsWindow &)> &inPayments)
    {
        // F5 is pressed before the number is typed into Text1. The lambda returns the dialog's own
        // result, whatever Command1 left it as.
        t.modal.expect("paymentLookup", [number](QDialog &dialog) {
            picture(dialog, "paymentLookup");
            pressKey(dialog, Qt::Key_F5);
            child<QLineEdit>(dialog, "Text1")->setText(number);
            click(dialog, "Command1");
            return dialog.result();
        });
        // The payment window is always reported Accepted once the caller's steps have run.
        t.modal.expect("payments", [inPayments](QDialog &dialog) {
            inPayments(static_cast<PaymentsWindow &>(dialog));
            return int(QDialog::Accepted);
        });
    }
    static void take(PaymentsWindow &window, const QString &reference, const QString &amount)
    {
        // Command1 opens the entry frame, Text1 takes the reference, Text2 takes the amount, and
        // Command4 saves. A bad amount leaves the frame open, as the second test below shows.
        click(window, "Command1");
        child<QLineEdit>(window, "Text1")->setText(reference);
        child<QLineEdit>(window, "Text2")->setText(amount);
        click(window, "Command4");
    }
    QStringList paymentRows()
    {
        // Only header rows with Wand_Order set are read, in order number order. Each row becomes
        // its seven selected values joined by '|', with Null values appearing as empty text.
        db::Database db = local();
        QStringList out;
        for (db::Recordset r = db.openRecordset("SELECT Order_Number, C_Number, Order_Date, Total_Pieces, Reference, "
                                                "S_Number, S_Name FROM Order_Header WHERE Wand_Order <> 0 "
                                                "ORDER BY Order_Number",
                                                {}, true);
             !r.eof(); r.moveNext()) {
            QStringList v;
            for (int i = 0; i < 7; ++i)
                v << r.value(i).toString();
            out << v.join("|");
        }
        return out;
    }
};

TEST_F(PaymentsTest, CancelInTheCustomerChoiceOpensNothingAndStoresNothing)
{
    auto screen = openScreen();
    QAction *item = child<QAction>(*screen, "mnuPayments");
    // Process Payments needs no open order: it is enabled as soon as the screen opens.
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    t.modal.expect("paymentLookup", [](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "New Payment: Customer Selection");
        // Command2 is the lookup's Cancel; the runner reports Rejected, so the payment window is
        // never shown.
        click(dialog, "Command2");
        return int(QDialog::Rejected);
    });
    item->trigger();
    // No order is started and no payment row is written.
    EXPECT_FALSE(screen->isNewOrder());
    EXPECT_TRUE(paymentRows().isEmpty());
}

TEST_F(PaymentsTest, PaymentsTakenListedDeletedAndCancelsStoreNothing)
{
    // The expected rows below show S_Number 1 and, from its Null S_Desc, an S_Name of a single
    // blank.
    t.state.salesmanNumber = 31; // out of range: salesperson 1
    {
        db::Database db = local();
        // Salesperson 1 is replaced by a row whose description is Null.
        db.execute("DELETE FROM Salesman WHERE S_Number = 1");
        test::insertRows(db, "Salesman", {{{"S_Number", 1}, {"S_Desc", QVariant()}}});
        // A payment of a customer no longer in Customer is not listed.
        test::insertRows(db, "Order_Header",
                         {{{"Order_Number", 500}, {"C_Number", 999}, {"Wand_Order", true}, {"Total_Pieces", 5.0}}});
    }
    auto screen = openScreen();
    choose("102", [&](PaymentsWindow &w) {
        EXPECT_EQ(w.windowTitle(), "Process Payments");
        EXPECT_EQ(w.customer(), 102);
        EXPECT_EQ(child<QLabel>(w, "Label3")->text(), "O'BRIEN'S DELI : 102");
        auto *grid = child<QTableView>(w, "DBGrid1");
        // Customer 102 has no payments yet, so the grid starts with no rows.
        EXPECT_EQ(grid->model()->rowCount(), 0);

        // Missing and non-numeric amounts: their boxes, the frame stays open, nothing stored.
        click(w, "Command1");
        click(w, "Command4");
        child<QLineEdit>(w, "Text2")->setText("12x");
        click(w, "Command4");
        // Each bad Command4 press adds one prompt: first for the blank amount, then for "12x".
        EXPECT_EQ(t.prompts.texts(), QStringList({"Please enter a Payment Amount ", "Invalid Payment Amount"}));
        EXPECT_TRUE(child<QGroupBox>(w, "Frame2")->isVisible());
        click(w, "Command5"); // the frame's Cancel
        EXPECT_FALSE(child<QGroupBox>(w, "Frame2")->isVisible());

        // The reference is stored trimmed as "CHK 1001". 10.005 rounds to 10.01 and -10.005 rounds
        // to -10.01, which column 3 shows as ($10.01).
        take(w, "  CHK 1001 ", "10.005");
        take(w, "CASH", "-10.005");
        EXPECT_FALSE(child<QGroupBox>(w, "Frame2")->isVisible());
        ASSERT_EQ(grid->model()->rowCount(), 2);
        EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "O'BRIEN'S DELI");
        EXPECT_EQ(grid->model()->index(1, 3).data().toString(), "($10.01)");
        // The new payment stands selected.
        ASSERT_EQ(grid->selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(grid->selectionModel()->selectedRows().first().row(), 1);

        // Delete with nothing selected still asks, and deletes none.
        grid->clearSelection();
        t.prompts.clear();
        // The answer is queued before Command2, so the confirmation takes it; the count prompt
        // comes after.
        t.prompts.answer(Prompts::Answer::Yes);
        click(w, "Command2");
        EXPECT_EQ(t.prompts.texts().last(), "Payments Deleted: 0");
        // No keeps everything.
        grid->selectionModel()->select(grid->model()->index(1, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        t.prompts.answer(Prompts::Answer::No);
        click(w, "Command2");
        EXPECT_EQ(grid->model()->rowCount(), 2);
    });
    child<QAction>(*screen, "mnuPayments")->trigger();
    // Order_Date is stored as the order context's invoice date at midnight.
    const QString today = screen->orderContext().invoiceDate().toString("yyyy-MM-dd") + " 00:00:00";
    // Order 500 is left as it was, with its Null fields empty. The two payments take numbers 1001
    // and 1002, keep their amounts in Total_Pieces and carry salesperson 1.
    EXPECT_EQ(paymentRows(), QStringList({"500|999||5||0|", "1001|102|" + today + "|10.01|CHK 1001|1| ",
                                          "1002|102|" + today + "|-10.01|CASH|1| "}));
    // Taking payments leaves the screen with no current order.
    EXPECT_EQ(screen->order().currentOrder(), 0);

    choose("102", [&](PaymentsWindow &w) {
        auto *grid = child<QTableView>(w, "DBGrid1");
        // Row 0 is payment 1001. After Yes it is deleted, leaving orders 500 and 1002 stored.
        grid->selectionModel()->select(grid->model()->index(0, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        t.prompts.answer(Prompts::Answer::Yes);
        click(w, "Command2");
        EXPECT_EQ(t.prompts.texts().last(), "Payments Deleted: 1");
        EXPECT_EQ(grid->model()->rowCount(), 1);
    });
    child<QAction>(*screen, "mnuPayments")->trigger();
    EXPECT_EQ(paymentRows().size(), 2);
}

TEST_F(PaymentsTest, ANumberAlreadyUsedStoresNoPayment)
{
    db::Database db = local();
    // Order number 77 is already taken, so a payment given that number cannot be added.
    test::insertRows(db, "Order_Header", {{{"Order_Number", 77}, {"C_Number", 101}}});
    FieldPayments::Payment p;
    p.orderNumber = 77;
    p.customer = 101;
    p.amount = Currency::fromCents(500);
    // add throws AppError, and the header count stays at the single existing row.
    EXPECT_THROW(FieldPayments::add(db, p), AppError);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Order_Header").toInt(), 1);
    // An order with lines is never deleted as a payment.
    EXPECT_EQ(FieldPayments::remove(db, {77}), 0);
}

TEST_F(PaymentsTest, ReceiptsPrintedOneSelectedPaymentPerPress)
{
    {
        db::Database db = local();
        // Customer 101 owes 100.00 less 25.50, or 74.50, on file.
        test::insertRows(db, "Cust_Receivables", {{{"C_Number", 101}, {"Amount", 100.0}, {"Applied", 25.5}}});
    }
    auto screen = openScreen();
    QStringList pdfTexts;
    choose("101", [&](PaymentsWindow &w) {
        take(w, "CHK 1", "40");
        take(w, "CHK 2", "2.5");
        auto *grid = child<QTableView>(w, "DBGrid1");
        picture(w, "payments");
        grid->clearSelection();
        // Row 1 is selected before row 0. Each press of Command3 prints one selected payment in
        // that order. Once both are printed, a third press finds none and prompts.
        for (int row : {1, 0})
            grid->selectionModel()->select(grid->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Sending the report to a file makes each press write a PDF at printFileName; the text of
        // its first page is kept for the checks below.
        w.receiptReport().destination = ReportControl::Destination::File;
        for (int i = 0; i < 2; ++i) {
            w.receiptReport().printFileName = folders.root() + QString("/receipt%1.pdf").arg(i);
            click(w, "Command3");
            std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(w.receiptReport().printFileName);
            ASSERT_TRUE(pdf);
            pdfTexts << pdf->page(0)->text(QRectF());
        }
        t.prompts.clear();
        click(w, "Command3");
        EXPECT_EQ(t.prompts.texts(), QStringList{"Please select a payment"});
        EXPECT_EQ(t.prompts.titles(), QStringList{"Payment Receipt"});
    });
    child<QAction>(*screen, "mnuPayments")->trigger();
    ASSERT_EQ(pdfTexts.size(), 2);
    // Selected second row first: payment 1002, then 1001.
    for (const char *wanted : {"PAYMENT RECEIPT", "ACME MARKET", "1002", "CHK 2", "2.50"})
        EXPECT_TRUE(pdfTexts[0].contains(wanted)) << wanted << "\n" << pdfTexts[0].toStdString();
    for (const char *wanted : {"1001", "CHK 1", "40.00"})
        EXPECT_TRUE(pdfTexts[1].contains(wanted)) << wanted << "\n" << pdfTexts[1].toStdString();
    // The balance on file (100.00 - 25.50) holds neither payment: each receipt shows the
    // balance before and after its own payment, counting the customer's earlier one.
    const struct {
        int receipt;
        const char *before, *after;
    } balances[] = {{1, "74.50", "34.50"}, {0, "34.50", "32.00"}};
    for (const auto &b : balances) {
        const QString text = pdfTexts[b.receipt].simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("Balance Before Payment: %1").arg(b.before))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Balance After Payment: %1").arg(b.after))) << text.toStdString();
    }
}

// The ordinary stop: the customer owed 50.00 on file, was invoiced 100.00 on charge and 30.00
// cash at the stop, had paid 20.00 earlier in the day and now pays 100.00. The charge invoice
// is owed until the route upload books it; the cash invoice was paid at the stop; a superseded
// and a deleted invoice are no longer owed.
TEST_F(PaymentsTest, ReceiptCountsTheDaysChargeInvoicesAndEarlierPayments)
{
    // With printing disabled the receipt goes to the preview window, whose plain text is captured.
    t.state.printingDisabled = true;
    {
        db::Database db = local();
        // Customer 101's receivables come to 80.00 less 30.00, or 50.00. Customer 102's
        // receivable, invoice and payment 901 must not enter 101's figures.
        test::insertRows(db, "Cust_Receivables",
                         {{{"C_Number", 101}, {"Amount", 80.0}, {"Applied", 30.0}},
                          {{"C_Number", 102}, {"Amount", 500.0}, {"Applied", 0.0}}});
        test::insertRows(db, "Invoices",
                         {{{"C_Number", 101}, {"Invoice_Type", 0}, {"Invoice_Total", 100.0}},
                          {{"C_Number", 101}, {"Invoice_Type", 1}, {"Invoice_Total", 30.0}},
                          {{"C_Number", 101}, {"Invoice_Type", 0}, {"Invoice_Total", 0.0}, {"Invoice_ChangedTo", -1}},
                          {{"C_Number", 101}, {"Invoice_Type", 0}, {"Invoice_Total", 40.0}, {"Invoice_Deleted", true}},
                          {{"C_Number", 102}, {"Invoice_Type", 0}, {"Invoice_Total", 900.0}}});
        test::insertRows(db, "Order_Header",
                         {{{"Order_Number", 900}, {"C_Number", 101}, {"Wand_Order", true}, {"Total_Pieces", 20.0}},
                          {{"Order_Number", 901}, {"C_Number", 102}, {"Wand_Order", true}, {"Total_Pieces", 7.0}}});
    }
    // The figures themselves, before the payment numbered 1001 and with every payment.
    {
        db::Database db = local();
        // Charge invoices are the 100.00 alone. The expected current invoices figure of 170.00
        // equals the sum of all four of customer 101's totals: 100 + 30 + 0 + 40. Owed is 50.00 +
        // 100.00 - 20.00 for payment 900, or 130.00.
        const CustomerBalance::Figures before = CustomerBalance::of(db, 101, 1001);
        EXPECT_EQ(before.receivables, Currency::fromCents(5000));
        EXPECT_EQ(before.chargeInvoices, Currency::fromCents(10000));
        EXPECT_EQ(before.currentInvoices, Currency::fromCents(17000));
        EXPECT_EQ(before.owed(), Currency::fromCents(13000));
        // With 900 as the third argument, payment 900's 20.00 is not taken off: 50.00 + 100.00 =
        // 150.00.
        EXPECT_EQ(CustomerBalance::of(db, 101, 900).owed(), Currency::fromCents(15000));
    }
    auto screen = openScreen();
    QString previewed;
    t.modal.expect("ReportPreview", [&](QDialog &dialog) {
        previewed = static_cast<ReportPreview &>(dialog).document().toPlainText().simplified();
        picture(dialog, "receiptAtTheStop");
        return int(QDialog::Accepted);
    });
    choose("101", [&](PaymentsWindow &w) {
        // The 100.00 paid here brings 130.00 down to 30.00, the figures the receipt must show.
        take(w, "CHK 77", "100");
        picture(w, "paymentsReceipt");
        click(w, "Command3");
    });
    child<QAction>(*screen, "mnuPayments")->trigger();
    EXPECT_EQ(screen->order().currentCustomer(), 0); // the open order was not moved
    for (const char *wanted : {"Balance Before Payment: 130.00", "Amount Paid: 100.00", "Balance After Payment: 30.00",
                               "Current Invoices: 170.00"})
        EXPECT_TRUE(previewed.contains(wanted)) << wanted << "\n" << previewed.toStdString();
    db::Database db = local();
    // With no number given every payment counts: 150.00 - 20.00 - 100.00 = 30.00.
    EXPECT_EQ(CustomerBalance::of(db, 101).owed(), Currency::fromCents(3000));
}

// Without a printer the receipt is shown in the preview window, as the invoice is.
TEST_F(PaymentsTest, ReceiptPreviewedWithoutAPrinter)
{
    t.state.printingDisabled = true;
    auto screen = openScreen();
    QString previewed;
    t.modal.expect("ReportPreview", [&](QDialog &dialog) {
        previewed = static_cast<ReportPreview &>(dialog).document().toPlainText();
        picture(dialog, "receiptPreview");
        return int(QDialog::Accepted);
    });
    choose("101", [&](PaymentsWindow &w) {
        take(w, "CHK 9", "12.25");
        auto *receipt = child<QPushButton>(w, "Command3");
        // Command3 stays enabled with printing disabled, since the receipt can still be previewed.
        EXPECT_TRUE(receipt->isEnabled());
        click(w, "Command3");
    });
    child<QAction>(*screen, "mnuPayments")->trigger();
    EXPECT_TRUE(previewed.contains("PAYMENT RECEIPT")) << previewed.toStdString();
    EXPECT_TRUE(previewed.contains("12.25")) << previewed.toStdString();
}

} // namespace

// A receivable beyond what money holds (a damaged host row) leaves the balances on the receipt
// marked as the grids mark such an amount; the receipt is still made.
TEST_F(PaymentsTest, ReceiptMarksABalanceBeyondMoney)
{
    t.state.printingDisabled = true;
    {
        db::Database db = local();
        // Currency cannot hold 1e300, so both balances fall outside money while the 12.25 paid
        // stays within it.
        test::insertRows(db, "Cust_Receivables", {{{"C_Number", 101}, {"Amount", 1e300}, {"Applied", 0.0}}});
    }
    auto screen = openScreen();
    QString previewed;
    t.modal.expect("ReportPreview", [&](QDialog &dialog) {
        previewed = static_cast<ReportPreview &>(dialog).document().toPlainText().simplified();
        return int(QDialog::Accepted);
    });
    choose("101", [&](PaymentsWindow &w) {
        take(w, "CHK 9", "12.25");
        click(w, "Command3");
    });
    child<QAction>(*screen, "mnuPayments")->trigger();
    // No error prompt appears; the receipt is still previewed, with ##### for each balance.
    EXPECT_TRUE(t.prompts.shown.empty()) << t.prompts.texts().join('|').toStdString();
    for (const char *wanted : {"Balance Before Payment: #####", "Amount Paid: 12.25", "Balance After Payment: #####"})
        EXPECT_TRUE(previewed.contains(wanted)) << wanted << "\n" << previewed.toStdString();
}
