// The order screen's report layouts: golden plain-text renderings from a fixture, unknown names,
// selections, and the invoice written as PDF and read back.
#include "platform/apperror.h"
#include "platform/reportcontrol.h"
#include "platform/reports/reportlibrary.h"
#include "platform/ui/reportrunner.h"
#include "pricing/invoicefixture.h"
#include "pricing/invoicerecorder.h"
#include "pricing/orderreports.h"
#include "support/invoicelines.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <poppler-qt6.h>

using namespace tarvonel;
using test::InvoiceLines;

namespace {

class ReportsTest : public test::InvoiceFixture {
protected:
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        // An invoiced New York order, an open order of a New Jersey customer, and two payments.
        header(1001, 101, {{"Reference", "PO-7"}});
        line(1001, 1, InvoiceLines::carton(2.0, {{"Retail", 6.5}}));
        line(1001, 2,
             InvoiceLines::gum(3.0, 8.25, {{"Cost", 6.0}, {"Retail", 0.99}, {"Taxable", true}, {"Sales_Tax", 0.99}}));
        header(1002, 102, {{"Message", "CALL BEFORE DELIVERY"}});
        line(1002, 1, InvoiceLines::gum(1.0, 8.5, {{"Retail", 0.99}}));
        line(1002, 2,
             {{"Item_Number", 40001},
              {"Description", "COFFEE CUPS"},
              {"Size", "50CT"},
              {"Pack", 1},
              {"Sales_Category", 2},
              {"Quantity_Ordered", 4.0},
              {"Quantity_Shipped", -1.0},
              {"Price", 3.333},
              {"Retail", 5.0}});
        header(2001, 101, {{"Wand_Order", true}, {"Total_Pieces", 125.5}, {"Reference", "CHK 1021"}});
        header(2002, 102, {{"Wand_Order", true}, {"Total_Pieces", 40.0}, {"Reference", "CASH"}});

        db::Recordset h = headerRow(1001);
        const InvoiceFigures::Rates rates{"NYS", "NY", Currency::fromString("0.05"), Currency::fromString("0.10"),
                                          Currency::fromString("0.125")};
        invoice = InvoiceRecorder::record(db, h, {false, 1, "THANK YOU", "PO-7"}, rates, QDate(2026, 12, 14), 7);
    }

    ReportDocument build(ReportControl &control) { return OrderReports::library().build(db, control); }

    ReportControl invoiceControl(const QString &option, qint32 order, const QVariant &format)
    {
        ReportControl control;
        OrderReports::InvoiceInputs in;
        in.currentOrder = order;
        in.pricingOption = option;
        in.NYSDesc10 = "NYS 10'S";
        in.NYSDesc20 = "NYS 20S";
        in.NYSDesc25 = "NYS 25S";
        in.invoiceReport = "invc01route";
        in.invoiceFormat = format;
        in.dataPath = folders.dataPath();
        in.invoiceCopies = 1;
        OrderReports::setInvoice(control, in);
        return control;
    }

    // Compares with tests/fixtures/reports/<name>.txt; a missing file fails. The text made is
    // left in the test's temporary folder for a look.
    void expectGolden(const ReportDocument &document, const QString &name)
    {
        const QString actual = document.toPlainText();
        QFile expected(QStringLiteral(TARVONEL_TEST_DATA_DIR "/reports/%1.txt").arg(name));
        if (!expected.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "missing expected file " << expected.fileName().toStdString() << "\n"
                          << actual.toStdString();
            return;
        }
        const QString wanted = QString::fromUtf8(expected.readAll());
        EXPECT_EQ(actual.toStdString(), wanted.toStdString()) << name.toStdString();
    }

    // Writes the document as PDF and reads every page's text back; the file is also left in
    // TARVONEL_SCREENSHOT_DIR when that names a folder.
    QStringList pdfPages(const ReportDocument &document, const QString &name)
    {
        const QString path = folders.root() + "/" + name + ".pdf";
        ReportRunner::writePdf(document, path);
        keepPdf(path, name);
        std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(path);
        QStringList pages;
        for (int i = 0; pdf && i < pdf->numPages(); ++i)
            pages << pdf->page(i)->text(QRectF());
        return pages;
    }
    static void keepPdf(const QString &path, const QString &name)
    {
        if (const char *dir = getenv("TARVONEL_SCREENSHOT_DIR")) {
            QDir().mkpath(dir);
            QFile::remove(QString(dir) + "/" + name + ".pdf");
            QFile::copy(path, QString(dir) + "/" + name + ".pdf");
        }
    }

