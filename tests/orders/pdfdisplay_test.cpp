/*
 * Checks the item-sheet window against PDFs that writePdf generates into the fixture's data
 * folder, reading printed output back through Poppler with pdfText. showItemSheet is called
 * directly, and the test services' scripted modal runner plays the "pdfDisplay" window and any
 * "printDialog" in the order they are expected. openAndRun records the page label, the zoom and
 * the drawn page width after opening and after each scripted step. The parameterised failure cases
 * check that a missing, damaged or out-of-folder sheet shows only the opener's own message box and
 * no window.
 */
#include "orders/windows/pdfdisplaywindow.h"
#include "support/fixtures.h"
#include "support/testservices.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

using namespace tarvonel;
using test::ScriptedModalRunner;

namespace {

// Writes a PDF of one page per text, each page showing its text in large letters.
void writePdf(const QString &path, const QStringList &pages)
{
    // The parent folder is made first, since the sheets live under subfolders such as data/PDF/
    // that do not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    QPainter painter(&writer);
    // A fixed font and size keep the drawn text extractable by Poppler as the same words.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(28);
    painter.setFont(font);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // newPage is called only between texts, so the PDF has exactly one page per entry in
        // pages.
        if (i > 0)
            writer.newPage();
        // Coordinates are in the writer's device units. The rectangle gives each page visible
        // content besides the text.
        painter.drawText(QPointF(400, 1200), pages[i]);
        painter.drawRect(QRect(300, 300, 8000, 10000));
    }
}

// The text of each page of a PDF file, words separated by single blanks.
QStringList pdfText(const QString &path)
{
    QStringList texts;
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    // An unreadable or missing file gives an empty list, which then fails the comparison in the
    // caller.
    if (!document)
        return texts;
    for (int i = 0; i < document->numPages(); ++i)
        texts << document->page(i)->text(QRectF()).simplified();
    return texts;
}

void typeKey(QWidget *target, const QString &text)
{
    // The key code is 0, so the target receives only the typed text. This exercises the window's
    // handling of typed "+" and "-" characters rather than of particular keys.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
}

// Sets up fresh program and data folders for each test and points the shared state at them.
class ItemSheetWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folders.isValid());
        t.state.programPath = folders.programPath();
        t.state.dataPath = folders.dataPath();
        QDir().mkpath(folders.dataPath());
    }

    // What the window showed while it was open.
    struct Seen {
        QString caption;
        // All three lists grow in step: one entry for opening plus one per step, including steps
        // that change nothing.
        QStringList labels;     // Label1 after opening and after each step
        QList<int> dotsPerInch; // the zoom after opening and after each step
        QList<int> imageWidths; // the drawn page's width in pixels, likewise
    };

    // Opens item's sheet through the opener and runs steps in the window: 'n' Next Page,
    // 'p' Previous Page, '+'/'-' the zoom buttons, 'k'/'m' typing "+"/"-" on another control.
    Seen openAndRun(const ItemSheet::Item &item, const char *steps)
    {
        // The script runs while the window is shown modally and fills seen by reference. Its
        // results are ready once showItemSheet returns.
        Seen seen;
        t.modal.expect("pdfDisplay", [&](QDialog &dialog) {
            auto &window = static_cast<PdfDisplayWindow &>(dialog);
            auto *label = test::child<QLabel>(dialog, "Label1");
            auto *image = test::child<QLabel>(dialog, "PDFViewer1Page");
            auto record = [&] {
                seen.labels << label->text();
                seen.dotsPerInch << window.dotsPerInch();
                // The pixmap width in device-independent pixels, rounded, equals the page width in
                // inches times the zoom.
                seen.imageWidths << qRound(image->pixmap().deviceIndependentSize().width());
            };
            seen.caption = dialog.windowTitle();
            record();
            // Unknown step characters do nothing, but a record is still taken for them.
            for (const char *step = steps; *step; ++step) {
                switch (*step) {
                case 'n':
                    test::click(dialog, "Command2");
                    break;
                case 'p':
                    test::click(dialog, "Command3");
                    break;
                case '+':
                    test::click(dialog, "Command5");
                    break;
                case '-':
                    test::click(dialog, "Command6");
                    break;
                case 'k':
                    typeKey(test::child<QWidget>(dialog, "Command2"), "+");
                    break;
                case 'm':
                    typeKey(test::child<QWidget>(dialog, "Command4"), "-");
                    break;
                }
                record();
            }
            // Command1 must close the window itself. That is why the script returns Closed instead
            // of rejecting.
            test::click(dialog, "Command1");
            EXPECT_FALSE(dialog.isVisible());
            return ScriptedModalRunner::Closed;
        });
        EXPECT_TRUE(showItemSheet(t.context(), item, ItemSheet::Opener::QuickEntry));
        return seen;
    }

    test::FixtureFolders folders;
    test::TestServices t;
};

