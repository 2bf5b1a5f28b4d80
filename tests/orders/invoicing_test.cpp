// The order screen's invoicing and printing: F8 with the invoice dialog, the reprint of an
// unchanged invoice, route-mode recall of an invoiced order, the price quote and the listings.
#include "orders/ordereditfixture.h"
#include "orders/orderlistmodel.h"
#include "orders/orderrecordlock.h"
#include "orders/windows/invoiceentrieswindow.h"
#include "orders/windows/orderrecall.h"
#include "platform/reportcontrol.h"
#include "platform/ui/reportpreview.h"
#include "support/invoicelines.h"
#include "support/processrecordlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <memory>
#include <poppler-qt6.h>

using namespace tarvonel;

namespace {

class InvoicingScreen : public test::OrderEditFixture {
protected:
    void SetUp() override
    {
        OrderEditFixture::SetUp();
        db::Database db = local();
        db.execute("UPDATE Settings SET Bundle_Flag = 1, Flag01 = 1, Invoice_Copies = 2, Pricing_Option = 'NYS'");
        db.execute("UPDATE NYS_SalesTax SET Tax20 = 0.10");
        db.execute("UPDATE Customer SET C_Field04 = 1 WHERE C_Number = 101");
        t.state.options.routeMode = true; // in use an update from the host turns it on
    }

    void addLines(qint32 order)
    {
        insertLine(order, 1, test::InvoiceLines::carton(2.0));
        insertLine(order, 2, test::InvoiceLines::gum(1.0, 8.25, {{"Delivery_Code", "D"}}));
    }

    // F8 without the dialog on the open order, given its lines; the invoice number recorded.
    QString invoiceWithLines(OrderEntryWindow &screen)
    {
        addLines(Order);
        screen.orderContext().settings().bundleFlag = false;
        expectPreview();
        test::child<QAction>(screen, "mnuInvoice")->trigger();
        return headerRow(Order).value("Invoice_Number");
    }

    // The next preview: its text is kept; a screenshot is saved when asked for.
    void expectPreview(const char *shot = nullptr)
    {
        t.modal.expect("ReportPreview", [this, shot](QDialog &dialog) {
            auto &preview = static_cast<ReportPreview &>(dialog);
            previewText = preview.document().toPlainText();
            previewTitle = preview.windowTitle();
            EXPECT_GE(preview.pageCount(), 1);
            saveShot(dialog, shot);
            test::click(preview, "cmdClose");
            return test::ScriptedModalRunner::Closed;
        });
    }

    void saveShot(QWidget &window, const char *name)
    {
        const QString dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
        if (dir.isEmpty() || !name)
            return;
        QDir().mkpath(dir);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.grab().save(dir + "/" + name + ".png")) << name;
    }

    void recall(OrderEntryWindow &screen, qint32 order)
    {
        t.modal.expect("OrderRecall", [order](QDialog &dialog) {
            auto &window = static_cast<OrderRecall &>(dialog);
            const int row = window.model().rowOfOrder(order);
            EXPECT_GE(row, 0) << order;
            test::child<QListView>(window, "DBList1")
                ->setCurrentIndex(window.model().index(row, OrderListModel::CustomerColumn));
            test::click(window, "Command1");
            return test::ScriptedModalRunner::Closed;
        });
        test::child<QAction>(screen, "mnuRecall")->trigger();
    }

    QVariant invoiceValue(const QString &field, const QString &where)
    {
        return local().scalar(QStringLiteral("SELECT %1 FROM Invoices WHERE %2").arg(field, where));
    }

    QString previewText;
    QString previewTitle;
};

const QString RecallText = "This order was previously invoiced.  If you recall it, the status will be\r\n"
                           "reset to 'Invoice Not Printed' and you must reprint the invoice.\r\n\r\n"
                           "Do you wish to proceed ?";