    // The words of a page of the document written as PDF, each with its box in points.
    QList<QPair<QString, QRectF>> pdfWords(const ReportDocument &document, const QString &name, int page)
    {
        const QString path = folders.root() + "/" + name + ".pdf";
        ReportRunner::writePdf(document, path);
        std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(path);
        QList<QPair<QString, QRectF>> words;
        if (!pdf || page >= pdf->numPages())
            return words;
        for (const auto &box : pdf->page(page)->textList())
            words.append({box->text(), box->boundingBox()});
        return words;
    }

    qint64 invoice = 0;
};

// The box of the first word with the text (the last one when asked), and the space between
// a box and the lowest word above it.
QRectF boxOf(const QList<QPair<QString, QRectF>> &words, const QString &text, bool last = false)
{
    for (qsizetype i = 0; i < words.size(); ++i) {
        const auto &w = words.at(last ? words.size() - 1 - i : i);
        if (w.first == text)
            return w.second;
    }
    ADD_FAILURE() << "no word " << text.toStdString();
    return {};
}

qreal gapAbove(const QList<QPair<QString, QRectF>> &words, const QRectF &box)
{
    qreal lowest = 0;
    for (const auto &w : words)
        if (w.second.bottom() <= box.top() + 0.5)
            lowest = std::max(lowest, w.second.bottom());
    return box.top() - lowest;
}

// The numbers of a plain-text line from its first amount on ("1,2.50 -3.00" style texts).
QList<Currency> amountsOf(const QString &line)
{
    QList<Currency> amounts;
    static const QRegularExpression money(QStringLiteral("(?<![\\d/-])-?\\d+\\.\\d\\d(?!\\d)"));
    for (auto it = money.globalMatch(line); it.hasNext();)
        amounts << Currency::fromString(it.next().captured());
    return amounts;
}

TEST_F(ReportsTest, GoldenRenderings)
{
    expectGolden(build(*std::make_unique<ReportControl>(invoiceControl("NYS", 1001, 0))), "invoice_nys_basic");

    // The same invoice for a customer with a format under "NY": the extended stamp block.
    db.execute("UPDATE Customer SET C_InvoiceFormat = 2 WHERE C_Number = 101");
    ReportControl ext = invoiceControl("NY", 1001, 2);
    expectGolden(build(ext), "invoice_ny_ext");

    // Format 3 under a standard pricing option: retail column and sales by category.
    db::Recordset h = headerRow(1002);
    InvoiceRecorder::record(db, h, {true, 0, "", ""}, {"STD", "NJ", {}, {}, {}}, QDate(2026, 12, 14), 7);
    ReportControl format3 = invoiceControl("STD", 1002, 3);
    EXPECT_TRUE(format3.reportFileName.endsWith("invc01route3.rpt"));
    expectGolden(build(format3), "invoice_format3");

    ReportControl quote;
    OrderReports::setPriceQuote(quote, 1002, "Prices good through Friday", folders.dataPath(), "priceQuote");
    expectGolden(build(quote), "price_quote");

    ReportControl listing;
    OrderReports::setOrderListing(listing, folders.dataPath());
    expectGolden(build(listing), "order_listing");
    OrderReports::setPaymentListing(listing, folders.dataPath());
    expectGolden(build(listing), "payment_listing");
    OrderReports::setInvoiceRegister(listing, db, folders.dataPath());
    expectGolden(build(listing), "invoice_register");
}

// The printed invoice is the order's current one, not a superseded row.
TEST_F(ReportsTest, InvoiceShowsTheCurrentRow)
{
    db.execute("UPDATE Invoices SET Invoice_ChangedTo = -1, Invoice_Total = 0");
    db.execute("UPDATE Order_Header SET Invoice_Number = 0 WHERE Order_Number = 1001");
    db::Recordset h = headerRow(1001);
    const qint64 current = InvoiceRecorder::record(db, h, {}, {"STD", "NY", {}, {}, {}}, QDate(2026, 12, 15), 7);
    ReportControl control = invoiceControl("STD", 1001, 0);
    const QString text = build(control).toPlainText();
    EXPECT_TRUE(text.contains(InvoiceRecorder::reference(7, current))) << text.toStdString();
    EXPECT_FALSE(text.contains(InvoiceRecorder::reference(7, invoice))) << text.toStdString();
    EXPECT_TRUE(text.contains("12/15/2026"));
}

