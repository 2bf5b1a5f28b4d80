// Recording an invoice, its figures, re-opening invoiced orders and the invoice print settings.
#include "platform/apperror.h"
#include "platform/reportcontrol.h"
#include "pricing/invoicedorders.h"
#include "pricing/invoicefigures.h"
#include "pricing/invoicefixture.h"
#include "pricing/invoicerecorder.h"
#include "pricing/orderreports.h"

#include <gtest/gtest.h>

using namespace tarvonel;
using test::InvoiceFixture;

namespace {

// Builds the rates from an option and a state, with three fixed amounts. In the stamp tests, 20
// packs carry 2.00 of stamp tax, which is 0.10 a pack.
InvoiceFigures::Rates rates(const QString &option, const QString &state = "NY")
{
    return {option, state, Currency::fromString("0.05"), Currency::fromString("0.10"), Currency::fromString("0.125")};
}

// Lets expected amounts be written as decimal text.
Currency money(const char *text)
{
    return Currency::fromString(QString::fromLatin1(text));
}

class InvoicingTest : public InvoiceFixture {
protected:
    // Re-reads the header on each call, so the recorder sees what any earlier record or reopen
    // left. The date and salesperson 7 are the same for every recording.
    qint64 record(qint32 order, const InvoiceFigures::Rates &r, const InvoiceRecorder::Entries &entries = {})
    {
        db::Recordset h = headerRow(order);
        return InvoiceRecorder::record(db, h, entries, r, QDate(2026, 12, 14), 7);
    }
};

// The New York example: one carton line of 20-stick packs under "NYS".
TEST_F(InvoicingTest, NewYorkStampsEndToEnd)
{
    header(1001, 101);
    line(1001, 1,
         {{"Sales_Category", 1},
          {"Quantity_Shipped", 2.0},
          {"Price", 50.0},
          {"Cost", 45.0},
          {"Cig_Sticks", 200.0},
          {"Cig_Pack", 20},
          {"Cig_Total", 3}});
    // Shipping 2 at 50.00 gives Sales01 100.00, and at a cost of 45.00 gives Cost01 90.00. 2 x 200
    // sticks is 400, which at 20 a pack is 20 packs; 20 x 0.10 is 2.00 of stamps, so the total is
    // 102.00. The entries put 1, THANK YOU and PO 77 on the header as Bundles, Message and
    // Reference.
    const qint64 n = record(1001, rates("NYS"), {true, 1, "THANK YOU", "PO 77"});

    EXPECT_EQ(Currency::fromVariant(invoiceValue(n, "Sales01")), money("100.00"));
    EXPECT_EQ(Currency::fromVariant(invoiceValue(n, "Cost01")), money("90.00"));
    // The shipped quantity lands in the carton column of the line's Cig_Total group, here 3.
    EXPECT_EQ(invoiceValue(n, "Cartons03").toDouble(), 2.0);
    EXPECT_EQ(invoiceValue(n, "Cig_Sticks").toDouble(), 400.0);
    EXPECT_EQ(invoiceValue(n, "Cig20").toDouble(), 20.0);
    EXPECT_EQ(Currency::fromVariant(invoiceValue(n, "Cig20tax")), money("2.00"));
    EXPECT_EQ(Currency::fromVariant(invoiceValue(n, "Invoice_Total")), money("102.00"));
    EXPECT_EQ(invoiceValue(n, "Invoice_Type").toInt(), 1);
    EXPECT_EQ(invoiceValue(n, "Invoice_ChangedTo").toInt(), 0);
    EXPECT_EQ(invoiceValue(n, "Invoice_Deleted").toInt(), 0);
    EXPECT_EQ(invoiceValue(n, "Invoice_Order_Number").toInt(), 1001);
    EXPECT_EQ(invoiceValue(n, "Invoice_Date").toString(), "2026-12-14 00:00:00");
    EXPECT_EQ(invoiceValue(n, "SalesTax_Code").toInt(), 1);
    EXPECT_EQ(invoiceValue(n, "CountyTax_Code").toInt(), 2);
    EXPECT_EQ(invoiceValue(n, "CityTax_Code").toInt(), 3);
    EXPECT_EQ(invoiceValue(n, "S_Number").toInt(), 7);
    // The reference is the two-digit salesperson, a dash and the six-digit invoice number: invoice
    // 2 by salesperson 7 reads 07-000002.
    EXPECT_EQ(invoiceValue(n, "reference").toString(), QStringLiteral("07-%1").arg(n, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(n, 2); // the first number of a fresh table: 1 would read as "sent"

    db::Recordset h = headerRow(1001);
    EXPECT_EQ(h.value("Invoice_Number").toLongLong(), n);
    EXPECT_EQ(h.value("Total_Pieces").toDouble(), 2.0);
    EXPECT_EQ(h.value("Message").toString(), "THANK YOU");
    EXPECT_EQ(h.value("Reference").toString(), "PO 77");
    EXPECT_EQ(h.value("Bundles").toInt(), 1);
}

// "NY": stamps recorded but left out of the total; a 12-stick pack and a customer outside NY
// give none.
TEST_F(InvoicingTest, StampsByOptionStateAndPack)
{
    struct Case {
        const char *option;
        const char *state;
        int pack;
        double cig20;
        const char *tax20;
        const char *total;
    };
    // NYS stamps and totals the stamps, while NY stamps without totalling them. A lowercase ny
    // still counts as New York. Another state, a 12-stick pack or STD gives no stamps.
    const Case cases[] = {
        {"NYS", "ny", 20, 20, "2.00", "102.00"}, {"NY", "NY", 20, 20, "2.00", "100.00"},
        {"NYS", "NJ", 20, 0, "0.00", "100.00"},  {"NYS", "NY", 12, 0, "0.00", "100.00"},
        {"STD", "NY", 20, 0, "0.00", "100.00"},
    };
    // Each failure message names the option, state and pack of its case.
    for (const Case &c : cases) {
        // Category 1, 2 shipped at 50.00, group 3, 200 sticks all live, with the case's pack.
        const QList<InvoiceFigures::Line> lines{
            {1, 2.0, 50.0, 45.0, 0.0, 1, 0.0, 0.0, 0.0, false, "", 3, 200.0, 200.0, c.pack}};
        const InvoiceFigures f = InvoiceFigures::compute(lines, rates(c.option, c.state));
        EXPECT_EQ(f.cig20, c.cig20) << c.option << c.state << c.pack;
        EXPECT_EQ(f.cig20tax, money(c.tax20)) << c.option << c.state << c.pack;
        EXPECT_EQ(f.total, money(c.total)) << c.option << c.state << c.pack;
    }
}

// A table of mixed lines: a return, D and M lines, categories 0 and 13 and none, per-line rounding.
TEST_F(InvoicingTest, MixedLines)
{
    using L = InvoiceFigures::Line;
    QList<L> lines;
    // category, shipped, price, cost, retail, pack, deposit, sales tax, price ref, taxable, code, group, sticks, live,
    // cig pack
    lines << L{1, 3.0, 10.333, 9.0, 0.0, 10, 0.0, 0.0, 0.0, false, "", 2, 200.0, 180.0, 20};    // 30.999 -> 31.00
    lines << L{1, -1.0, 10.0, 9.0, 0.0, 10, 0.0, 0.0, 0.0, false, "", 2, 200.0, 180.0, 20};     // a return
    lines << L{1, 2.0, 10.0, 9.0, 0.0, 10, 0.0, 0.0, 0.0, false, "D", 9, 200.0, 180.0, 20};     // D, group 9
    lines << L{1, 1.0, 10.0, 9.0, 0.0, 10, 0.0, 0.0, 0.0, false, "M", 4, 200.0, 180.0, 20};     // M, group 4
    lines << L{2, 4.0, 1.125, 1.0, 1.999, 6, 0.05, 0.18, 0.0, true, "", QVariant(), 0, 0, 0};   // 4.50; tax
    lines << L{2, -2.0, 1.125, 1.0, 1.999, 6, 0.05, -0.09, 0.0, true, "", QVariant(), 0, 0, 0}; // return 2.25
    lines << L{12, 1.0, 0.995, 0.5, 1.0, 1, 0.0, 0.0, 0.0, false, "", QVariant(), 0, 0, 0};     // 0.995 -> 1.00
    lines << L{0, 5.0, 100.0, 1.0, 1.0, 1, 1.0, 9.0, 0.0, true, "", 1, 0, 0, 0};                // category 0: nothing
    lines << L{13, 5.0, 100.0, 1.0, 1.0, 1, 1.0, 9.0, 0.0, true, "", 1, 0, 0, 0};               // category 13: nothing
    lines << L{QVariant(), 5.0, 100.0, 1.0, 1.0, 1, 1.0, 9.0, 0.0, true, "", 1, 0, 0, 0};       // none: nothing

    // Under STD no stamp tax enters the total, which comes out as sales plus sales tax plus
    // deposit.
    const InvoiceFigures f = InvoiceFigures::compute(lines, rates("STD"));
    EXPECT_EQ(f.sales[1], money("51.00"));  // 31.00 - 10.00 + 20.00 + 10.00
    EXPECT_EQ(f.cost[1], money("45.00"));   // 27 - 9 + 18 + 9
    EXPECT_EQ(f.sales[2], money("2.25"));   // 4.50 - 2.25
    EXPECT_EQ(f.retail[2], money("23.99")); // 6 x 4 x 1.999 = 47.976 -> 47.98; -23.988 -> -23.99
    EXPECT_EQ(f.sales[12], money("1.00"));
    EXPECT_EQ(f.sales[3], Currency());
    // Only the two taxable category 2 lines count as taxable, 4.50 - 2.25. Non-taxable is category
    // 1's 51.00 plus category 12's 1.00.
    EXPECT_EQ(f.salesTaxable, money("2.25"));
    EXPECT_EQ(f.salesNonTaxable, money("52.00"));
    // The sales tax is the lines' own amounts summed, 0.18 - 0.09, not the 0.05 rate applied to
    // the 2.25 of taxable sales.
    EXPECT_EQ(f.salesTax, money("0.09"));
    EXPECT_EQ(f.deposit, money("0.10")); // 0.20 - 0.10
    EXPECT_EQ(f.cartons[2], 3.0);        // the return adds nothing
    EXPECT_EQ(f.cartons[9], 2.0);        // D with group 9 counts as a carton ...
    EXPECT_EQ(f.previousDelivery, 1.0);  // ... but not as previous delivery; M does
    EXPECT_EQ(f.cartons[4], 1.0);
    EXPECT_EQ(f.sticks, 1000.0); // (3 - 1 + 2 + 1) x 200
    // Live sticks are counted the same way as sticks: 5 net cartons x 180.
    EXPECT_EQ(f.sticksLive, 900.0);
    EXPECT_EQ(f.pieces, 11.0);          // 3 + 2 + 1 + 4 + 1
    EXPECT_EQ(f.total, money("54.44")); // 54.25 + 0.09 + 0.10
}

TEST_F(InvoicingTest, VrdDiscountRoundedOnce)
{
    using L = InvoiceFigures::Line;
    // The discount is (price reference - price) x shipped: (30 - 32) x 5 = -10.00.
    const QList<L> lines{L{1, 5.0, 32.0, 30.0, 0.0, 1, 0.0, 0.0, 30.0, false, "", 1, 200.0, 200.0, 20}};
    const InvoiceFigures f = InvoiceFigures::compute(lines, rates("VRD"));
    EXPECT_EQ(f.cigDiscount, money("-10.00"));
    // The negative discount enters the total with its sign.
    EXPECT_EQ(f.total, f.totalSales() + f.salesTax + f.deposit - money("10.00"));

    // Fractions of a cent over several lines are summed exactly and rounded to the cent once.
    const QList<L> fractions{L{1, 1.0, 1.0, 0.0, 0.0, 1, 0.0, 0.0, 1.0033, false, "", 1, 0, 0, 20},
                             L{1, 1.0, 1.0, 0.0, 0.0, 1, 0.0, 0.0, 1.0033, false, "", 1, 0, 0, 20}};
    const InvoiceFigures g = InvoiceFigures::compute(fractions, rates("VRD"));
    EXPECT_EQ(g.cigDiscount, money("0.01")); // 0.0066 once, not 0.0033 twice
    EXPECT_EQ(g.total, money("2.01"));
}

TEST_F(InvoicingTest, OrderWithoutLinesRecordsZeros)
{
    header(1002, 102);
    // For customer 102 with no lines, every amount is zero and Invoice_Type is 0, where the
    // cigarette order above recorded 1.
    const qint64 n = record(1002, rates("STD"));
    EXPECT_EQ(Currency::fromVariant(invoiceValue(n, "Invoice_Total")), Currency());
    EXPECT_EQ(invoiceValue(n, "Invoice_Type").toInt(), 0);
    db::Recordset h = headerRow(1002);
    EXPECT_EQ(h.value("Invoice_Number").toLongLong(), n);
    EXPECT_EQ(h.value("Total_Pieces").toDouble(), 0.0);
    EXPECT_EQ(h.value("Bundles").toInt(), 0);
    EXPECT_EQ(h.value("Message").toString(), "");
}

// Invoice numbers only ever grow, also after the route upload emptied the table.
TEST_F(InvoicingTest, InvoiceNumbersAreNeverReused)
{
    header(1003, 101);
    header(1004, 101);
    const qint64 first = record(1003, rates("STD"));
    // Emptying the table must not let the next number restart from what the table holds.
    db.execute("DELETE FROM Invoices");
    const qint64 second = record(1004, rates("STD"));
    EXPECT_GT(second, first);
    // The first invoice's reference is not given out again either.
    EXPECT_NE(invoiceValue(second, "reference").toString(), InvoiceRecorder::reference(7, first));
}

// The invoice row and the header are one transaction: a header that cannot be written leaves
// no invoice row behind.
TEST_F(InvoicingTest, RecordingIsAllOrNothing)
{
    header(1005, 101);
    line(1005, 1, {{"Sales_Category", 2}, {"Quantity_Shipped", 1.0}, {"Price", 5.0}});
    // The trigger makes every update of Order_Header abort, so the recorder fails when it writes
    // the header.
    db.execute("CREATE TRIGGER no_header BEFORE UPDATE ON Order_Header BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_THROW(record(1005, rates("STD")), AppError);
    // Nothing of the failed recording remains: there is no invoice row and the header still reads
    // 0.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Invoices").toInt(), 0);
    EXPECT_EQ(headerRow(1005).value("Invoice_Number").toInt(), 0);
}

// Invoiced, re-opened, invoiced again, re-opened again: both rows superseded with zero amounts
// and their counts kept; the next invoice is a third row, the only live one.
TEST_F(InvoicingTest, ReopenTwiceThenInvoiceAgain)
{
    header(1006, 101);
    line(1006, 1,
         {{"Sales_Category", 1},
          {"Quantity_Shipped", 2.0},
          {"Price", 50.0},
          {"Cost", 45.0},
          {"Cig_Sticks", 200.0},
          {"Cig_Pack", 20},
          {"Cig_Total", 3},
          {"Sales_Tax", 1.0}});
    // The line's Sales_Tax of 1.00 comes on top of the stamp example's 102.00.
    const qint64 first = record(1006, rates("NYS"));
    InvoicedOrders::reopen(db, 1006);
    // After a reopen, status reads 0 again.
    EXPECT_EQ(InvoicedOrders::status(db, 1006), 0);
    const qint64 second = record(1006, rates("NYS"));
    // status reports the invoice number now on the header.
    EXPECT_EQ(InvoicedOrders::status(db, 1006), second);
    InvoicedOrders::reopen(db, 1006);
    for (qint64 n : {first, second}) {
        EXPECT_EQ(invoiceValue(n, "Invoice_ChangedTo").toInt(), -1) << n;
        for (const char *field : {"Sales01", "Cost01", "Retail01", "Invoice_Total", "Invoice_SalesTax", "Cig20tax",
                                  "Sales_NonTaxable", "CountyTax", "CityTax"})
            EXPECT_EQ(invoiceValue(n, field).toDouble(), 0.0) << n << field;
        EXPECT_EQ(invoiceValue(n, "Cig20").toDouble(), 20.0) << n;
        EXPECT_EQ(invoiceValue(n, "Cartons03").toDouble(), 2.0) << n;
        EXPECT_EQ(invoiceValue(n, "Cig_Sticks").toDouble(), 400.0) << n;
    }
    const qint64 third = record(1006, rates("NYS"));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Invoices WHERE Invoice_Order_Number = 1006").toInt(), 3);
    EXPECT_EQ(db.scalar("SELECT Invoice_Number FROM Invoices WHERE Invoice_Order_Number = 1006 "
                        "AND Invoice_ChangedTo = 0")
                  .toLongLong(),
              third);
    // 100.00 sales + 2.00 stamps + 1.00 sales tax = 103.00. The two superseded rows add nothing.
    EXPECT_EQ(Currency::fromVariant(invoiceValue(third, "Invoice_Total")), money("103.00"));
}

TEST_F(InvoicingTest, ReopenOfASentOrderFindsNoRows)
{
    // Invoice number 1 marks an order already sent. Reopening finds no invoice row for it, and
    // status then reads 0.
    header(1007, 101, {{"Invoice_Number", 1}});
    InvoicedOrders::reopen(db, 1007);
    EXPECT_EQ(InvoicedOrders::status(db, 1007), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Invoices").toInt(), 0);
}

TEST_F(InvoicingTest, GetPieces)
{
    header(1008, 101);
    header(1009, 101);
    line(1009, 1, {{"Quantity_Shipped", 3.0}});
    line(1009, 2, {{"Quantity_Shipped", -2.0}});
    line(1009, 3, {{"Quantity_Shipped", 4.0}, {"Delivery_Code", "D"}});
    line(1009, 4, {{"Quantity_Shipped", 5.0}, {"Delivery_Code", "M"}});
    line(1009, 5, {{"Quantity_Shipped", 1.5}, {"Delivery_Code", "U"}});
    line(1009, 6, {{"Quantity_Shipped", 2.0}, {"Delivery_Code", ""}});
    // An order with a header but no lines has 0 pieces.
    EXPECT_EQ(InvoicedOrders::getPieces(db, 1008), 0.0);
    // Whether a line counts toward pieces depends on its quantity sign and delivery code; this mix
    // of six lines yields 6.5.
    EXPECT_EQ(InvoicedOrders::getPieces(db, 1009), 6.5);
}

// ---- Print settings ---------------------------------------------------------------------------

struct FileCase {
    const char *option;
    QVariant format;
    const char *file;
    const char *nysType; // "" when the stamp formulas are not set
};

TEST(InvoicePrintSettings, ReportFileByFormatAndOption)
{
    // Format 3 appends 3 to the report name only under STD; the stamp options keep the base name.
    // Formula 3 gets Ext for NYS with format 3 and Basic for the other stamp cases. A null format
    // acts like 0.
    const FileCase cases[] = {
        {"STD", 3, "/data/invc01route3.rpt", ""},
        {"NYS", 3, "/data/invc01route.rpt", "nysType='Ext'"},
        {"NY", 0, "/data/invc01route.rpt", "nysType='Basic'"},
        {"NYS", QVariant(), "/data/invc01route.rpt", "nysType='Basic'"},
        {"STD", 0, "/data/invc01route.rpt", ""},
    };
    for (const FileCase &c : cases) {
        ReportControl control;
        // Formula 5 is left over from an earlier report, and setInvoice must remove it.
        control.setFormula(5, "leftover='x'");
        OrderReports::InvoiceInputs in;
        in.currentOrder = 42;
        in.pricingOption = c.option;
        in.NYSDesc10 = "10S";
        in.NYSDesc20 = "20S";
        in.NYSDesc25 = "25S";
        in.invoiceReport = "invc01route";
        in.invoiceFormat = c.format;
        in.dataPath = "/data/";
        in.invoiceCopies = 1;
        // The return value is the number of copies to print, here invoiceCopies.
        EXPECT_EQ(OrderReports::setInvoice(control, in), 1);
        EXPECT_EQ(control.reportFileName, c.file) << c.option;
        // The selection ties both the invoice and the header to the current order, 42.
        EXPECT_EQ(control.selection.text(),
                  "{Invoices.Invoice_Order_number} = 42 And {Order_Header.Order_Number} = 42");
        EXPECT_EQ(control.formula(3), c.nysType) << c.option;
        EXPECT_FALSE(control.hasFormula("leftover"));
        // When stamp formulas are set, slots 0 to 2 hold the three stick descriptions in size
        // order.
        if (QString(c.nysType).isEmpty())
            EXPECT_TRUE(control.formula(0).isEmpty());
        else
            EXPECT_EQ(control.formulas().mid(0, 3),
                      QStringList({"nysDesc10='10S'", "nysDesc20='20S'", "nysDesc25='25S'"}));
    }
}

TEST(InvoicePrintSettings, Copies)
{
    struct Case {
        int invoiceCopies;
        int overrideCopies;
        int copies; // 0: nothing printed
    };
    // An override of -1 keeps invoiceCopies, and 0 prints nothing. Any positive override replaces
    // the count whether larger or not: 2 with 3 gives 3, and 1 with 4 gives 4.
    const Case cases[] = {{2, -1, 2}, {2, 2, 2}, {2, 3, 3}, {2, 0, 0}, {1, 4, 4}, {7, -1, 7}};
    for (const Case &c : cases) {
        ReportControl control;
        OrderReports::InvoiceInputs in;
        in.invoiceReport = "invc01route";
        in.dataPath = "/data/";
        in.invoiceCopies = c.invoiceCopies;
        in.overrideCopies = qint16(c.overrideCopies);
        EXPECT_EQ(OrderReports::setInvoice(control, in), c.copies) << c.invoiceCopies << " " << c.overrideCopies;
        // copiesToPrinter is checked only when something prints.
        if (c.copies > 0) {
            EXPECT_EQ(control.copiesToPrinter, c.copies);
        }
    }
}

// Names that come from options or the customer row are bare file names.
TEST(InvoicePrintSettings, ReportNamesHaveNoFolderParts)
{
    ReportControl control;
    // A parent step, either slash or an empty name each fails with ReportNotFound. ADD_FAILURE is
    // reached only when no exception is thrown.
    for (const char *name : {"../secret", "sub/priceQuote", "C:\\x", ""}) {
        try {
            OrderReports::setPriceQuote(control, 1, "", "/data/", name);
            ADD_FAILURE() << name;
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), AppError::ReportNotFound) << name;
        }
    }
}

TEST_F(InvoicingTest, ListingSettingsReplaceWhatWasLeft)
{
    // One control passes through every setter, so each setter must replace the formulas, selection
    // and file the one before it left.
    ReportControl control;
    OrderReports::setInvoiceRegister(control, db, folders.dataPath());
    // The register names one formula per sales category, taken from its description.
    EXPECT_EQ(control.formulas(), QStringList({"cat01='Cigarettes'", "cat02='Tobacco'", "cat12='Grocery'"}));
    EXPECT_TRUE(control.selection.isEmpty());
    EXPECT_TRUE(control.reportFileName.endsWith("/i_regist_route.rpt"));

    OrderReports::setOrderListing(control, folders.dataPath());
    EXPECT_TRUE(control.formulas().isEmpty());
    EXPECT_EQ(control.selection.text(), "{Order_Header.Wand_Order} = False");
    EXPECT_TRUE(control.reportFileName.endsWith("/ord_pend_remote.rpt"));

    OrderReports::setPaymentListing(control, folders.dataPath());
    EXPECT_EQ(control.selection.text(), "{Order_Header.Wand_Order} = True");
    EXPECT_TRUE(control.reportFileName.endsWith("/payments_route.rpt"));

    OrderReports::setInvoiceRegister(control, db, folders.dataPath());
    // The register clears the Wand_Order selection that the payment listing left.
    EXPECT_TRUE(control.selection.isEmpty());

    OrderReports::setPriceQuote(control, 9, "", folders.dataPath(), "priceQuote");
    // The price quote sets headerText from its empty argument and blanks the three slots after it.
    EXPECT_EQ(control.formulas(), QStringList({"headerText=''", "", "", ""}));
    EXPECT_EQ(control.selection.text(), "{Order_Header.Order_Number} = 9");
}

} // namespace
