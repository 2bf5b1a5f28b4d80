/*
 * Tests ItemSheet in four areas: finding an item's PDF under a data folder with findFile, the
 * caption and failure texts, page moves, and the zoom with its render resolution. The lookup cases
 * build real files and symbolic links under a fixture root, then compare canonical paths, so a
 * link and its target count as the same file. The page and zoom cases drive a fresh ItemSheet from
 * open() and record the label or dots per inch after each step. A second open() puts page and zoom
 * back to their opening values.
 */
#include "orders/itemsheet.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tarvonel;

namespace {

// Creates the parent folders first, because QFile::open does not create directories. The
// ASSERT_TRUE inside this void helper only returns from the helper. A failed open therefore
// records a fatal failure, but the calling test goes on.
void writeFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
}

// One lookup scenario. Each link pair is split on '=' into the link's path and the path of its
// existing target.
struct FindCase {
    const char *name;
    QStringList files; // created under the fixture's root folder
    QStringList links; // "link=target" pairs, both under the root folder
    const char *itemNumber;
    const char *expected; // found file under the root folder; "" when nothing is found
};

class ItemSheetFind : public ::testing::TestWithParam<FindCase> {};

// The root path ends in '/' so the relative paths of a case can be appended directly. The data
// folder is created even when a case has no files, so NoFolder still has a data folder but no PDF
// subfolder.
TEST_P(ItemSheetFind, FindsTheSheetInsideTheDataFolderOnly)
{
    const FindCase &c = GetParam();
    test::FixtureFolders folders;
    ASSERT_TRUE(folders.isValid());
    const QString root = folders.root() + "/";
    QDir().mkpath(folders.dataPath());
    for (const QString &file : c.files)
        writeFile(root + file);
    for (const QString &pair : c.links) {
        const QStringList parts = pair.split('=');
        QDir().mkpath(QFileInfo(root + parts[0]).absolutePath());
        // QFile::link takes the existing target first and the new link name second, which is why
        // parts[1] comes before parts[0].
        ASSERT_TRUE(QFile::link(root + parts[1], root + parts[0]));
    }

    const std::optional<QString> found = ItemSheet::findFile(folders.dataPath(), c.itemNumber);
    // An empty expected path means no file may be found. If one is found anyway, its path is
    // streamed into the failure message.
    if (QString(c.expected).isEmpty()) {
        EXPECT_FALSE(found.has_value()) << found.value_or(QString()).toStdString();
    } else {
        ASSERT_TRUE(found.has_value());
        // Canonical paths resolve links. In LinkWithin the result may name the link under PDF, yet
        // it still matches data/sheets/a.pdf.
        EXPECT_EQ(QFileInfo(*found).canonicalFilePath(), QFileInfo(root + c.expected).canonicalFilePath());
    }
}

// The folder may be named PDF or pdf and the extension may be in either case. EmptyItem has a file
// named ".pdf" that must not match an empty item number. FolderNotFile has a directory named
// 10045.pdf. outside.pdf lies at the root, outside the data folder. Item numbers with ".." must
// not reach it, and neither may a link that points to it. A link whose target stays inside the
// data folder is followed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemSheetFind,
    ::testing::Values(FindCase{"Exact", {"data/PDF/10045.pdf"}, {}, "10045", "data/PDF/10045.pdf"},
                      FindCase{"LowerCaseFolder", {"data/pdf/10045.pdf"}, {}, "10045", "data/pdf/10045.pdf"},
                      FindCase{"UpperCaseExtension", {"data/pdf/10045.PDF"}, {}, "10045", "data/pdf/10045.PDF"},
                      FindCase{"Missing", {"data/PDF/10046.pdf"}, {}, "10045", ""},
                      FindCase{"NoFolder", {}, {}, "10045", ""}, FindCase{"EmptyItem", {"data/PDF/.pdf"}, {}, "", ""},
                      FindCase{"FolderNotFile", {"data/PDF/10045.pdf/x"}, {}, "10045", ""},
                      FindCase{"EscapingName", {"outside.pdf"}, {}, "../../outside", ""},
                      FindCase{"AbsoluteLikeName", {"outside.pdf"}, {}, "/../../../outside", ""},
                      FindCase{"LinkOut", {"outside.pdf"}, {"data/PDF/10045.pdf=outside.pdf"}, "10045", ""},
                      FindCase{"LinkWithin",
                               {"data/sheets/a.pdf"},
                               {"data/PDF/10045.pdf=data/sheets/a.pdf"},
                               "10045",
                               "data/sheets/a.pdf"}),
    [](const ::testing::TestParamInfo<FindCase> &info) { return info.param.name; });