TEST_F(ReportsTest, UnknownReportsAreNotFound)
{
    for (const char *file : {"nosuch.rpt", "invc01route7.rpt", "invc01route.txt", "", "priceQuote1.rpt"}) {
        ReportControl control;
        control.reportFileName = folders.dataPath() + file;
        if (QString(file).isEmpty())
            control.reportFileName.clear();
        try {
            build(control);
            ADD_FAILURE() << file;
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), AppError::ReportNotFound) << file;
            EXPECT_TRUE(e.description().startsWith("Report not found")) << e.description().toStdString();
        }
    }
    // Letter case of the file name does not matter.
    ReportControl listing;
    listing.reportFileName = folders.dataPath() + "ORD_PEND_REMOTE.RPT";
    EXPECT_NO_THROW(build(listing));
}

// A selection names only fields of the report's own tables; its values are bound.
TEST_F(ReportsTest, SelectionsAreTypedAndBound)
{
    ReportControl control;
    OrderReports::setOrderListing(control, folders.dataPath());
    control.selection.and_("Customer", "C_Name", "O'BRIEN'S DELI");
    const QString text = build(control).toPlainText();
    EXPECT_TRUE(text.contains("1002")) << text.toStdString();
    EXPECT_FALSE(text.contains("ACME")) << text.toStdString();

    for (const auto &[table, field] : {std::pair{"Invoices", "Invoice_Total"}, std::pair{"Order_Header", "x; DROP"}}) {
        control.selection = ReportSelection(table, field, 1);
        EXPECT_THROW(build(control), AppError) << table << field;
    }
    EXPECT_TRUE(db.hasTable("Order_Header"));
}

TEST_F(ReportsTest, FormulaValues)
{
    ReportControl control;
    control.setFormula(0, "nysDesc10='10'S PACK'");
    control.setFormula(2, "headerText=''");
    EXPECT_EQ(control.formulaValue("NYSDESC10"), "10'S PACK");
    EXPECT_TRUE(control.hasFormula("headerText"));
    EXPECT_EQ(control.formulaValue("headerText"), "");
    EXPECT_FALSE(control.hasFormula("nysType"));
    EXPECT_EQ(control.formula(1), "");
}

// The invoice as a PDF file, read back: the customer, the lines and the total are there.
TEST_F(ReportsTest, InvoicePdfReadBack)
{
    ReportControl control = invoiceControl("NYS", 1001, 0);
    const QString path = folders.root() + "/invoice.pdf";
    ReportRunner::writePdf(build(control), path);
    std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(path);
    ASSERT_TRUE(pdf);
    ASSERT_GE(pdf->numPages(), 1);
    QString text;
    for (int i = 0; i < pdf->numPages(); ++i)
        text += pdf->page(i)->text(QRectF());
    for (const char *wanted : {"ACME MARKET", "MARLBORO KS BOX", "BIG RED GUM", "Invoice Total", "127.74", "INVOICE"})
        EXPECT_TRUE(text.contains(wanted)) << wanted << "\n" << text.toStdString();
    keepPdf(path, "invoice");

    // The summary amounts end at one right edge, so their decimal points line up.
    const std::unique_ptr<Poppler::Page> page = pdf->page(pdf->numPages() - 1);
    QList<qreal> rightEdges;
    for (const char *amount : {"124.75", "0.99", "2.00", "127.74"}) {
        for (const auto &box : page->textList())
            if (box->text() == QLatin1String(amount))
                rightEdges << box->boundingBox().right();
    }
    ASSERT_GE(rightEdges.size(), 4);
    for (qreal edge : rightEdges)
        EXPECT_NEAR(edge, rightEdges.last(), 0.5) << "amounts not aligned";
}