TEST_F(ItemSheetWindow, PagesThroughAndZoomsASheet)
{
    writePdf(folders.dataPath() + "PDF/10045.pdf", {"Cola sheet one", "Cola sheet two", "Cola sheet three"});

    // Tracing "pnnnp+++mm": p on page 1 stays on 1; n, n reach page 3; the third n stays on 3; p
    // goes back to 2. Then + three times takes the zoom from 60 to 90, and two typed "-" bring it
    // back to 70.
    const Seen seen = openAndRun({"10045", "COLA 12OZ", "12 OZ", "24"}, "pnnnp+++mm");
    EXPECT_EQ(seen.caption, "10045  COLA 12OZ  12 OZ  Pack: 24");
    EXPECT_EQ(seen.labels,
              QStringList({"Page 1 / 3", "Page 1 / 3", "Page 2 / 3", "Page 3 / 3", "Page 3 / 3", "Page 2 / 3",
                           "Page 2 / 3", "Page 2 / 3", "Page 2 / 3", "Page 2 / 3", "Page 2 / 3"}));
    EXPECT_EQ(seen.dotsPerInch, QList<int>({60, 60, 60, 60, 60, 60, 70, 80, 90, 80, 70}));
    // A letter page is 8.5 inches wide: the picture follows the zoom.
    EXPECT_EQ(seen.imageWidths.first(), 510);
    EXPECT_EQ(seen.imageWidths[8], 765);
    EXPECT_EQ(t.modal.shown, QStringList({"pdfDisplay"}));
    EXPECT_TRUE(t.prompts.shown.empty());
}

TEST_F(ItemSheetWindow, TypedKeysZoomAndTheNextSheetStartsAfresh)
{
    // Item 7's sheet sits in a lowercase "pdf" folder and is still found.
    writePdf(folders.dataPath() + "pdf/7.pdf", {"Gum one", "Gum two"});
    writePdf(folders.dataPath() + "pdf/8.pdf", {"Mints"});

    // Two typed "-" take the zoom from 60 down to 40, so zooming out goes below the opening value.
    const Seen first = openAndRun({"7", "GUM", " ", "1"}, "nmm");
    EXPECT_EQ(first.labels.last(), "Page 2 / 2");
    EXPECT_EQ(first.dotsPerInch.last(), 40);

    // The second window opens at 60 again, not 40. A "+" typed on Command2 zooms instead of
    // paging, and Next on a one-page sheet stays on page 1.
    const Seen second = openAndRun({"8", "MINTS", " ", "12"}, "kn");
    EXPECT_EQ(second.labels, QStringList({"Page 1 / 1", "Page 1 / 1", "Page 1 / 1"}));
    EXPECT_EQ(second.dotsPerInch, QList<int>({60, 70, 70}));
}

