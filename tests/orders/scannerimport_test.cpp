// The scanner export file: taking the code out of a line, the trim modes, the item lookup, and
// reading a whole file into the order through the add callback.
#include "fastentryfixture.h"
#include "orders/scannerdrives.h"
#include "orders/scannerimport.h"
#include "platform/apperror.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::FastEntryFixture;

namespace {

// A line as the scanner writes it: five characters, the code, the marker, the rest.
QString scanLine(const QString &code)
{
    // The backslash in "\\r" is a literal character, so the marker is the two characters backslash
    // and r, not a carriage return. "00001" fills the five-character prefix.
    return "00001" + code + "\\r,20240315,1";
}

// Writes each line in Latin-1 with CRLF endings. The ASSERT ends only this helper, not the test
// that calls it.
void writeFile(const QString &path, const QStringList &lines)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QString &line : lines)
        file.write(line.toLatin1() + "\r\n");
}

// A line and the code parseDetail should take from it, or nullopt when the line has no marker.
struct ParseCase {
    const char *line;
    std::optional<QString> code;
};

class ScannerParseDetail : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ScannerParseDetail, TakesTheCodeBetweenPrefixAndMarker)
{
    EXPECT_EQ(ScannerImport::parseDetail(QString::fromLatin1(GetParam().line)), GetParam().code);
}

// The first five characters are skipped whatever they are, and the text up to the first marker is
// taken and trimmed, so "ABCDE1\\r2\\r" gives "1". A marker inside the prefix, as in "AB\\r123",
// gives an empty code rather than nullopt. A real carriage return is not a marker.
INSTANTIATE_TEST_SUITE_P(Lines, ScannerParseDetail,
                         ::testing::Values(ParseCase{"ABCDE12345678905\\r,1", QString("12345678905")},
                                           ParseCase{"ABCDE 1234 \\rxyz", QString("1234")},
                                           ParseCase{"ABCDE1\\r2\\r", QString("1")}, ParseCase{"ABCDE\\r", QString("")},
                                           ParseCase{"AB\\r123", QString("")},
                                           ParseCase{"ABCDE12345678905\r", std::nullopt},
                                           ParseCase{"ABCDE123", std::nullopt}, ParseCase{"", std::nullopt}));

struct TrimCase {
    qint32 trim;
    const char *code;
    const char *trimmed;
};

class ScannerTrimCode : public ::testing::TestWithParam<TrimCase> {};

TEST_P(ScannerTrimCode, CutsLongCodesOnlyWithTrim10)
{
    EXPECT_EQ(ScannerImport::trimCode(GetParam().code, GetParam().trim), QString(GetParam().trimmed));
}

// With trim 1, "012345678905" and "12345678905" both end up as "1234567890", while "1001" stays as
// it is. With trim 0 every code is left unchanged.
INSTANTIATE_TEST_SUITE_P(Codes, ScannerTrimCode,
                         ::testing::Values(TrimCase{1, "012345678905", "1234567890"},
                                           TrimCase{1, "12345678905", "1234567890"},
                                           TrimCase{1, "1234567890", "1234567890"}, TrimCase{1, "1001", "1001"},
                                           TrimCase{0, "012345678905", "012345678905"},
                                           TrimCase{0, "12345678905", "12345678905"}));

// isDigits accepts only non-empty runs of digits: signs, spaces, points, exponents, hex prefixes
// and thousands separators are all refused.
TEST(ScannerCode, IsDigitsOnly)
{
    for (const char *digits : {"0", "1001", "012345678905"})
        EXPECT_TRUE(ScannerImport::isDigits(digits)) << digits;
    for (const char *other : {"", "12.5", "-3", "+3", "1E5", " 12", "12a", "&H1F", "1,000"})
        EXPECT_FALSE(ScannerImport::isDigits(other)) << other;
    // Non-ASCII characters are refused as well.
    EXPECT_FALSE(ScannerImport::isDigits(QString::fromUtf8("\u0661\u0662")));
}

class ScannerLookup : public FastEntryFixture {};