// The price quote's total is the order's value as the order screen counts it: the lines' value
// and their container deposits (shipped x deposit, rounded to cents per line).
TEST_F(ReportsTest, PriceQuoteTotalCountsDeposits)
{
    const struct {
        double quantity, price, deposit;
    } lines[] = {{24, 1.00, 0.05}, {1, 3.00, 0.0}, {-2, 1.50, 0.10}, {3, 0.333, 0.015}, {1, 0.0, 0.05}};
    header(1003, 101);
    int number = 0;
    for (const auto &l : lines)
        line(1003, ++number, InvoiceLines::gum(l.quantity, l.price, {{"DepositAmount", l.deposit}}));
    ReportControl quote;
    OrderReports::setPriceQuote(quote, 1003, "", folders.dataPath(), "priceQuote");
    const QStringList text = build(quote).toPlainText().split('\n');
    // 24.00 + 3.00 - 3.00 + 1.00 + 0.00; 1.20 + 0 - 0.20 + 0.05 + 0.05.
    const struct {
        const char *label;
        const char *amount;
    } totals[] = {{"Subtotal", "25.00"}, {"Deposit", "1.10"}, {"Total", "26.10"}};
    for (const auto &t : totals) {
        const QStringList found = text.filter(QRegularExpression(QStringLiteral("^\\s*%1\\s").arg(t.label)));
        ASSERT_EQ(found.size(), 1) << t.label << "\n" << text.join('\n').toStdString();
        EXPECT_EQ(amountsOf(found.first()), QList<Currency>{Currency::fromString(t.amount)}) << t.label;
    }
}

// The rows under the price quote's lines, the longest label (the New York stamp tax) among
// them, stand in one column: the labels end at one right edge, the amounts at another, that of
// the extensions, all within the page.
TEST_F(ReportsTest, PriceQuoteTotalRowsLineUp)
{
    header(1003, 101);
    line(1003, 1, InvoiceLines::carton(2.0, {{"Taxable", true}, {"Sales_Tax", 4.0}}));
    line(1003, 2, InvoiceLines::gum(3.0, 8.25, {{"DepositAmount", 0.05}}));
    OrderSubtotals::Rates rates;
    rates.pricingOption = "NYS";
    rates.NYSRate20 = Currency::fromString("0.425");
    ReportControl quote;
    OrderReports::setPriceQuote(quote, 1003, "", folders.dataPath(), "priceQuote");
    const auto words =
        pdfWords(OrderReports::library([rates] { return rates; }).build(db, quote), "quote_total_rows", 0);
    // Subtotal 124.75, sales tax 4.00, deposit 0.15, stamps 2 x 10 x 0.425, total 137.40.
    const QRectF extension = boxOf(words, "Extension");
    QList<qreal> labelEdges;
    for (const char *label : {"Subtotal", "Tax", "Deposit", "Total"})
        labelEdges << boxOf(words, label, true).right();
    for (qreal edge : labelEdges)
        EXPECT_NEAR(edge, labelEdges.first(), 0.5) << "labels not aligned";
    for (const char *amount : {"124.75", "4.00", "0.15", "8.50", "137.40"}) {
        const QRectF box = boxOf(words, amount, true);
        EXPECT_NEAR(box.right(), extension.right(), 0.5) << amount;
        EXPECT_GE(box.left() - labelEdges.first(), 8.0) << amount;
        EXPECT_LE(box.right(), 8.5 * 72.0 - 12 / 25.4 * 72) << amount;
    }
}