TEST_F(ItemSheetWindow, PrintsThroughThePrintDialogAndTheMenu)
{
    writePdf(folders.dataPath() + "PDF/10045.pdf", {"Cola sheet one", "Cola sheet two", "Cola sheet three"});
    const QString byButton = folders.root() + "/button.pdf";
    const QString byMenu = folders.root() + "/menu.pdf";

    // The print dialog is answered by pointing its printer at a PDF file.
    auto printTo = [](const QString &file, int from, int to) {
        // Each print-dialog answer writes to its own file. A from of 0 leaves the printer's range
        // untouched; otherwise only pages from..to are printed.
        return [file, from, to](QDialog &dialog) {
            auto *printDialog = qobject_cast<QPrintDialog *>(&dialog);
            EXPECT_NE(printDialog, nullptr);
            if (!printDialog)
                return int(QDialog::Rejected);
            QPrinter *printer = printDialog->printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(file);
            if (from > 0) {
                printer->setPrintRange(QPrinter::PageRange);
                printer->setFromTo(from, to);
            }
            return int(QDialog::Accepted);
        };
    };
    // The answers are used in order: the first for the Command4 button, the second for the
    // mnuPrint menu item.
    t.modal.expect("printDialog", printTo(byButton, 0, 0));
    t.modal.expect("printDialog", printTo(byMenu, 2, 3));
    t.modal.expect("pdfDisplay", [](QDialog &dialog) {
        test::click(dialog, "Command4");
        test::child<QAction>(dialog, "mnuPrint")->trigger();
        EXPECT_EQ(test::child<QAction>(dialog, "mnuPrint")->shortcut(), QKeySequence(Qt::Key_F8));
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(showItemSheet(t.context(), {"10045", "COLA", "12 OZ", "24"}, ItemSheet::Opener::OrderLookupItem));

    // The button printed all three pages; the menu, limited to 2..3, printed only the last two.
    EXPECT_EQ(pdfText(byButton), QStringList({"Cola sheet one", "Cola sheet two", "Cola sheet three"}));
    EXPECT_EQ(pdfText(byMenu), QStringList({"Cola sheet two", "Cola sheet three"}));
    EXPECT_TRUE(t.prompts.shown.empty());
}

TEST_F(ItemSheetWindow, CancelledPrintDialogPrintsNothing)
{
    writePdf(folders.dataPath() + "PDF/1.pdf", {"One"});
    // After the print dialog is cancelled, the only thing checked is that the two modals came up
    // in this order.
    t.modal.reject("printDialog");
    t.modal.expect("pdfDisplay", [](QDialog &dialog) {
        test::click(dialog, "Command4");
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(showItemSheet(t.context(), {"1", "ONE", " ", "1"}, ItemSheet::Opener::QuickEntry));
    EXPECT_EQ(t.modal.shown, QStringList({"pdfDisplay", "printDialog"}));
}

struct FailureCase {
    const char *name;
    // The path is taken relative to the fixture's root folder, not the data folder, so cases can
    // place files both inside and outside it.
    const char *file;     // written under the root folder; "" for none
    const char *contents; // "" writes a real PDF
    const char *itemNumber;
    ItemSheet::Opener opener;
    const char *message;
};

class ItemSheetFailure : public ItemSheetWindow, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ItemSheetFailure, ShowsTheOpenersMessageAndNoWindow)
{
    const FailureCase &c = GetParam();
    const QString file = folders.root() + "/" + c.file;
    // An empty contents string writes a real one-page PDF. Any other text is written as raw bytes.
    if (QString(c.file).size() > 0) {
        if (QString(c.contents).isEmpty()) {
            writePdf(file, {"Elsewhere"});
        } else {
            QDir().mkpath(QFileInfo(file).absolutePath());
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.contents);
        }
    }
    // A false result with no modal shown and exactly one OK message box titled "Tarvonel" is what
    // each failure case needs.
    EXPECT_FALSE(showItemSheet(t.context(), {c.itemNumber, "ITEM", " ", "1"}, c.opener));
    EXPECT_TRUE(t.modal.shown.isEmpty());
    EXPECT_EQ(t.prompts.texts(), QStringList({c.message}));
    EXPECT_EQ(t.prompts.titles(), QStringList({"Tarvonel"}));
    EXPECT_EQ(t.prompts.shown.at(0).buttons, Prompts::Buttons::Ok);
}

// QuickEntry cases expect "Unable to open PDF file." and OrderLookupItem cases expect "Unable to
// open file.". The damaged cases use text that is not a PDF at all and a bare header with an end
// marker. In the last case, the item number leads from data/PDF/ up to the root, where a real PDF
// exists, yet the window is still not shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemSheetFailure,
    ::testing::Values(
        FailureCase{"MissingFromGrid", "", "", "500", ItemSheet::Opener::QuickEntry, "Unable to open PDF file."},
        FailureCase{"MissingFromLookup", "", "", "500", ItemSheet::Opener::OrderLookupItem, "Unable to open file."},
        FailureCase{"DamagedFromLookup", "data/PDF/500.pdf", "not a PDF at all", "500",
                    ItemSheet::Opener::OrderLookupItem, "Unable to open file."},
        FailureCase{"DamagedFromGrid", "data/pdf/500.pdf", "%PDF-1.4\n%%EOF\n", "500", ItemSheet::Opener::QuickEntry,
                    "Unable to open PDF file."},
        FailureCase{"OutsideTheDataFolder", "elsewhere.pdf", "", "../../elsewhere", ItemSheet::Opener::QuickEntry,
                    "Unable to open PDF file."}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return info.param.name; });

// Saves a picture of the window on a generated sheet when TARVONEL_SCREENSHOT_DIR names a folder.
TEST_F(ItemSheetWindow, Screenshot)
{
    const QString folder = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "TARVONEL_SCREENSHOT_DIR is not set";
    writePdf(folders.dataPath() + "PDF/10045.pdf", {"Cola 12 oz cans - product sheet", "Page two"});
    t.modal.expect("pdfDisplay", [&](QDialog &dialog) {
        // Next and then Previous exercise both buttons, and the picture shows the first page
        // again.
        test::click(dialog, "Command2");
        test::click(dialog, "Command3");
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(QDir(folder).filePath("pdfDisplay.png")));
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(showItemSheet(t.context(), {"10045", "COLA 12OZ CANS", "12 OZ", "24"}, ItemSheet::Opener::QuickEntry));
}

} // namespace