// getItem returns the item number for a code, or 0 when nothing matches. A UPC with its leading
// zero finds the same item as without it. Short codes such as "1001" and "123456" match item
// numbers, while "1234567" finds nothing. A code too long for a 64-bit number gives 0 rather than
// an error.
TEST_F(ScannerLookup, FindsByUpcFieldsThenShortItemNumbers)
{
    db::Database db = local();
    ScannerImport import(db, 0);
    const QList<std::pair<const char *, qint64>> cases{{"12345678905", 1001},
                                                       {"012345678905", 1001},
                                                       {"98765432109", 1002},
                                                       {"55501234", 1003},
                                                       {"2800012345", 1004},
                                                       {"123456", 123456},
                                                       {"1001", 1001},
                                                       {"1234567", 0},
                                                       {"0", 0},
                                                       {"00000", 0},
                                                       {"99999999999999999999", 0},
                                                       {"12A45", 0}};
    for (const auto &[code, item] : cases)
        EXPECT_EQ(import.getItem(code), item) << code;
}

// A scanner file read in each trim mode: every good line adds its item, the bad ones are logged
// and counted, the rest still added.
struct FileCase {
    const char *name;
    qint32 trim;
    QStringList lines;
    QList<qint64> added;
    QStringList logLines;
    int processed;
    int notProcessed;
};

class ScannerFile : public FastEntryFixture, public ::testing::WithParamInterface<FileCase> {};

// Reads a whole file and checks the items added, the two counts, the log text, and which lines
// reach the invalid callback.
TEST_P(ScannerFile, AddsTheItemsAndLogsTheRest)
{
    const FileCase &c = GetParam();
    const QString path = folders.root() + "/SCAN0001.CSV";
    writeFile(path, c.lines);
    db::Database db = local();
    ScannerImport import(db, c.trim);
    QList<qint64> added;
    QStringList invalid;
    // The add callback takes every item by returning true; the second callback receives the lines
    // whose format is wrong.
    const ScannerImport::Summary summary = import.addReceivedItems(
        path,
        [&](qint64 item) {
            added << item;
            return true;
        },
        [&](const QString &line) { invalid << line; });
    EXPECT_EQ(added, c.added);
    EXPECT_EQ(summary.processed, c.processed);
    EXPECT_EQ(summary.notProcessed, c.notProcessed);
    // The log holds one line per problem, then a blank line, then the summary, so splitting on
    // newlines gives the expected list.
    EXPECT_EQ(import.log().split('\n'), c.logLines);
    // Only "Invalid Format" problems reach the invalid callback; not-found and non-numeric codes
    // are only logged.
    EXPECT_EQ(invalid.size(), c.logLines.filter("Invalid Format: ").size());
}

// In "None", the repeated 12345678905 is added twice and counted twice. In "Trim10", "00001" has
// no marker. In "AllUsed", the summary has no WARNING part. In "ShortPrefix", "123\\r" puts its
// marker inside the prefix, so the code is empty and is logged as non-numeric with nothing after
// "Data:".
INSTANTIATE_TEST_SUITE_P(
    TrimModes, ScannerFile,
    ::testing::Values(FileCase{"None",
                               0,
                               {scanLine("12345678905"), scanLine("98765432109"), "NO MARKER 123",
                                scanLine("12345678905"), scanLine("12A45"), scanLine("777777"), scanLine("1003")},
                               {1001, 1002, 1001, 1003},
                               {"Invalid Format: NO MARKER 123", "Invalid (non-numeric) Item Data: 12A45  Qty: 1",
                                "Item Not Found: 777777  Qty: 1", "",
                                "Process Complete.  Items Processed: 4  WARNING: Items not processed: 3"},
                               4,
                               3},
                      // With trim 10 the check digit goes: 12 digits keep digits 2 to 11, 11 digits the first 10.
                      FileCase{"Trim10",
                               1,
                               {scanLine("428000123453"), scanLine("28000123457"), scanLine("12345678905"),
                                scanLine("123"), "00001", scanLine("55501234")},
                               {1004, 1004, 1003},
                               {"Item Not Found: 1234567890  Qty: 1", "Item Not Found: 123  Qty: 1",
                                "Invalid Format: 00001", "",
                                "Process Complete.  Items Processed: 3  WARNING: Items not processed: 3"},
                               3,
                               3},
                      FileCase{"AllUsed",
                               0,
                               {scanLine("2800012345"), scanLine("1001")},
                               {1004, 1001},
                               {"", "Process Complete.  Items Processed: 2"},
                               2,
                               0},
                      FileCase{"ShortPrefix",
                               0,
                               {"123\\r"},
                               {},
                               {"Invalid (non-numeric) Item Data:   Qty: 1", "",
                                "Process Complete.  Items Processed: 0  WARNING: Items not processed: 1"},
                               0,
                               1}),
    [](const ::testing::TestParamInfo<FileCase> &info) { return std::string(info.param.name); });