// Each register row adds up: sales, sales tax, deposit, stamp tax and cigarette discount make
// the invoice's total, whether the stamps were charged (NYS) or only counted (NY).
TEST_F(ReportsTest, InvoiceRegisterRowsAddUp)
{
    header(1003, 101);
    line(1003, 1, InvoiceLines::carton(3.0));
    db::Recordset h = headerRow(1003);
    const InvoiceFigures::Rates ny{"NY", "NY", Currency::fromString("0.05"), Currency::fromString("0.10"),
                                   Currency::fromString("0.125")};
    const qint64 counted = InvoiceRecorder::record(db, h, {true, 1, "", ""}, ny, QDate(2026, 12, 14), 7);
    EXPECT_FALSE(Currency::fromVariant(invoiceValue(counted, "Cig20tax")).isZero());
    // A cigarette discount lowers the total.
    db.execute("UPDATE Invoices SET Invoice_CigDiscount = -1.5, Invoice_Total = Invoice_Total - 1.5 "
               "WHERE Invoice_Number = ?",
               {counted});

    ReportControl control;
    OrderReports::setInvoiceRegister(control, db, folders.dataPath());
    const QString text = build(control).toPlainText();
    int rows = 0;
    for (const QString &row : text.split('\n')) {
        if (!row.contains(QRegularExpression("\\b(Cash|Charge)  |invoice\\(s\\)")))
            continue;
        ++rows;
        const QList<Currency> amounts = amountsOf(row);
        ASSERT_EQ(amounts.size(), 6) << row.toStdString();
        EXPECT_EQ(amounts[0] + amounts[1] + amounts[2] + amounts[3] + amounts[4], amounts[5]) << row.toStdString();
    }
    EXPECT_EQ(rows, 3) << text.toStdString(); // two invoices and the total row
    EXPECT_TRUE(text.contains("Stamp Tax")) << text.toStdString();
}

// A document of several pages: every page after the first repeats the table's captions and
// names the document, with its page number.
TEST_F(ReportsTest, LongDocumentsRepeatHeadingsOnEveryPage)
{
    header(1003, 101);
    for (int n = 1; n <= 90; ++n)
        line(1003, n, InvoiceLines::gum(n, 1.25, {{"Item_Number", 31000 + n}}));
    db::Recordset h = headerRow(1003);
    const qint64 longInvoice =
        InvoiceRecorder::record(db, h, {false, 1, "", ""}, {"STD", "NY", {}, {}, {}}, QDate(2026, 12, 14), 7);
    for (int n = 0; n < 80; ++n) {
        header(5000 + n, 102, {{"Wand_Order", true}, {"Total_Pieces", 10.0 + n}, {"Reference", "CHK"}});
        header(6000 + n, 101);
        test::insertRow(db, "Invoices",
                        {{"Invoice_Number", 9000 + n},
                         {"reference", QStringLiteral("07-%1").arg(9000 + n, 6, 10, QChar('0'))},
                         {"Invoice_Order_Number", 6000 + n},
                         {"C_Number", 101},
                         {"Invoice_Date", "2026-12-14 00:00:00"},
                         {"Invoice_Type", 0},
                         {"Sales12", 5.0},
                         {"Invoice_Total", 5.0}});
    }

    ReportControl invoiceCtl = invoiceControl("STD", 1003, 0);
    ReportControl quote;
    OrderReports::setPriceQuote(quote, 1003, "", folders.dataPath(), "priceQuote");
    ReportControl orders, payments, reg;
    OrderReports::setOrderListing(orders, folders.dataPath());
    OrderReports::setPaymentListing(payments, folders.dataPath());
    OrderReports::setInvoiceRegister(reg, db, folders.dataPath());
    const struct {
        const char *name;
        ReportControl *control;
        QStringList wanted; // on the second page
        QString total;      // on the last page, its thousands grouped
    } cases[] = {
        {"long_invoice",
         &invoiceCtl,
         {"Item #", "Description", "Extension", InvoiceRecorder::reference(7, longInvoice), "Order 1003"},
         "5,118.75"},
        {"long_price_quote", &quote, {"Item #", "Description", "Extension", "PRICE QUOTE", "Order 1003"}, "5,118.75"},
        {"long_order_listing", &orders, {"Customer", "Status", "Amount", "ORDER LISTING"}, "5,248.67"},
        {"long_payment_listing", &payments, {"Customer", "Reference", "Amount", "PAYMENT LISTING"}, "4,125.50"},
        {"long_invoice_register", &reg, {"Invoice", "Stamp Tax", "Total", "INVOICE REGISTER"}, "5,646.49"},
    };
    for (const auto &c : cases) {
        const QStringList pages = pdfPages(build(*c.control), c.name);
        ASSERT_GE(pages.size(), 2) << c.name;
        QStringList wanted = c.wanted;
        wanted << QStringLiteral("Page 2 of %1").arg(pages.size());
        for (const QString &w : wanted)
            EXPECT_TRUE(pages[1].contains(w)) << c.name << ": " << w.toStdString() << "\n" << pages[1].toStdString();
        // The page number once, at the foot.
        EXPECT_EQ(pages[1].count(wanted.last()), 1) << c.name << "\n" << pages[1].toStdString();
        EXPECT_TRUE(pages.last().contains(c.total)) << c.name << "\n" << pages.last().toStdString();
    }
}