TEST_F(InvoicingScreen, F8RecordsWithTheDialogPrintsAndClears)
{
    auto screen = openOrder();
    addLines(Order);
    screen->order().markChanged();
    ASSERT_TRUE(test::child<QAction>(*screen, "mnuInvoice")->isEnabled());

    t.modal.expect("Bundles", [this](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Invoice Entries");
        auto *cash = test::child<QCheckBox>(dialog, "Check1");
        EXPECT_TRUE(cash->isVisible());
        EXPECT_TRUE(cash->isChecked()); // a cash customer
        auto *copies = test::child<QComboBox>(dialog, "Combo1");
        EXPECT_EQ(copies->currentText(), "2");
        EXPECT_EQ(copies->count(), 5);
        EXPECT_FALSE(test::child<QLineEdit>(dialog, "Text1")->isVisible());
        EXPECT_FALSE(test::child<QLineEdit>(dialog, "Text2")->isVisible());
        auto *reference = test::child<QLineEdit>(dialog, "Text3");
        EXPECT_EQ(reference->maxLength(), 10);
        QTest::keyClicks(reference, "  PO 12  ");
        test::child<QLineEdit>(dialog, "Text4")->setText("5.555");
        saveShot(dialog, "Bundles");
        // F5 anywhere in the dialog switches the cash box: a charge invoice.
        QTest::keyClick(reference, Qt::Key_F5);
        EXPECT_FALSE(cash->isChecked());
        copies->setCurrentIndex(3);
        dialog.reject(); // Esc does not close it
        EXPECT_TRUE(dialog.isVisible());
        test::click(dialog, "Command1");
        const auto &answer = static_cast<InvoiceEntriesWindow &>(dialog).answer();
        EXPECT_TRUE(answer.has_value());
        if (answer) {
            EXPECT_EQ(answer->deliveryCharge, Currency::fromString("5.56"));
        }
        return test::ScriptedModalRunner::Closed;
    });
    expectPreview("InvoicePreview");
    test::child<QAction>(*screen, "mnuInvoice")->trigger();
    EXPECT_TRUE(t.modal.unused().isEmpty());
    EXPECT_TRUE(t.prompts.shown.empty()) << t.prompts.texts().join(" | ").toStdString();

    const QString where = "Invoice_Order_Number = 1001";
    const qint64 number = invoiceValue("Invoice_Number", where).toLongLong();
    EXPECT_GT(number, 1);
    EXPECT_EQ(invoiceValue("Invoice_Type", where).toInt(), 0);
    EXPECT_EQ(invoiceValue("Sales01", where).toDouble(), 100.0);
    EXPECT_EQ(invoiceValue("Cig20tax", where).toDouble(), 2.0);
    EXPECT_EQ(invoiceValue("Invoice_Total", where).toDouble(), 110.25);
    EXPECT_EQ(invoiceValue("Invoice_Date", where).toString().left(10), t.clock.today().toString("yyyy-MM-dd"));
    const auto header = headerRow(Order);
    EXPECT_EQ(header.value("Invoice_Number").toLongLong(), number);
    EXPECT_EQ(header.value("Reference"), "PO 12");
    EXPECT_EQ(header.value("Bundles"), "1");
    EXPECT_EQ(header.value("Total_Pieces").toDouble(), 3.0);
    EXPECT_EQ(screen->orderContext().settings().overrideCopies, 3);
    EXPECT_EQ(screen->orderReport().copiesToPrinter, 3);

    EXPECT_EQ(previewTitle, "Invoice Preview");
    EXPECT_TRUE(previewText.startsWith("INVOICE\n")) << previewText.toStdString();
    for (const char *wanted : {"ACME MARKET : 101", "MARLBORO KS BOX", "Invoice Total: 110.25", "PO 12"})
        EXPECT_TRUE(previewText.contains(wanted)) << wanted << "\n" << previewText.toStdString();
    // The screen is cleared for the next order.
    EXPECT_EQ(screen->order().currentOrder(), 0);
    EXPECT_FALSE(test::child<QAction>(*screen, "mnuInvoice")->isEnabled());
}