// When the add callback refuses an item, the line is logged as "Item Not Added" and counted as not
// processed, and reading still goes on to 1003.
TEST_F(ScannerLookup, ItemTheOrderRefusesIsNotCountedAsProcessed)
{
    const QString path = folders.root() + "/scan.csv";
    writeFile(path, {scanLine("1001"), scanLine("1003")});
    db::Database db = local();
    ScannerImport import(db, 0);
    // Only the add callback is passed here.
    const auto summary = import.addReceivedItems(path, [](qint64 item) { return item != 1001; });
    EXPECT_EQ(summary.processed, 1);
    EXPECT_EQ(summary.notProcessed, 1);
    EXPECT_TRUE(import.log().startsWith("Item Not Added: 1001  Qty: 1\n")) << import.log().toStdString();
}

// A missing file throws AppError with FileNotFoundRuntime instead of returning an empty summary.
TEST_F(ScannerLookup, MissingFileIsAnError)
{
    db::Database db = local();
    ScannerImport import(db, 0);
    try {
        import.addReceivedItems(folders.root() + "/none.csv", [](qint64) { return true;
    });
    FAIL() << "no error";
}
catch (const AppError &e)
{
    EXPECT_EQ(e.number(), AppError::FileNotFoundRuntime);
}
} // namespace

// find compares folders while ignoring a trailing slash and returns the list position, or -1 for
// no match or an empty folder. exportFiles lists only files ending in .csv in any letter case,
// sorted by name, and skips directories even when they are named like one. A missing folder
// throws.
TEST(ScannerDrivesTest, FindsTheSavedFolderAndListsExportFiles)
{
    const QStringList volumes{"/", "/media/usb0/", "/media/scanner/"};
    EXPECT_EQ(ScannerDrives::find(volumes, "/media/scanner"), 2);
    EXPECT_EQ(ScannerDrives::find(volumes, "/media/scanner/"), 2);
    EXPECT_EQ(ScannerDrives::find(volumes, "/media/other"), -1);
    EXPECT_EQ(ScannerDrives::find(volumes, ""), -1);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *name : {"b.CSV", "a.csv", "notes.txt", "c.Csv"})
        writeFile(dir.path() + "/" + name, {"x"});
    QDir(dir.path()).mkdir("sub.csv");
    EXPECT_EQ(ScannerDrives::exportFiles(dir.path()), QStringList({"a.csv", "b.CSV", "c.Csv"}));
    EXPECT_THROW(ScannerDrives::exportFiles(dir.path() + "/missing"), AppError);
    // mountedVolumes must find at least one volume on the machine running the test.
    EXPECT_FALSE(ScannerDrives::mountedVolumes().isEmpty());
}

} // namespace

// ---- The import window on the order screen -----------------------------------------------------

#include "orders/windows/handheldsettingswindow.h"
#include "orders/windows/scannerreceivewindow.h"
#include "shared/handheldsettings.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>