// The caption joins item number, description, size and "Pack: n" with two spaces between them. A
// size of one space still takes its slot, so "GUM" is followed by 2 + 1 + 2 = 5 spaces. The
// failure text depends on which screen opened the sheet.
TEST(ItemSheet, CaptionAndFailureTexts)
{
    EXPECT_EQ(ItemSheet::caption({"10045", "COLA 12OZ", "12 OZ", "24"}), "10045  COLA 12OZ  12 OZ  Pack: 24");
    EXPECT_EQ(ItemSheet::caption({"7", "GUM", " ", "1"}), "7  GUM     Pack: 1");
    EXPECT_EQ(ItemSheet::failureText(ItemSheet::Opener::OrderLookupItem), "Unable to open file.");
    EXPECT_EQ(ItemSheet::failureText(ItemSheet::Opener::QuickEntry), "Unable to open PDF file.");
}

struct PageCase {
    const char *name;
    int pageTotal;
    const char *moves;  // 'n' next page, 'p' previous page
    QStringList labels; // the label after opening and after each move
};

class ItemSheetPages : public ::testing::TestWithParam<PageCase> {};

// The first label is read right after open(), then one more after each move. A move past either
// end leaves the page where it is.
TEST_P(ItemSheetPages, StaysWithinTheDocument)
{
    const PageCase &c = GetParam();
    ItemSheet sheet;
    sheet.open(c.pageTotal);
    QStringList labels{sheet.pageLabel()};
    for (const char *move = c.moves; *move; ++move) {
        if (*move == 'n')
            sheet.nextPage();
        else
            sheet.previousPage();
        labels << sheet.pageLabel();
    }
    EXPECT_EQ(labels, c.labels);
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemSheetPages,
                         ::testing::Values(PageCase{"OnePage", 1, "np", {"Page 1 / 1", "Page 1 / 1", "Page 1 / 1"}},
                                           PageCase{
                                               "PreviousOnFirst", 5, "pn", {"Page 1 / 5", "Page 1 / 5", "Page 2 / 5"}},
                                           PageCase{"NextOnLast",
                                                    5,
                                                    "nnnnnp",
                                                    {"Page 1 / 5", "Page 2 / 5", "Page 3 / 5", "Page 4 / 5",
                                                     "Page 5 / 5", "Page 5 / 5", "Page 4 / 5"}}),
                         [](const ::testing::TestParamInfo<PageCase> &info) { return info.param.name; });

// Zoom starts at 60 dpi and moves 10 per step. Six zoom-outs reach 10 (60, 50, 40, 30, 20, 10),
// and two more stay at 10.
TEST(ItemSheet, ZoomStepsByTenAndStopsAtTheSmallestStep)
{
    struct Case {
        const char *steps; // '+' or '-'
        int dotsPerInch;
    };
    const Case cases[] = {{"", 60}, {"+++", 90}, {"--", 40}, {"+-", 60}, {"------", 10}, {"--------", 10}};
    for (const Case &c : cases) {
        ItemSheet sheet;
        sheet.open(3);
        for (const char *step = c.steps; *step; ++step)
            *step == '+' ? sheet.zoomIn() : sheet.zoomOut();
        EXPECT_EQ(sheet.dotsPerInch(), c.dotsPerInch) << c.steps;
    }

    // Opening a document again starts at page 1 and the opening zoom.
    ItemSheet sheet;
    sheet.open(4);
    sheet.nextPage();
    sheet.zoomIn();
    // Reopening after a page move and a zoom-in must return to page 1 and OpeningDotsPerInch.
    sheet.open(2);
    EXPECT_EQ(sheet.page(), 1);
    EXPECT_EQ(sheet.dotsPerInch(), ItemSheet::OpeningDotsPerInch);
}

// A letter page is 612 × 792 points, which is 8.5 × 11 inches. At 300 dpi that gives 2550 × 3300
// pixels, and the zoom is returned unchanged. At 5000 dpi the result must be lower and must keep
// pixels within MaxPagePixels. The result must also stay above 500 dpi, where a letter page has
// 23,375,000 pixels.
TEST(ItemSheet, DrawingResolutionIsTheZoomUntilThePageGetsTooLarge)
{
    const QSizeF letter(612, 792);
    EXPECT_EQ(ItemSheet::renderResolution(60, letter), 60.0);
    EXPECT_EQ(ItemSheet::renderResolution(300, letter), 300.0);
    const double capped = ItemSheet::renderResolution(5000, letter);
    EXPECT_LT(capped, 5000.0);
    EXPECT_LE(capped * capped * (612.0 / 72) * (792.0 / 72), ItemSheet::MaxPagePixels);
    EXPECT_GT(capped, 500.0);
}

} // namespace