// Without cash invoices the cash box is hidden and F5 leaves it alone: a cash customer's invoice
// is a charge invoice, on which the route upload books a receivable.
TEST_F(InvoicingScreen, F5LeavesTheHiddenCashBoxAlone)
{
    local().execute("UPDATE Settings SET Flag01 = 0");
    auto screen = openOrder();
    t.modal.expect("Bundles", [this](QDialog &dialog) {
        auto *cash = test::child<QCheckBox>(dialog, "Check1");
        EXPECT_TRUE(cash->isHidden());
        saveShot(dialog, "BundlesWithoutCash");
        QTest::keyClick(test::child<QLineEdit>(dialog, "Text3"), Qt::Key_F5);
        EXPECT_FALSE(cash->isChecked());
        test::click(dialog, "Command1");
        return test::ScriptedModalRunner::Closed;
    });
    expectPreview();
    test::child<QAction>(*screen, "mnuInvoice")->trigger();
    EXPECT_TRUE(t.prompts.shown.empty()) << t.prompts.texts().join(" | ").toStdString();
    EXPECT_FALSE(screen->isCashInvoice());
    EXPECT_EQ(invoiceValue("Invoice_Type", "Invoice_Order_Number = 1001").toInt(), 0);
}

// Copies "0": the invoice is recorded and nothing is printed.
TEST_F(InvoicingScreen, NoCopiesRecordsWithoutPrinting)
{
    auto screen = openOrder();
    t.modal.expect("Bundles", [](QDialog &dialog) {
        test::child<QComboBox>(dialog, "Combo1")->setCurrentIndex(0);
        test::child<QLineEdit>(dialog, "Text4")->setText("abc");
        test::click(dialog, "Command1");
        // After the warning the answer carries no delivery charge.
        const auto &answer = static_cast<InvoiceEntriesWindow &>(dialog).answer();
        EXPECT_TRUE(answer && !answer->deliveryCharge);
        return test::ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuInvoice")->trigger();
    EXPECT_EQ(t.prompts.texts(), QStringList{"Warning: Non-numeric delivery charge entry."});
    EXPECT_EQ(t.prompts.titles(), QStringList{"Invalid Entry"});
    EXPECT_FALSE(t.modal.shown.contains("ReportPreview"));
    EXPECT_NE(headerRow(Order).value("Invoice_Number"), "0");
    EXPECT_EQ(screen->order().currentOrder(), 0);
}

// A report that cannot be run: the invoice stays recorded and the salesperson is told.
TEST_F(InvoicingScreen, FailedPrintKeepsTheInvoice)
{
    auto screen = openOrder();
    screen->orderContext().settings().bundleFlag = false;
    screen->orderContext().settings().invoiceReport = "invc09route";
    test::child<QAction>(*screen, "mnuInvoice")->trigger();
    EXPECT_EQ(
        t.prompts.texts(),
        QStringList{"Invoice format not found or printer error.\rInvoice was recorded but could not be printed."});
    EXPECT_EQ(t.prompts.titles(), QStringList{"Format: invc09route  Error: 20500"});
    const auto header = headerRow(Order);
    EXPECT_GT(header.value("Invoice_Number").toLongLong(), 1);
    // Without the dialog: no bundles, message or reference; the cash choice follows the workstation.
    EXPECT_EQ(header.value("Bundles"), "0");
    EXPECT_EQ(header.value("Reference"), "");
    EXPECT_EQ(invoiceValue("Invoice_Type", "Invoice_Order_Number = 1001").toInt(), 0);
}

// F8 on an invoiced order without changes prints it again and records nothing.
TEST_F(InvoicingScreen, UnchangedInvoicedOrderIsOnlyReprinted)
{
    auto screen = openOrder();
    screen->orderContext().settings().bundleFlag = false;
    expectPreview();
    test::child<QAction>(*screen, "mnuInvoice")->trigger();
    const qint64 number = headerRow(Order).value("Invoice_Number").toLongLong();

    // Opened again with its invoice number (as outside route-sales mode) and F8 at once.
    t.state.options.routeMode = false;
    recall(*screen, Order);
    t.state.options.routeMode = true;
    EXPECT_EQ(screen->headerCaption(9), QString::number(number));
    test::child<QAction>(*screen, "mnuInvoice")->setEnabled(true);
    expectPreview();
    test::child<QAction>(*screen, "mnuInvoice")->trigger();
    EXPECT_FALSE(t.modal.shown.contains("Bundles"));
    EXPECT_EQ(local().scalar("SELECT COUNT(*) FROM Invoices").toInt(), 1);
    EXPECT_TRUE(previewText.contains(QStringLiteral("07-%1").arg(number, 6, 10, QLatin1Char('0'))));
    EXPECT_EQ(screen->order().currentOrder(), 0);
}

// Route-sales recall of an invoiced order: No leaves everything and an empty screen; Yes re-opens
// it, supersedes its row, and shows the pieces without D lines.
TEST_F(InvoicingScreen, RecallOfAnInvoicedOrder)
{
    auto screen = openOrder();
    const QString number = invoiceWithLines(*screen);

    t.prompts.answer(Prompts::Answer::No);
    recall(*screen, Order);
    EXPECT_EQ(t.prompts.texts(), QStringList{RecallText});
    EXPECT_EQ(t.prompts.titles(), QStringList{"Recall Invoiced Order"});
    EXPECT_TRUE(screen->invoiceReopenDeclined());
    EXPECT_EQ(screen->order().currentOrder(), 0);
    EXPECT_EQ(headerRow(Order).value("Invoice_Number"), number);
    EXPECT_EQ(invoiceValue("Invoice_ChangedTo", "Invoice_Order_Number = 1001").toInt(), 0);

    t.prompts.clear();
    t.prompts.answer(Prompts::Answer::Yes);
    recall(*screen, Order);
    EXPECT_FALSE(screen->invoiceReopenDeclined());
    EXPECT_EQ(screen->order().currentOrder(), Order);
    EXPECT_EQ(headerRow(Order).value("Invoice_Number"), "0");
    EXPECT_EQ(invoiceValue("Invoice_ChangedTo", "Invoice_Order_Number = 1001").toInt(), -1);
    EXPECT_EQ(invoiceValue("Invoice_Total", "Invoice_Order_Number = 1001").toDouble(), 0.0);
    EXPECT_EQ(invoiceValue("Cig20", "Invoice_Order_Number = 1001").toDouble(), 20.0);
    EXPECT_EQ(screen->headerCaption(9), "N/A");
    EXPECT_EQ(test::child<QLabel>(*screen, "Label1(4)")->text(), "Count: 2"); // the D line is left out
    EXPECT_TRUE(test::child<QAction>(*screen, "mnuInvoice")->isEnabled());

    // An order not invoiced is recalled without a question.
    t.prompts.clear();
    test::child<QPushButton>(*screen, "Command6")->click();
    recall(*screen, Order);
    EXPECT_TRUE(t.prompts.shown.empty());
}

// In route-sales mode an order sent to the office in an order file (status 1) is no invoice: its
// recall asks about a transmitted order, and Yes sets it back to not transmitted.
TEST_F(InvoicingScreen, RecallOfATransmittedOrderInRouteSalesMode)
{
    auto screen = openOrder();
    addLines(Order);
    test::child<QPushButton>(*screen, "Command6")->click();
    local().execute("UPDATE Order_Header SET Invoice_Number = 1 WHERE Order_Number = ?", {Order});

    t.prompts.answer(Prompts::Answer::No);
    recall(*screen, Order);
    EXPECT_EQ(t.prompts.texts(), QStringList{"This order was previously transmitted.  If you recall it, the status "
                                             "will be reset to 'NON-TRANSMITTED'.\r\n\r\nDo you wish to proceed ?"});
    EXPECT_EQ(t.prompts.titles(), QStringList{"Recall Transmitted Order"});
    EXPECT_EQ(screen->order().currentOrder(), 0);
    EXPECT_EQ(headerRow(Order).value("Invoice_Number"), "1");

    t.prompts.clear();
    t.prompts.answer(Prompts::Answer::Yes);
    recall(*screen, Order);
    EXPECT_EQ(t.prompts.titles(), QStringList{"Recall Transmitted Order"});
    EXPECT_EQ(screen->order().currentOrder(), Order);
    EXPECT_EQ(headerRow(Order).value("Invoice_Number"), "0");
}

// An invoiced order open in another copy of the program (here another process holding its
// record lock) is refused before its invoice is touched: no question, the header keeps its
// invoice number and the invoice row stays current with its amounts.
TEST_F(InvoicingScreen, RecallOfAnInvoicedOrderHeldElsewhereChangesNothing)
{
    auto screen = openOrder();
    const QString number = invoiceWithLines(*screen);
    const QString where = "Invoice_Order_Number = 1001";
    const double total = invoiceValue("Invoice_Total", where).toDouble();
    ASSERT_GT(total, 0.0);

    QDir().mkpath(folders.dataPath() + "Locks");
    test::ProcessRecordLock otherCopy(OrderRecordLock::lockPath(folders.dataPath(), Order));
    t.prompts.answer(Prompts::Answer::Yes); // what the salesperson would answer, were it asked
    recall(*screen, Order);
    EXPECT_EQ(t.prompts.titles(), QStringList{"Order Record Locked"});
    EXPECT_EQ(screen->order().currentOrder(), 0);
    EXPECT_EQ(headerRow(Order).value("Invoice_Number"), number);
    EXPECT_EQ(invoiceValue("Invoice_ChangedTo", where).toInt(), 0);
    EXPECT_EQ(invoiceValue("Invoice_Total", where).toDouble(), total);

    // Once the other copy lets go, the recall asks and re-opens as usual.
    otherCopy.release();
    t.prompts.clear();
    t.prompts.answer(Prompts::Answer::Yes);
    recall(*screen, Order);
    EXPECT_EQ(t.prompts.titles(), QStringList{"Recall Invoiced Order"});
    EXPECT_EQ(screen->order().currentOrder(), Order);
    EXPECT_EQ(headerRow(Order).value("Invoice_Number"), "0");
    EXPECT_EQ(invoiceValue("Invoice_ChangedTo", where).toInt(), -1);
}

TEST_F(InvoicingScreen, PriceQuoteOutsideRouteMode)
{
    t.state.options.routeMode = false;
    auto screen = openOrder();
    addLines(Order);
    t.modal.expect("priceQuotePrompt", [](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Price Quote Message");
        auto *box = test::child<QLineEdit>(dialog, "Text1");
        EXPECT_EQ(box->maxLength(), 200);
        box->setText("Don't miss Friday's deal");
        dialog.reject();
        EXPECT_TRUE(dialog.isVisible());
        test::click(dialog, "Command1");
        return test::ScriptedModalRunner::Closed;
    });
    expectPreview("PriceQuotePreview");
    test::child<QAction>(*screen, "mnuPriceQuote")->trigger();
    EXPECT_EQ(screen->priceQuoteText(), "Dont miss Fridays deal");
    EXPECT_EQ(previewTitle, "Invoice Preview");
    EXPECT_TRUE(previewText.startsWith("PRICE QUOTE\n")) << previewText.toStdString();
    EXPECT_TRUE(previewText.contains("Dont miss Fridays deal")) << previewText.toStdString();
    EXPECT_EQ(screen->orderReport().formulas(), QStringList({"", "", "", ""}));
    EXPECT_EQ(screen->order().currentOrder(), Order); // the order stays open
}

// The price quote comes to what the order totals window shows: its sales tax in a row of its own
// (0.00 when nothing is taxed, as the window shows it), the deposits, the stamp tax under a New
// York pricing option, and the window's invoice total. Printed as PDF and read back.
struct QuoteCase {
    const char *name;
    const char *pricingOption;
    QList<QVariantMap> lines;
    // The quote's rows under the lines, as printed; "" where the row is not printed.
    const char *subtotal, *salesTax, *deposit, *stamp, *total;
};

class PriceQuoteTotals : public InvoicingScreen, public ::testing::WithParamInterface<QuoteCase> {};

TEST_P(PriceQuoteTotals, AreTheTotalsWindowFigures)
{
    const QuoteCase &c = GetParam();
    t.state.options.routeMode = false;
    local().execute("UPDATE Settings SET Pricing_Option = ?", {QString(c.pricingOption)});
    auto screen = openOrder();
    int number = 0;
    for (const QVariantMap &l : c.lines)
        insertLine(Order, ++number, l);

    // The totals window, F12.
    QMap<QString, QString> window;
    t.modal.expect("oSubtotal", [&window](QDialog &dialog) {
        for (QLabel *label : dialog.findChildren<QLabel *>())
            if (label->isVisible())
                window[label->objectName()] = label->text();
        test::click(dialog, "Command1");
        return test::ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuSubT")->trigger();

    // The quote, written as PDF.
    const QString pdfPath = folders.root() + "/quote.pdf";
    screen->orderReport().destination = ReportControl::Destination::File;
    screen->orderReport().printFileName = pdfPath;
    t.modal.expect("priceQuotePrompt", [](QDialog &dialog) {
        test::click(dialog, "Command1");
        return test::ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuPriceQuote")->trigger();
    std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(pdfPath);
    ASSERT_TRUE(pdf);
    const QString text = pdf->page(pdf->numPages() - 1)->text(QRectF());
    // The amount printed in the row of a label; "" when there is no such row.
    auto row = [&text](const QString &label) {
        const QRegularExpression pattern(
            QStringLiteral("(?:^|\\n) *%1 +(-?[\\d,]+\\.\\d\\d) *(?:\\n|$)").arg(QRegularExpression::escape(label)));
        return pattern.match(text).captured(1);
    };
    EXPECT_EQ(row("Subtotal"), QString(c.subtotal)) << text.toStdString();
    EXPECT_EQ(row("Sales Tax"), QString(c.salesTax)) << text.toStdString();
    EXPECT_EQ(row("Deposit"), QString(c.deposit)) << text.toStdString();
    EXPECT_EQ(row("NYS Cig Sales Tax"), QString(c.stamp)) << text.toStdString();
    EXPECT_EQ(row("Total"), QString(c.total)) << text.toStdString();
    // Against the window: the same sales tax, stamp tax and total.
    EXPECT_EQ(window.value("SalesTax"), QString(c.salesTax));
    EXPECT_EQ(window.value("StampTax"), QString(c.stamp));
    EXPECT_EQ(window.value("InvoiceTotal"), QStringLiteral("$ ") + c.total);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PriceQuoteTotals,
    ::testing::Values(
        // 4 % sales tax on the taxed lines: 100.00 + 24.75 + 2.50, tax 4.00 + 0.99, deposits
        // 3 x 0.05, stamps 2 cartons x 10 packs x 0.10.
        QuoteCase{
            "TaxedNewYork",
            "NYS",
            {test::InvoiceLines::carton(2.0, {{"Taxable", true}, {"Sales_Tax", 4.0}}),
             test::InvoiceLines::gum(3.0, 8.25, {{"Taxable", true}, {"Sales_Tax", 0.99}, {"DepositAmount", 0.05}}),
             test::InvoiceLines::gum(1.0, 2.5)},
            "127.25",
            "4.99",
            "0.15",
            "2.00",
            "134.39"},
        // 4 % on every line, outside New York: no stamp row.
        QuoteCase{
            "TaxedElsewhere",
            "STD",
            {test::InvoiceLines::carton(2.0, {{"Taxable", true}, {"Sales_Tax", 4.0}}),
             test::InvoiceLines::gum(3.0, 8.25, {{"Taxable", true}, {"Sales_Tax", 0.99}, {"DepositAmount", 0.05}})},
            "124.75",
            "4.99",
            "0.15",
            "",
            "129.89"},
        QuoteCase{"NothingTaxed",
                  "STD",
                  {test::InvoiceLines::gum(1.0, 8.5), test::InvoiceLines::gum(2.0, 1.25)},
                  "11.00",
                  "0.00",
                  "0.00",
                  "",
                  "11.00"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(InvoicingScreen, ListingsAndAFailingOne)
{
    auto screen = openScreen();
    const struct {
        const char *item;
        const char *title;
    } listings[] = {
        {"mnuOrders", "ORDER LISTING"}, {"mnuRegister", "INVOICE REGISTER"}, {"mnuPayList", "PAYMENT LISTING"}};
    for (const auto &l : listings) {
        ASSERT_TRUE(test::child<QAction>(*screen, l.item)->isEnabled()) << l.item;
        expectPreview();
        test::child<QAction>(*screen, l.item)->trigger();
        EXPECT_EQ(previewTitle, l.title);
    }
    EXPECT_TRUE(t.prompts.shown.empty());

    local().execute("DROP TABLE Sales_Categories");
    test::child<QAction>(*screen, "mnuRegister")->trigger();
    ASSERT_EQ(t.prompts.titles().size(), 1);
    EXPECT_TRUE(t.prompts.titles().first().startsWith("Error: "));
    // The program goes on: another listing still runs.
    expectPreview();
    test::child<QAction>(*screen, "mnuOrders")->trigger();
    EXPECT_EQ(previewTitle, "ORDER LISTING");
}

} // namespace