namespace {

using Line = test::FastEntryLine;
using test::ScriptedModalRunner;

// Makes a scanner folder under the test root and points the saved handheld drive at it. Type 0 is
// the type whose receive window opens; OtherScannerTypeOpensNothing shows type 1 opening nothing.
class ScannerWindow : public FastEntryFixture {
protected:
    void SetUp() override
    {
        FastEntryFixture::SetUp();
        scanner = folders.root() + "/scanner/";
        QDir().mkpath(scanner);
        // The saved drive has no trailing slash, while the window's rootFolder ends with one.
        t.state.handheldDrive = folders.root() + "/scanner";
        t.state.handheldType = 0;
    }
    QString scanner;
};

// One import through the window: the trim mode, the file's lines, the order lines expected, the
// final log text, and whether the file is deleted.
struct ImportCase {
    const char *name;
    qint32 trim;
    QStringList lines;
    QList<Line> added;
    QString log;
    bool deleteFile;
};

class ScannerImportWindow : public ScannerWindow, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ScannerImportWindow, AddsEachScannedUnitToTheOrder)
{
    const ImportCase &c = GetParam();
    t.state.handheldUpcTrim = c.trim;
    writeFile(scanner + "SCAN0001.CSV", c.lines);
    // readme.txt checks that non-CSV files stay out of File1.
    writeFile(scanner + "readme.txt", {"not an export file"});
    auto screen = screenWithOrder();
    // Command3 is expected to be enabled only when the log contains a warning.
    const bool warnings = c.log.contains("WARNING");
    t.modal.expect("receiveFromWand2", [&](QDialog &dialog) {
        auto &receive = static_cast<ScannerReceiveWindow &>(dialog);
        EXPECT_EQ(receive.rootFolder(), scanner);
        EXPECT_EQ(receive.logText(), "Click 'Process' to continue.");
        EXPECT_EQ(test::child<QListWidget>(receive, "File1")->count(), 1);
        // Each Invalid Format line shows a "Process Line Item" message that needs an Ok, and the
        // delete question comes last. The answers are queued in that order before Command1 is
        // pressed.
        for (int i = 0; i < c.log.count("Invalid Format: "); ++i)
            t.prompts.answer(Prompts::Answer::Ok);
        t.prompts.answer(c.deleteFile ? Prompts::Answer::Yes : Prompts::Answer::No);
        test::click(receive, "Command1");
        // A deleted file leaves the folder without one.
        EXPECT_EQ(receive.logText(), c.deleteFile ? "Input file not found at " + scanner : c.log);
        EXPECT_EQ(test::child<QPushButton>(receive, "Command3")->isEnabled(), warnings);
        test::click(receive, "Command2");
        return ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuReceive")->trigger();

    // Each scanned line adds its own order line with quantity 1, so a repeated code gives two
    // lines.
    EXPECT_EQ(orderLines(screen->order().currentOrder()), c.added);
    EXPECT_EQ(QFileInfo::exists(scanner + "SCAN0001.CSV"), !c.deleteFile);
    EXPECT_EQ(t.prompts.titles().last(), "Process Items");
    EXPECT_EQ(t.prompts.titles().count("Process Line Item"), c.log.count("Invalid Format: "));
}

// In "Trim10", "428000123453" becomes 2800012345, which is item 1004; "12345678905" becomes
// 1234567890, which is unknown; and "123456" is left alone and found as an item number.
INSTANTIATE_TEST_SUITE_P(
    TrimModes, ScannerImportWindow,
    ::testing::Values(
        ImportCase{
            "None",
            0,
            {scanLine("12345678905"), "NO MARKER", scanLine("98765432109"), scanLine("12345678905"), scanLine("12A45")},
            {{1001, 1, ""}, {1002, 1, ""}, {1001, 1, ""}},
            "Invalid Format: NO MARKER\nInvalid (non-numeric) Item Data: 12A45  Qty: 1\n\n"
            "Process Complete.  Items Processed: 3  WARNING: Items not processed: 2",
            false},
        ImportCase{"Trim10",
                   1,
                   {scanLine("428000123453"), scanLine("12345678905"), scanLine("123456")},
                   {{1004, 1, ""}, {123456, 1, ""}},
                   "Item Not Found: 1234567890  Qty: 1\n\n"
                   "Process Complete.  Items Processed: 2  WARNING: Items not processed: 1",
                   false},
        ImportCase{
            "AllUsed", 0, {scanLine("55501234")}, {{1003, 1, ""}}, "\nProcess Complete.  Items Processed: 1", true}),
    [](const ::testing::TestParamInfo<ImportCase> &info) { return std::string(info.param.name); });

TEST_F(ScannerWindow, FolderWithoutExportFileDisablesProcess)
{
    auto screen = screenWithOrder();
    t.modal.expect("receiveFromWand2", [&](QDialog &dialog) {
        auto &receive = static_cast<ScannerReceiveWindow &>(dialog);
        EXPECT_EQ(receive.logText(), "Input file not found at " + scanner);
        EXPECT_FALSE(test::child<QPushButton>(receive, "Command1")->isEnabled());
        // The file arrives; choosing the folder again lists it.
        writeFile(scanner + "a.csv", {scanLine("1001")});
        auto *drives = test::child<QComboBox>(receive, "Drive1");
        // Emitting activated for the current entry reads the folder again, as choosing it again
        // would.
        drives->activated(drives->currentIndex());
        EXPECT_TRUE(test::child<QPushButton>(receive, "Command1")->isEnabled());
        test::click(receive, "Command2");
        return ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuReceive")->trigger();
    EXPECT_TRUE(t.prompts.shown.empty());
}

// A saved folder that is not among the volumes selects the first volume and raises a "Set Drive"
// prompt naming the folder.
TEST_F(ScannerWindow, MissingSavedFolderFallsBackToTheFirstVolume)
{
    t.state.handheldDrive = folders.root() + "/unplugged";
    auto screen = screenWithOrder();
    t.modal.expect("receiveFromWand2", [&](QDialog &dialog) {
        EXPECT_EQ(test::child<QComboBox>(dialog, "Drive1")->currentIndex(), 0);
        test::click(dialog, "Command2");
        return ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuReceive")->trigger();
    ASSERT_FALSE(t.prompts.shown.empty());
    EXPECT_EQ(t.prompts.shown[0].text, "Saved Drive Letter: " + folders.root() + "/unplugged was not found.");
    EXPECT_EQ(t.prompts.shown[0].title, "Set Drive");
}

// With type 1 the receive action opens no dialog, so only the lookup from screenWithOrder is
// recorded.
TEST_F(ScannerWindow, OtherScannerTypeOpensNothing)
{
    t.state.handheldType = 1;
    auto screen = screenWithOrder();
    test::child<QAction>(*screen, "mnuReceive")->trigger();
    EXPECT_EQ(t.modal.shown, QStringList({"OrderLookup"}));
}

// One code is unknown and one is found, so there is a warning to print. The single No answer goes
// to the delete question and keeps the file.
TEST_F(ScannerWindow, WarningsPrintAsOneDocument)
{
    writeFile(scanner + "scan.csv", {scanLine("999999"), scanLine("1001")});
    auto screen = screenWithOrder();
    const QString pdf = folders.outputPath() + "warnings.pdf";
    t.modal.expect("receiveFromWand2", [&](QDialog &dialog) {
        auto &receive = static_cast<ScannerReceiveWindow &>(dialog);
        t.prompts.answer(Prompts::Answer::No);
        test::click(receive, "Command1");
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        receive.printWarnings(printer);
        test::click(receive, "Command2");
        return ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuReceive")->trigger();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// "5" is refused as a drive entry with a message, after which a folder path is accepted. Combo2
// position 1 sets handheldUpcTrim to 1, and Text2 stays disabled.
TEST_F(ScannerWindow, SettingsRefuseANumberAndSaveTheFolder)
{
    auto screen = screenWithOrder();
    t.modal.expect("handheldSettings", [&](QDialog &dialog) {
        auto *drive = test::child<QLineEdit>(dialog, "Text1");
        EXPECT_EQ(drive->text(), folders.root() + "/scanner");
        EXPECT_FALSE(test::child<QLineEdit>(dialog, "Text2")->isEnabled());
        drive->setText("5");
        test::click(dialog, "Command1");
        drive->setText("/media/Scanner");
        test::child<QComboBox>(dialog, "Combo2")->setCurrentIndex(1);
        test::click(dialog, "Command1");
        // Command2 closes the settings dialog; back in the receive window, mnuExit closes that
        // one.
        test::click(dialog, "Command2");
        return ScriptedModalRunner::Closed;
    });
    t.modal.expect("receiveFromWand2", [&](QDialog &dialog) {
        test::child<QAction>(dialog, "mnuSettings")->trigger();
        test::child<QAction>(dialog, "mnuExit")->trigger();
        return ScriptedModalRunner::Closed;
    });
    // Set before the trigger, so the saved file holds these values.
    t.state.handheldComPort = 1;
    t.state.handheldSpeedIndex = 4;
    test::child<QAction>(*screen, "mnuReceive")->trigger();
    EXPECT_EQ(t.prompts.texts(),
              QStringList({"Invalid USB Drive Entry (must be alpha character)", "Settings were successfully saved"}));
    EXPECT_EQ(t.state.handheldDrive, "/media/Scanner");
    EXPECT_EQ(t.state.handheldUpcTrim, 1);
    QFile file(folders.dataPath() + "settings.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // settings.txt holds four numbers, each padded with a space on both sides, then the folder,
    // every line ending in CRLF: here 1, 4, 1 and 0.
    EXPECT_EQ(file.readAll(), QByteArray(" 1 \r\n 4 \r\n 1 \r\n 0 \r\n/media/Scanner\r\n"));
}

} // namespace