// Blocks and columns keep clear of each other on the page: the column captions' band sits below
// the address, the totals below the last line, and a right-aligned number apart from the next
// column's text.
TEST_F(ReportsTest, BlocksAndColumnsKeepClearOfEachOther)
{
    ReportControl invoiceCtl = invoiceControl("NYS", 1001, 0);
    const auto invoicePage = pdfWords(build(invoiceCtl), "spaced_invoice", 0);
    // At least 8 points apart, most of a line of the 9-point type.
    EXPECT_GE(gapAbove(invoicePage, boxOf(invoicePage, "Extension")), 8.0);
    EXPECT_GE(gapAbove(invoicePage, boxOf(invoicePage, "Pieces:")), 8.0);

    ReportControl reg;
    OrderReports::setInvoiceRegister(reg, db, folders.dataPath());
    const auto registerPage = pdfWords(build(reg), "spaced_register", 0);
    EXPECT_GE(boxOf(registerPage, "Date").left() - boxOf(registerPage, "Order").right(), 8.0);
    EXPECT_GE(boxOf(registerPage, "Description").left() - boxOf(registerPage, "Category", true).right(), 8.0);
}

// The register gives a long name its room, breaking it only between words, and keeps every
// amount, a seven-figure one too, on one line, within the page; twenty invoices take one page.
TEST_F(ReportsTest, RegisterKeepsNamesAndAmountsWhole)
{
    const QString longName = "NORTHWAY CONVENIENCE STORE #2 AND DELI";
    db.execute("UPDATE Customer SET C_Name = ? WHERE C_Number = 102", {longName});
    db.execute("DELETE FROM Invoices");
    for (int n = 0; n < 20; ++n) {
        const double sales = n == 0 ? 1001925.0 : 125.5 + n;
        test::insertRow(db, "Invoices",
                        {{"Invoice_Number", 9000 + n},
                         {"reference", QStringLiteral("07-%1").arg(9000 + n, 6, 10, QChar('0'))},
                         {"Invoice_Order_Number", 6000 + n},
                         {"C_Number", n % 2 ? 101 : 102},
                         {"Invoice_Date", "2026-12-14 00:00:00"},
                         {"Invoice_Type", 0},
                         {"Sales12", sales},
                         {"Invoice_Total", sales}});
    }
    ReportControl reg;
    OrderReports::setInvoiceRegister(reg, db, folders.dataPath());
    const ReportDocument document = build(reg);
    const QStringList pages = pdfPages(document, "register_20");
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.first().contains("20 invoice(s)")) << pages.first().toStdString();
    const auto words = pdfWords(document, "register_20", 0);
    QStringList texts;
    for (const auto &w : words)
        texts << w.first;
    for (const QString &word : longName.split(' '))
        EXPECT_EQ(texts.count(word), 10) << word.toStdString() << "\n" << texts.join(' ').toStdString();
    // In Sales and Total of its row, and the sum in both of the total row.
    EXPECT_EQ(texts.count("1,001,925.00"), 2) << texts.join(' ').toStdString();
    EXPECT_EQ(texts.count("1,004,499.50"), 2) << texts.join(' ').toStdString();
    // The name's first 29 characters on one line, the rest under them.
    const QRectF first = boxOf(words, "NORTHWAY");
    EXPECT_NEAR(boxOf(words, "#2").bottom(), first.bottom(), 1.0);
    EXPECT_NEAR(boxOf(words, "AND").left(), first.left(), 1.0);
    // Every column within the page.
    for (const auto &w : words)
        EXPECT_LE(w.second.right(), 11 * 72.0 - 12 / 25.4 * 72) << w.first.toStdString();
}

TEST_F(ReportsTest, PdfIntoAMissingFolderIsAnError)
{
    ReportControl control = invoiceControl("NYS", 1001, 0);
    EXPECT_THROW(ReportRunner::writePdf(build(control), folders.root() + "/no/such/folder/x.pdf"), AppError);
}

} // namespace
